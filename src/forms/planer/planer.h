#pragma once
// The planner: fills the main window under the menu for the whole run. Left the day, week and
// month views on a page frame without tabs, right the date picker and the employee tree with the
// tree's view choice and its small buttons, above them the command buttons.
#include "forms/planer/planerhooks.h"

#include <QDate>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

namespace kavendro {

class DatePicker;
class MonthCalendar;
class MultiColumnList;
class TagOfWoche;
class TreeList;
struct PlanViews;

class Planer : public QWidget, public PlanerHooks {
    Q_OBJECT
public:
    explicit Planer(QWidget* parent = nullptr);
    ~Planer() override;

    // The design size the window scales from.
    static QSize designSize() { return QSize(1010, 700); }

    // Working values.
    QDate hAktDatum() const override { return aktDatum_; }
    QString hAktWDatum() const { return aktWDatum_; }
    int hAktLfdNr() const override { return aktLfdNr_; }
    int hLfdNrKalender() const { return lfdNrKalender_; }
    int positionedLfdNr() const override { return positioned_; }

    // Operations.
    void AktualisiereTag() override;
    void FktReadTree(int view);
    void FktSortTree(int column, int direction) override;
    void FktMitFilter() override;
    bool FktMitInFilt(int lfdnr) const;
    void FktMitSuch() override;
    void FktAktDatum(const QDate& datum);
    void FktAtNeu() override;
    void openBulkEntry() override;
    void FktAtBea();
    void FktAtDelZR();
    void FktAtDelZRMit();
    void openMonthPlan(int lfdnr) override;
    void openYearPlan(int lfdnr) override;
    // Mit2Grp for the employee; the views are read again when it closes.
    void openGroupAssignment(int lfdnr);
    // The context menus, built anew (owned by the planner until the next build of the same menu).
    QMenu* Shortcut1();
    QMenu* Shortcut2();
    QMenu* Shortcut3();

    // The page frame: 1 day, 2 week, 3 month (m_aktansicht follows; nothing is re-read).
    void showView(int page) override;
    int ansicht() const;

    void BtnAtBeaClick() override;
    void BtnDeleteClick() override;
    void positionEmployee(int lfdnr) override;
    void employeeDeleted(int lfdnr) override;

    QString statusText() const { return status_; }
    int rebuildCount() const { return rebuilds_; }

protected:
    bool event(QEvent* e) override;

private:
    void buildButtons();
    void buildPages();
    void buildDayPage();
    void buildWeekPage();
    void buildMonthPage();
    void buildRightColumn();
    void wireEvents();
    void wireTree();
    void wireEntryList(MultiColumnList* list);
    void wireMonth();
    void fillViews(const PlanViews& v);
    void showMenu(QMenu* menu, const QPoint& globalPos);
    QMenu* newMenu(QPointer<QMenu>& slot);
    void setStatus(const QString& text);
    void treeOpen();
    // Opens the tree's nodes down to the first one with `key` (0: the first heading of views 2
    // and 3) and selects it.
    void selectTreeNode(int key);
    // The positioned employee's "last name, first name" (trimmed; "" without an employee when
    // `empty` is true, else ", ").
    QString positionedName(bool emptyWithoutEmployee) const;
    void mitBea(int lfdnr, int mode);

    QDate aktDatum_;
    QString aktWDatum_;
    int aktLfdNr_ = 1;
    int lfdNrKalender_ = 0;
    int positioned_ = 0;
    bool filling_ = false;
    int rebuilds_ = 0;
    int treeFittedView_ = 0;   // the view kind the tree's columns were fitted to last, 0 for none
    QString status_;

    QStackedWidget* pages_ = nullptr;
    MultiColumnList* dayList_ = nullptr;
    QLineEdit* wDatumField_ = nullptr;
    std::array<TagOfWoche*, 7> week_{};
    MonthCalendar* month_ = nullptr;
    DatePicker* datePicker_ = nullptr;
    TreeList* tree_ = nullptr;
    QButtonGroup* treeView_ = nullptr;
    QTimer* timer_ = nullptr;
    QPointer<QMenu> menu1_, menu2_, menu3_;
};

} // namespace kavendro
