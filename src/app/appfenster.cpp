/*
 * Opens the program's windows for callers that know them only through the Fenster interface. A
 * method builds the matching window class, runs it and turns the outcome into a key, date, flag or
 * nothing. Dialogs built here are local objects run with exec(), which blocks, so a result is read
 * after the dialog closes and before the object goes at the end of the method; others are left to
 * a static function of their class. The planner is the exception, created with new because it must
 * outlive the call. Where databaseOpen() is asked, it comes before any window is built.
 */
#include "app/appfenster.h"
#include "domain/startdir.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/stammdaten/abtbea.h"
#include "forms/hilfsfenster/allgsuch.h"
#include "forms/abwesenheit/atbea.h"
#include "forms/abwesenheit/atdelzr.h"
#include "forms/abwesenheit/sammeleintrag.h"
#include "forms/ausgabe/abwexportdialog.h"
#include "forms/ausgabe/druck.h"
#include "forms/wartung/deldata.h"
#include "forms/ausgabe/excelkalender.h"
#include "forms/stammdaten/ansprbea.h"
#include "forms/stammdaten/feierbea.h"
#include "forms/stammdaten/feiererz.h"
#include "forms/hilfsfenster/frmscreenshot.h"
#include "forms/stammdaten/grp2mit.h"
#include "forms/stammdaten/grpbea.h"
#include "forms/stammdaten/grundbea.h"
#include "forms/kalender/kaljahr.h"
#include "forms/kalender/kalmonat.h"
#include "forms/kalender/kalsum.h"
#include "forms/stammdaten/mit2grp.h"
#include "forms/stammdaten/mitbea.h"
#include "forms/planer/mitfilt.h"
#include "forms/planer/mitsuch.h"
#include "forms/hilfsfenster/onlinenews.h"
#include "forms/planer/planer.h"
#include "forms/wartung/reorgan.h"
#include "forms/hilfsfenster/tipps.h"
#include "forms/ausgabe/vorschau.h"
#include "forms/hilfsfenster/autor.h"
#include "forms/hilfsfenster/userbea.h"
#include "forms/hilfsfenster/wdatum.h"
#include "widgets/helpviewer.h"

