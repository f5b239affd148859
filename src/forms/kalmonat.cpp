/*
 * Shows one employee's month with holidays and absences and lets the user edit, delete and print
 * there. Editing and deleting a day and maximising a window are free functions that get all they
 * need as arguments and so do not depend on this window. The window passes them the calendar's
 * selected day and then reloads the texts from the database. ErmittleMonat() sets the calendar to
 * hDatum before loading, whereas fuelleTexte() loads for the month already on show.
 */
#include "forms/kalmonat.h"
#include "domain/dates.h"
#include "domain/mitfilter.h"
#include "domain/programstate.h"
#include "forms/dialoge.h"
#include "forms/fenster.h"
#include "forms/stammfenster.h"
#include "store/feiertag.h"
#include "store/kalender.h"
#include "widgets/monthcalendar.h"
#include "widgets/showmitarb.h"

#include <QCheckBox>
#include <QEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

// Looks up whether the day already has an entry and passes the opposite on: the last argument of
// AtBea is true for a day without one.
void bearbeiteTag(QWidget* parent, store::Database& db, int lfdnr, const QDate& tag)
{
    const bool vorhanden = store::Kalender(db).get(lfdnr, tag).has_value();
    fenster().AtBea(parent, lfdnr, tag, !vorhanden);
}

// Returns true if there was an entry to remove and false if the user was only told that there is
// none. The caller uses this to decide whether to reload.
bool loescheTag(QWidget* parent, store::Database& db, int lfdnr, const QDate& tag)
{
    store::Kalender kal(db);
    if (!kal.get(lfdnr, tag)) {
        dialoge().message(parent,
                          QStringLiteral("Datum: ") + formatDate(tag) + QLatin1Char('\n')
                              + QStringLiteral("Nichts zum Löschen vorhanden!") + QLatin1Char('\n'),
                          QStringLiteral("Hinweis"), MsgIcon::Question, MsgButtons::Ok, MsgAnswer::Ok);
        return false;
    }
    kal.remove(lfdnr, tag);
    return true;
}

