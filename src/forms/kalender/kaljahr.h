#pragma once
// The year plan of one employee: a year calendar with the holidays and absences painted in their
// colours, unapproved absences in bold; three layouts, back and forward, edit and delete the
// selected day, and the month plan and the yearly summary for it.
#include "forms/kalender/employeeplan.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;

namespace kavendro {

class YearCalendar;

class KalJahr : public EmployeePlan {
    Q_OBJECT
public:
    KalJahr(int lfdnr, const QDate& datum, QWidget* parent = nullptr);

    static void showFor(QWidget* parent, int lfdnr, const QDate& datum);

    int hJahr = 0;

    // Clears the days, sets the current day to hDatum and paints holidays and absences of hJahr.
    void ErmittleJahr();
    // Layout 0 "Anzeige 3x4", 1 "Anzeige 2x3", 2 "Anzeige 2x2".
    void setArrangement(int option);
    void back();
    void next();
    void openMonthPlan();
    void openSummary();
    // The two looks: false the opening look, true "Vorlage".
    void setLook(bool look);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    QDate currentDay() const override;
    int shownYear() const override;
    void refresh() override { ErmittleJahr(); }
    // "Jahresplan 2024 Meier, Anna"; the shown months on one page, with a legend of the
    // reasons and holidays painted there.
    QString printName() const override;
    CalendarWidget& printedCalendar() override;

private:
    int option() const;

    YearCalendar* ctYear1 = nullptr;
    QRadioButton* OptAnzeige[3] = {};
    QToolButton* BtnLinks = nullptr;
    QToolButton* BtnRechts = nullptr;
    QPushButton* BtnMonatsplan = nullptr;
    QPushButton* BtnSumJahr = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* Label1 = nullptr;
};

} // namespace kavendro
