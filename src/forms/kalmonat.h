#pragma once
// The month plan of one employee: a month calendar whose days carry the holiday name or the
// employee's absence (reason and note); edit, delete or print the selected day's month.
#include "forms/zoform.h"

#include <QDate>

class QCheckBox;
class QPushButton;

namespace kavendro {

class MonthCalendar;
class ShowMitarb;
namespace store { class Database; }

class KalMonat : public zoform {
    Q_OBJECT
public:
    KalMonat(int lfdnr, const QDate& datum, QWidget* parent = nullptr);

    static void zeige(QWidget* parent, int lfdnr, const QDate& datum);

    int hLfdNr = 0;
    QDate hDatum;

    // Clears the texts, shows the month of hDatum and fills it.
    void ErmittleMonat();
    // Edit or create the calendar's current day through the absence entry, then refresh.
    void FktBeaAbwesenheit();
    // Delete the current day's absence at once, then refresh; a note when there is none.
    void FktDelAbwesenheit();
    // Prints the shown month through the printer dialog.
    void FktDrucken();

    MonthCalendar* calendar() const { return ctMonth1; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The holiday and absence texts of the month the calendar shows.
    void fuelleTexte();

    store::Database& db_;
    MonthCalendar* ctMonth1 = nullptr;
    ShowMitarb* ShowMitarb1 = nullptr;
    QPushButton* BtnBeabeiten = nullptr;
    QPushButton* BtnLoeschen = nullptr;
    QPushButton* BtnDrucken = nullptr;
    QPushButton* BtnOK = nullptr;
    QCheckBox* Check4 = nullptr;
};

// The day operations of the month and year plans. Edit: the absence entry for the employee's
// day, in edit mode when the day holds an absence, else in new mode. Delete: removes the day's
// absence at once and returns true; without one, the note "Datum: " with the day and
// "Nichts zum Löschen vorhanden!", and false.
void bearbeiteTag(QWidget* parent, store::Database& db, int lfdnr, const QDate& tag);
bool loescheTag(QWidget* parent, store::Database& db, int lfdnr, const QDate& tag);
// Maximises the window on its first showing and whenever it becomes active (from changeEvent).
void maximiere(QWidget* w, const QEvent* e);

} // namespace kavendro
