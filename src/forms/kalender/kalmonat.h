#pragma once
// The month plan of one employee: a month calendar whose days carry the holiday name or the
// employee's absence (reason and note); edit, delete or print the selected day's month.
#include "forms/kalender/employeeplan.h"

class QCheckBox;

namespace kavendro {

class MonthCalendar;

class KalMonat : public EmployeePlan {
    Q_OBJECT
public:
    KalMonat(int lfdnr, const QDate& datum, QWidget* parent = nullptr);

    static void showFor(QWidget* parent, int lfdnr, const QDate& datum);

    // Clears the texts, shows the month of hDatum and fills it.
    void ErmittleMonat();
    // Prints the shown month through the printer dialog.
    void printPage();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    QDate currentDay() const override;
    int shownYear() const override;
    void refresh() override { ErmittleMonat(); }
    // "Monatsplan März 2024 Meier, Anna" for the month shown; the month on one page.
    QString printName() const override;
    CalendarWidget& printedCalendar() override;

private:
    // The holiday and absence texts of the month the calendar shows.
    void fillTexts();

    MonthCalendar* ctMonth1 = nullptr;
    QPushButton* BtnDrucken = nullptr;
    QCheckBox* Check4 = nullptr;
    int remainderYear_ = 0;   // the year of the card's remainder line
};

} // namespace kavendro
