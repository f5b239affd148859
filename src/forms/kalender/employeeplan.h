#pragma once
// Base of the employee's month plan and year plan: the employee and the opening day, the
// employee card, the buttons "Bearbeiten" and "Löschen" for the calendar's current day, the
// print preview with "Als PDF speichern...", the cancel button, the arrangement (calendar on the left, the column of controls on the right) and
// the maximised window.
#include "forms/basis/zoform.h"

#include <QDate>

class QPrinter;
class QPushButton;
class QVBoxLayout;

namespace kavendro {

class CalendarWidget;
class ShowMitarb;
namespace store { class Database; }

class EmployeePlan : public zoform {
    Q_OBJECT
public:
    int hLfdNr = 0;
    QDate hDatum;

    // Edit or create the calendar's current day through the absence entry (in edit mode when the
    // day holds an absence, else in new mode), then refresh.
    void FktBeaAbwesenheit();
    // Delete the current day's absence at once, then refresh; without one, the note "Datum: " with
    // the day and "Nichts zum Löschen vorhanden!", and no refresh.
    void FktDelAbwesenheit();
    // The print preview of the calendar as printed, from which it is printed or saved as a PDF
    // file named after the document ("Monatsplan März 2024 Meier, Anna.pdf").
    void showPreview();

protected:
    // Window name and title; hDatum is today when `datum` is empty.
    EmployeePlan(const QString& name, const QString& title, int lfdnr, const QDate& datum, QWidget* parent);

    // The calendar's current day as the user sees it marked (invalid when none is shown), and
    // the refresh after a day operation.
    virtual QDate currentDay() const = 0;
    // The year the plan shows, whose holiday remainder the employee card gives.
    virtual int shownYear() const = 0;
    virtual void refresh() = 0;

    // After days may have changed (a day operation, a window opened from this one): the refresh,
    // and the employee card again, whose remainder line counts the days.
    void refreshAfterChange();
    // The marked day the day operations act on; without one, the note to mark a day first and an
    // invalid date.
    QDate markedDay();
    // The printout: its name ("Jahresplan 2024 Meier, Anna", also the PDF file's name), the
    // calendar that paints its page, with the printout's title and legend set, and its page
    // painted on `printer`.
    virtual QString printName() const = 0;
    virtual CalendarWidget& printedCalendar() = 0;
    void drucke(QPrinter* printer);
    // A landscape A4 printer for the printout.
    void setUpPrinter(QPrinter& printer) const;
    // "Nachname, Vorname" of the employee (empty when there is none).
    QString employeeName() const;

    // Creates BtnBeabeiten and BtnLoeschen, wired to the day operations.
    void addDayButtons();
    // Creates BtnVorschau "&Vorschau", wired to FktVorschau.
    void addPreviewButton();
    // Creates BtnOK "&Abbrechen", the button Esc presses; it closes the window.
    void addCancelButton();
    // Ends the column with the help and capture buttons, puts the calendar, taking the spare room,
    // on its left and gives the window the resizer at `designSize`.
    void arrange(QWidget* calendar, QVBoxLayout* column, const QSize& designSize);

    // Maximised on its first showing and whenever it becomes active.
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

    store::Database& db_;
    ShowMitarb* ShowMitarb1 = nullptr;
    QPushButton* BtnBeabeiten = nullptr;
    QPushButton* BtnLoeschen = nullptr;
    QPushButton* BtnVorschau = nullptr;
    QPushButton* BtnOK = nullptr;

private:
    void maximise(const QEvent* e);
};

} // namespace kavendro
