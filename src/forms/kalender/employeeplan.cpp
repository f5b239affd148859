/*
 * Holds what the employee's plan windows share, while the derived classes supply the calendar, the
 * shown year, the refresh and the printout. A day operation takes the day from markedDay(), works
 * on the absence store or opens the entry window, and ends in refreshAfterChange(). Preview and
 * printing both go through printedCalendar(), so they show the same page. The add...() methods and
 * arrange() are building blocks that the derived class calls while it sets up its window.
 */
#include "forms/kalender/employeeplan.h"
#include "domain/clock.h"
#include "domain/dates.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/stammdaten/stammfenster.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/values.h"
#include "widgets/calendarwidget.h"
#include "widgets/showmitarb.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

// db_ is a reference to the open database, which must therefore outlive this window.
EmployeePlan::EmployeePlan(const QString& name, const QString& title, int lfdnr, const QDate& datum, QWidget* parent)
    : zoform(parent), hLfdNr(lfdnr), hDatum(datum.isValid() ? datum : today()), db_(offeneDatenbank())
{
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

QDate EmployeePlan::markedDay()
{
    const QDate day = currentDay();
    if (!day.isValid())
        dialoge().hinweis(this, QStringLiteral("Bitte markieren Sie erst einen Tag im Kalender."));
    return day;
}

void EmployeePlan::FktBeaAbwesenheit()
{
    const QDate day = markedDay();
    if (!day.isValid())
        return;
    // The lookup decides the mode of the entry window: its last argument is true for a day without
    // an absence. The refresh afterwards runs however the entry ended.
    const bool existing = store::Kalender(db_).get(hLfdNr, day).has_value();
    fenster().AtBea(this, hLfdNr, day, !existing);
    refreshAfterChange();
}

void EmployeePlan::FktDelAbwesenheit()
{
    const QDate day = markedDay();
    if (!day.isValid())
        return;
    store::Kalender kal(db_);
    if (!kal.get(hLfdNr, day)) {
        dialoge().message(this,
                          QStringLiteral("Datum: ") + formatDate(day) + QLatin1Char('\n')
                              + QStringLiteral("Nichts zum Löschen vorhanden!") + QLatin1Char('\n'),
                          QStringLiteral("Hinweis"), MsgIcon::Question, MsgButtons::Ok, MsgAnswer::Ok);
        return;
    }
    kal.remove(hLfdNr, day);
    refreshAfterChange();
}

// The year is asked for after refresh(), so the card matches what the plan now shows. A window
// that has created no card leaves the pointer null and gets the refresh alone.
void EmployeePlan::refreshAfterChange()
{
    refresh();
    if (ShowMitarb1)
        ShowMitarb1->FktLoad(db_, hLfdNr, state().startDir, shownYear());
}

// Blanks at the end of the stored names are cut before joining: "Meier  " and "Anna " give "Meier,
// Anna".
QString EmployeePlan::employeeName() const
{
    const auto m = store::Mitarb(db_).get(hLfdNr);
    return m ? store::trimmedRight(m->Nachname) + QStringLiteral(", ") + store::trimmedRight(m->Vorname) : QString();
}

void EmployeePlan::setUpPrinter(QPrinter& printer) const
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(printName());
}

// The layout and paint callbacks refer to local variables of this method, so the preview must be
// finished with them before it returns. The page format is set first, because the page is laid out
// for this printer.
void EmployeePlan::showPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    // One page, whose calendar is made ready when the page is laid out.
    CalendarWidget* calendar = nullptr;
    PreviewPages page;
    // Must run before paintPage, which uses the calendar pointer set here; until then it is null.
    // The returned 1 is the number of pages.
    page.layout = [&](const QPrinter&) {
        calendar = &printedCalendar();
        return 1;
    };
    page.paintPage = [&](QPainter& p, int) { calendar->paintPage(p, printer); };
    // Prints on the printer handed in, which need not be the one the preview was laid out for.
    page.print = [this](QPrinter* p) {
        drucke(p);
        return true;
    };
    dialoge().preview(this, printer, page, printName() + QStringLiteral(".pdf"));
}

void EmployeePlan::drucke(QPrinter* printer) { printedCalendar().print(printer); }

void EmployeePlan::addPreviewButton()
{
    BtnVorschau = new QPushButton(QStringLiteral("&Vorschau"), this);
    BtnVorschau->setObjectName(QStringLiteral("BtnVorschau"));
    setTexts(BtnVorschau, QStringLiteral("Zeigt eine Vorschau an, aus der gedruckt oder als PDF gespeichert werden kann"));
    connect(BtnVorschau, &QPushButton::clicked, this, &EmployeePlan::showPreview);
}

void EmployeePlan::addDayButtons()
{
    BtnBeabeiten = new QPushButton(QStringLiteral("&Bearbeiten"), this);
    BtnBeabeiten->setObjectName(QStringLiteral("BtnBeabeiten"));
    BtnLoeschen = new QPushButton(QStringLiteral("&Löschen"), this);
    BtnLoeschen->setObjectName(QStringLiteral("BtnLöschen"));
    connect(BtnBeabeiten, &QPushButton::clicked, this, &EmployeePlan::FktBeaAbwesenheit);
    connect(BtnLoeschen, &QPushButton::clicked, this, &EmployeePlan::FktDelAbwesenheit);
}

void EmployeePlan::addCancelButton() { BtnOK = makeCloseButton(); }

// To be called once, after the column has its other controls, because the help row is appended
// below them and a window can hold only one top-level layout. The stretch of 1 gives the calendar
// all the extra width.
void EmployeePlan::arrange(QWidget* calendar, QVBoxLayout* column, const QSize& designSize)
{
    auto* help = new QHBoxLayout;
    help->addWidget(makeHelpButton());
    help->addWidget(makeCaptureButton());
    help->addStretch();
    column->addLayout(help);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(calendar, 1);
    layout->addLayout(column);
    enableResizer(designSize);
}

// ActivationChange also arrives when the window loses activation, hence the check for being
// active. Setting the state raises another change event, but of a different type, so this does not
// call itself endlessly.
void EmployeePlan::maximise(const QEvent* e)
{
    const bool active = e->type() == QEvent::Show || (e->type() == QEvent::ActivationChange && isActiveWindow());
    if (active && !(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void EmployeePlan::showEvent(QShowEvent* e)
{
    zoform::showEvent(e);
    maximise(e);
}

void EmployeePlan::changeEvent(QEvent* e)
{
    zoform::changeEvent(e);
    maximise(e);
}

} // namespace kavendro