namespace kavendro {

namespace {

// Windows that read or write the shared tables are not opened without an open database (after a
// start whose database could not be opened); the note instead.
bool databaseOpen(QWidget* parent)
{
    // Only the pointer is looked at, anew on each call. No query runs, so true says nothing about
    // whether the next access will succeed.
    if (state().db)
        return true;
    // The note is shown here, so a method that gets false just returns and adds no message of its
    // own.
    dialoge().hinweis(parent, QStringLiteral("Die Datenbank ist nicht geöffnet."));
    return false;
}

} // namespace

// Within the class the plain name UserBea means this method and hides the window class, hence the
// kavendro:: prefix here and below. True stands for Accepted alone; the menu's user item ends the
// program on false.
bool AppFenster::UserBea(QWidget* parent)
{
    kavendro::UserBea w(parent);
    return w.exec() == QDialog::Accepted;
}

void AppFenster::Autor(QWidget* parent)
{
    kavendro::Autor w(parent);
    w.exec();
}

void AppFenster::Help(QWidget* parent, const QString& topic)
{
    HelpViewer::open(parent, shippedFile(QStringLiteral("Help")), topic);
}

// Absence recording: modal; the caller refreshes its display afterwards.
QDate AppFenster::wDatum(QWidget* parent, const QDate& datum) { return kavendro::wDatum::choose(parent, datum); }

// Nothing is returned, so the caller cannot tell a refusal from a cancelled window and refreshes
// its display in either case.
void AppFenster::AtBea(QWidget* parent, int lfdnr, const QDate& datum, bool isNew)
{
    if (!databaseOpen(parent))
        return;
    kavendro::AtBea::edit(parent, lfdnr, datum, isNew);
}

void AppFenster::AtDelZR(QWidget* parent, int lfdnr, const QDate& datum)
{
    if (!databaseOpen(parent))
        return;
    kavendro::AtDelZR::remove(parent, lfdnr, datum);
}

// Output: the print dialog stays open for any number of outputs until "Abbrechen".
void AppFenster::Druck(QWidget* parent)
{
    if (!databaseOpen(parent))
        return;
    kavendro::Druck w(parent);
    // The result code is dropped: the outputs are made while the dialog is open, so the way it
    // closes tells the caller nothing.
    w.exec();
}

// Employee calendars: modal; the caller refreshes its display afterwards.
void AppFenster::KalMonat(QWidget* parent, int lfdnr, const QDate& datum)
{
    // The menu passes lfdnr 0 and today's date when there is no planner to ask for a selected
    // employee.
    if (databaseOpen(parent))
        kavendro::KalMonat::showFor(parent, lfdnr, datum);
}
void AppFenster::KalJahr(QWidget* parent, int lfdnr, const QDate& datum)
{
    if (databaseOpen(parent))
        kavendro::KalJahr::showFor(parent, lfdnr, datum);
}
void AppFenster::KalSum(QWidget* parent, int lfdnr, const QDate& datum)
{
    if (databaseOpen(parent))
        kavendro::KalSum::showFor(parent, lfdnr, datum);
}

// Master data: each window runs modal and hands back its key.
int AppFenster::MitBea(QWidget* parent, int lfdnr, int mode)
{
    // Without a database the caller gets its own key back, so a selection kept by that key stays
    // put: a call with lfdnr 7 returns 7. The next three methods follow the same rule.
    if (!databaseOpen(parent))
        return lfdnr;
    kavendro::MitBea w(lfdnr, mode, parent);
    w.exec();
    // Read only after exec() has returned, so this is the key the window ended on, whichever way
    // it was closed.
    return w.hLfdNr;
}

int AppFenster::AbtBea(QWidget* parent, int abtnr, int mode)
{
    if (!databaseOpen(parent))
        return abtnr;
    kavendro::AbtBea w(abtnr, mode, parent);
    w.exec();
    return w.hAbtNr;
}

int AppFenster::GrundBea(QWidget* parent, int grundnr, int mode)
{
    if (!databaseOpen(parent))
        return grundnr;
    kavendro::GrundBea w(grundnr, mode, parent);
    w.exec();
    return w.hGrundNr;
}

int AppFenster::GrpBea(QWidget* parent, int grpnr, int mode)
{
    if (!databaseOpen(parent))
        return grpnr;
    kavendro::GrpBea w(grpnr, mode, parent);
    w.exec();
    return w.hGrpNr;
}

// The form without a row id: it passes id 0, and FeierBeaZeile does the database test and runs the
// window.
QDate AppFenster::FeierBea(QWidget* parent, const QDate& datum, int mode) { return FeierBeaZeile(parent, 0, datum, mode); }

QDate AppFenster::FeierBeaZeile(QWidget* parent, qint64 id, const QDate& datum, int mode)
{
    // An invalid QDate means that no window was opened. Unlike the number keys above, the date
    // passed in is not handed back.
    if (!databaseOpen(parent))
        return {};
    kavendro::FeierBea w(datum, mode, parent, id);
    w.exec();
    return w.returnValue();
}

bool AppFenster::SammelEintrag(QWidget* parent, const QDate& datum)
{
    kavendro::SammelEintrag w(parent, datum);
    return w.exec() == QDialog::Accepted;
}

// The count is asked for only after Accepted; any other way out gives -1, which no count can be
// mistaken for.
int AppFenster::FeierErz(QWidget* parent)
{
    kavendro::FeierErz w(parent);
    return w.exec() == QDialog::Accepted ? w.addedCount() : -1;
}

// Calls AnsprBeaKey with year 1900, a null reason and, by the default argument, id 0, and drops
// the key that comes back.
void AppFenster::AnsprBea(QWidget* parent, int lfdnr, int mode) { AnsprBeaKey(parent, lfdnr, 1900, QString(), mode); }

QString AppFenster::AnsprBeaKey(QWidget* parent, int lfdnr, int year, const QString& reason, int mode, qint64 id)
{
    if (!databaseOpen(parent))
        return {};
    kavendro::AnsprBea w(lfdnr, year, reason, mode, parent, id);
    w.exec();
    return w.returnValue();
}

void AppFenster::Mit2Grp(QWidget* parent, int lfdnr)
{
    if (!databaseOpen(parent))
        return;
    kavendro::Mit2Grp w(lfdnr, parent);
    w.exec();
}

void AppFenster::Grp2Mit(QWidget* parent, const QString& gruppe)
{
    if (!databaseOpen(parent))
        return;
    kavendro::Grp2Mit w(gruppe, parent);
    w.exec();
}

QVariant AppFenster::AllgSuch(QWidget* parent, const QVariant& preset, const QString& question)
{
    kavendro::AllgSuch w(preset, question, parent);
    w.exec();
    return w.returnValue();
}

// The planner fills the main window; the filter and search dialogs are modal.
QWidget* AppFenster::Planer(QWidget* mainWindow) { return new kavendro::Planer(mainWindow); }

// False covers both a missing database and a dialog that was not accepted, so a caller has to act
// on true alone.
bool AppFenster::MitFilt(QWidget* parent)
{
    if (!databaseOpen(parent))
        return false;
    kavendro::MitFilt w(parent);
    return w.exec() == QDialog::Accepted;
}

// A missing database gives -1. Otherwise found() is returned even after a cancel, because the
// result of exec() is not looked at.
int AppFenster::MitSuch(QWidget* parent)
{
    if (!databaseOpen(parent))
        return -1;
    kavendro::MitSuch w(parent);
    w.exec();
    return w.found();
}

void AppFenster::Vorschau(QWidget* parent)
{
    if (!databaseOpen(parent))
        return;
    kavendro::Vorschau w(parent);
    w.exec();
}

void AppFenster::Tipps(QWidget* parent)
{
    kavendro::Tipps w(parent);
    w.exec();
}

// Output: the calendar dialog stays open after an export until it is closed.
void AppFenster::ExcelKalender(QWidget* parent)
{
    if (!databaseOpen(parent))
        return;
    kavendro::ExcelKalender w(parent);
    w.exec();
}

void AppFenster::AbwExport(QWidget* parent, bool ics, int lfdnr)
{
    // The flag only picks the format: the menu's iCalendar item passes true and gets Ics, its CSV
    // item passes false and gets Csv.
    AbwExportDialog w(ics ? AbwExportDialog::Format::Ics : AbwExportDialog::Format::Csv, lfdnr, parent);
    w.exec();
}

// The online news is modeless and stays open beside the planner.
void AppFenster::OnlineNews(QWidget* parent) { kavendro::OnlineNews::showFor(parent); }

void AppFenster::frmscreenshot(QWidget* parent) { kavendro::frmscreenshot::showFor(parent); }

// Maintenance: modal, each on a connection of its own.
void AppFenster::DelData(QWidget* parent)
{
    // databaseOpen() is not asked in the two maintenance methods, because their launchers have
    // closed the database beforehand.
    kavendro::DelData w(parent);
    // free() is a question to the finished object, so the window is constructed first and is shown
    // only if the answer is true.
    if (w.free())
        w.exec();
}

void AppFenster::Reorgan(QWidget* parent)
{
    kavendro::Reorgan w(parent);
    w.exec();
}

} // namespace kavendro