// Serves both showEvent() and changeEvent(), hence the general event type. A change of activation
// counts only if the window is now the active one, since the same event reports the loss.
void maximiere(QWidget* w, const QEvent* e)
{
    const bool aktiv = e->type() == QEvent::Show || (e->type() == QEvent::ActivationChange && w->isActiveWindow());
    // Setting the state raises another change event that leads back here; its type matches neither
    // case, so it ends there. The flag is added to the existing state to keep the other flags.
    if (aktiv && !(w->windowState() & Qt::WindowMaximized))
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

// An invalid date is replaced by the current one, as ErmittleMonat() takes day, month and year
// from hDatum.
KalMonat::KalMonat(int lfdnr, const QDate& datum, QWidget* parent)
    : zoform(parent), hLfdNr(lfdnr), hDatum(datum.isValid() ? datum : QDate::currentDate()), db_(offeneDatenbank())
{
    setObjectName(QStringLiteral("KalMonat"));
    setWindowTitle(QStringLiteral("Monatsplanung eines Mitarbeiters"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    ctMonth1 = new MonthCalendar(this);
    ctMonth1->setObjectName(QStringLiteral("ctMonth1"));
    ShowMitarb1 = new ShowMitarb(this);
    ShowMitarb1->setObjectName(QStringLiteral("ShowMitarb1"));
    BtnBeabeiten = new QPushButton(QStringLiteral("&Bearbeiten"), this);
    BtnBeabeiten->setObjectName(QStringLiteral("BtnBeabeiten"));
    BtnBeabeiten->setDefault(true);
    BtnLoeschen = new QPushButton(QStringLiteral("&Löschen"), this);
    BtnLoeschen->setObjectName(QStringLiteral("BtnLöschen"));
    BtnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    BtnDrucken->setObjectName(QStringLiteral("BtnDrucken"));
    BtnOK = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    setCancelButton(BtnOK);
    Check4 = new QCheckBox(QStringLiteral("Wochennummer"), this);
    Check4->setObjectName(QStringLiteral("Check4"));

    // The button, a double click on the calendar and the Enter key all lead to
    // FktBeaAbwesenheit().
    connect(BtnBeabeiten, &QPushButton::clicked, this, &KalMonat::FktBeaAbwesenheit);
    connect(BtnLoeschen, &QPushButton::clicked, this, &KalMonat::FktDelAbwesenheit);
    connect(BtnDrucken, &QPushButton::clicked, this, &KalMonat::FktDrucken);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::reject);
    // clicked reports the user's own clicks, with the new state of the box as its argument.
    connect(Check4, &QCheckBox::clicked, this, [this](bool on) { ctMonth1->setWeekNumbers(on); });
    connect(ctMonth1, &MonthCalendar::doubleClicked, this, &KalMonat::FktBeaAbwesenheit);
    // Enter on the calendar edits the day once (the key does not reach the default button too).
    ctMonth1->installEventFilter(this);
    // Selecting a day keeps it the current day; another month shown by the calendar's own
    // navigation gets that month's texts.
    connect(ctMonth1, &MonthCalendar::monthChange, this, [this] { fuelleTexte(); });
    connect(ctMonth1, &MonthCalendar::gotFocus, this, [] { showStatusText(QString()); });

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(ShowMitarb1);
    rechts->addWidget(Check4);
    rechts->addStretch();
    rechts->addWidget(BtnBeabeiten);
    rechts->addWidget(BtnLoeschen);
    rechts->addWidget(BtnDrucken);
    rechts->addWidget(BtnOK);
    auto* hilfe = new QHBoxLayout;
    hilfe->addWidget(makeHelpButton());
    hilfe->addWidget(makeCaptureButton());
    hilfe->addStretch();
    rechts->addLayout(hilfe);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ctMonth1, 1);
    layout->addLayout(rechts);
    enableResizer(QSize(900, 600));

    ShowMitarb1->FktLoad(db_, hLfdNr, state().startDir);
    ErmittleMonat();
}

// Blocks in exec() until the window is closed; the window is then destroyed with the function's
// scope.
void KalMonat::zeige(QWidget* parent, int lfdnr, const QDate& datum)
{
    KalMonat w(lfdnr, datum, parent);
    w.exec();
}

// Moves the calendar to hDatum from whatever month it shows. The date comes before fuelleTexte(),
// which takes its range from the calendar.
void KalMonat::ErmittleMonat()
{
    ctMonth1->clearTexts();
    ctMonth1->setDay(hDatum.day());
    ctMonth1->setMonth(hDatum.month());
    ctMonth1->setYear(hDatum.year());
    fuelleTexte();
}

void KalMonat::fuelleTexte()
{
    ctMonth1->clearTexts();
    const QDate erster(ctMonth1->Year(), ctMonth1->Month(), 1);
    // The last day comes from the month's own length, for example 30 for April and 29 for February
    // 2024.
    const QDate letzter(erster.year(), erster.month(), erster.daysInMonth());
    for (const auto& f : store::Feiertag(db_).between(erster, letzter))
        ctMonth1->setDateText(f.Datum, trimRight(f.Bez));
    // An absence replaces a holiday of the same day.
    for (const auto& k : store::Kalender(db_).forEmployee(hLfdNr, erster, letzter))
        ctMonth1->setDateText(k.Datum, trimRight(k.Grund) + QLatin1Char(' ') + k.Info);
    ctMonth1->update();
}

void KalMonat::FktBeaAbwesenheit()
{
    // The day edited is the one selected in the calendar, which need not be hDatum.
    bearbeiteTag(this, db_, hLfdNr, ctMonth1->date());
    // bearbeiteTag() does not report whether anything was changed, so the month is reloaded in any
    // case.
    ErmittleMonat();
}

void KalMonat::FktDelAbwesenheit()
{
    if (loescheTag(this, db_, hLfdNr, ctMonth1->date()))
        ErmittleMonat();
}

void KalMonat::FktDrucken()
{
    QPrinter printer(QPrinter::HighResolution);
    // Orientation and document name are set before the dialog, so that it opens with them and the
    // user can still choose otherwise.
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(windowTitle());
    if (!dialoge().choosePrinter(this, printer))
        return;
    // Reached only after the dialog was accepted. The title must be set before print(), and is
    // taken from the name field of the employee card.
    ctMonth1->setPrintTitle(ShowMitarb1->nameFeld()->text());
    ctMonth1->print(&printer);
}

// Watches the calendar for the two Enter keys, main and keypad. The object is compared too, so
// that key presses of other filtered objects pass on to the base class.
bool KalMonat::eventFilter(QObject* o, QEvent* e)
{
    if (o == ctMonth1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FktBeaAbwesenheit();
            return true;
        }
    }
    return zoform::eventFilter(o, e);
}

void KalMonat::showEvent(QShowEvent* e)
{
    // The base class handles the event first; maximising follows on the finished state.
    zoform::showEvent(e);
    maximiere(this, e);
}

void KalMonat::changeEvent(QEvent* e)
{
    zoform::changeEvent(e);
    // Called for every kind of change event; maximiere() picks out the activation and ignores the
    // rest.
    maximiere(this, e);
}

} // namespace kavendro
