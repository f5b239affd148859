#pragma once
// What the main menu asks of the planner window. The planner implements this interface; the
// application finds it on the planner widget that Fenster::Planer() creates. While no planner is
// open (or before it exists) the menu items answer with the "not available" note.
#include <QDate>

namespace kavendro {

class PlanerHooks {
public:
    virtual ~PlanerHooks() = default;

    // Page of the view frame: 1 day, 2 week, 3 month.
    virtual void showView(int page) = 0;
    virtual void FktMitFilter() = 0;
    virtual void FktMitSuch() = 0;
    virtual void FktAtNeu() = 0;
    virtual void openBulkEntry() = 0;
    virtual void BtnAtBeaClick() = 0;
    virtual void BtnDeleteClick() = 0;
    // The three views read again, after a window that changed what they show has closed.
    virtual void AktualisiereTag() = 0;
    // The month and year plan of an employee for the planner's date; the views are read again
    // when the plan closes, as days may have been changed or deleted there.
    virtual void openMonthPlan(int lfdnr) = 0;
    virtual void openYearPlan(int lfdnr) = 0;
    // Sorts the employee tree: column 1 employee, 2 short name; direction 0 ascending, 1 descending.
    virtual void FktSortTree(int column, int direction) = 0;

    virtual int hAktLfdNr() const = 0;        // the selected employee (0 = none)
    virtual QDate hAktDatum() const = 0;      // the planner's current date
    virtual int positionedLfdNr() const = 0;  // the positioned employee row (0 = none)

    // After an employee window returned a number: position on it and show it; the views are read
    // again.
    virtual void positionEmployee(int lfdnr) = 0;
    // After FktMitBea marked an employee deleted: rebuild the tree and the views and move on to
    // the next employee.
    virtual void employeeDeleted(int lfdnr) = 0;
};

} // namespace kavendro
