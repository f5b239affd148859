/*
 * Paints an employee's holidays and absences into a year calendar and lets the user page through
 * it in three layouts. ErmittleJahr() does the painting; the arrows and the layout buttons set the
 * calendar's range first and then call it. Two dates are kept apart: hJahr is the year whose days
 * are loaded, hDatum the day that is marked. In the twelve-month layout the arrows change hJahr,
 * in the other two they move the start month within the same year. Printing takes its legend from
 * the months on show, so it follows the layout as well.
 */
#include "forms/kalender/kaljahr.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/stammdaten/stammfenster.h"
#include "output/wincolour.h"
#include "store/feiertag.h"
#include "store/kalender.h"
#include "store/values.h"
#include "widgets/showmitarb.h"
#include "widgets/yearcalendar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QShowEvent>
#include <QPrinter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

KalJahr::KalJahr(int lfdnr, const QDate& datum, QWidget* parent)
    : EmployeePlan(QStringLiteral("KalJahr"), QStringLiteral("Jahresplanung eines Mitarbeiters"), lfdnr, datum, parent)
{
    // Starts as the year of hDatum but then goes its own way: back() and next() change hJahr and
    // leave hDatum alone.
    hJahr = hDatum.year();

    ctYear1 = new YearCalendar(this);
    ctYear1->setObjectName(QStringLiteral("ctYear1"));
    ShowMitarb1 = new ShowMitarb(this);
    ShowMitarb1->setObjectName(QStringLiteral("ShowMitarb1"));

    auto* display = new QGroupBox(this);
    display->setObjectName(QStringLiteral("OptAnzeige"));
    display->setAccessibleName(QStringLiteral("Anzeige"));
    auto* displayLayout = new QVBoxLayout(display);
    auto* gruppe = new QButtonGroup(this);
    const QString texts[3] = {QStringLiteral("Anzeige 3x4"), QStringLiteral("Anzeige 2x3"), QStringLiteral("Anzeige 2x2")};
    for (int i = 0; i < 3; ++i) {
        OptAnzeige[i] = new QRadioButton(texts[i], display);
        OptAnzeige[i]->setObjectName(QStringLiteral("OptAnzeige%1").arg(i + 1));
        // The button's id is the layout number, so idClicked can feed setArrangement() directly.
        // That signal comes from user clicks only, which is why setArrangement() may check a
        // button itself without being called again.
        gruppe->addButton(OptAnzeige[i], i);
        displayLayout->addWidget(OptAnzeige[i]);
    }
    OptAnzeige[0]->setChecked(true);
    connect(gruppe, &QButtonGroup::idClicked, this, &KalJahr::setArrangement);

    BtnLinks = new QToolButton(this);
    BtnLinks->setObjectName(QStringLiteral("BtnLinks"));
    BtnLinks->setArrowType(Qt::LeftArrow);
    setTexts(BtnLinks, QStringLiteral("zurück"), QStringLiteral("zurück"));
    BtnRechts = new QToolButton(this);
    BtnRechts->setObjectName(QStringLiteral("BtnRechts"));
    BtnRechts->setArrowType(Qt::RightArrow);
    setTexts(BtnRechts, QStringLiteral("weiter "), QStringLiteral("weiter "));
    addDayButtons();
    BtnMonatsplan = new QPushButton(QStringLiteral("&Monatsplan"), this);
    BtnMonatsplan->setObjectName(QStringLiteral("BtnMonatsplan"));
    BtnSumJahr = new QPushButton(QStringLiteral("&Summe"), this);
    BtnSumJahr->setObjectName(QStringLiteral("BtnSumJahr"));
    BtnSumJahr->setDefault(true);
    addPreviewButton();
    addCancelButton();
    // Opened in the unticked look, and shown unticked, so the box and the calendar agree.
    Check1 = new QCheckBox(QStringLiteral("Vorlage"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    setTexts(Check1, QStringLiteral("zeigt ein anderes Layout für den Jahreskalender an"));
    Label1 = new QLabel(QStringLiteral("fett dargestellte Einträge sind nicht genehmigt"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    connect(BtnLinks, &QToolButton::clicked, this, &KalJahr::back);
    connect(BtnRechts, &QToolButton::clicked, this, &KalJahr::next);
    connect(BtnMonatsplan, &QPushButton::clicked, this, &KalJahr::openMonthPlan);
    connect(BtnSumJahr, &QPushButton::clicked, this, &KalJahr::openSummary);
    // toggled also fires when code changes the box, and setLook() relies on that. The connection
    // therefore has to exist before setLook() is called with a value that differs from the box.
    connect(Check1, &QCheckBox::toggled, this, &KalJahr::setLook);
    connect(ctYear1, &YearCalendar::gotFocus, this, [] { showStatusText(QString()); });

    auto* arrows = new QHBoxLayout;
    arrows->addWidget(BtnLinks);
    arrows->addWidget(BtnRechts);
    arrows->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(ShowMitarb1);
    right->addWidget(display);
    right->addLayout(arrows);
    right->addWidget(Check1);
    right->addWidget(Label1);
    right->addStretch();
    right->addWidget(BtnBeabeiten);
    right->addWidget(BtnLoeschen);
    right->addWidget(BtnMonatsplan);
    right->addWidget(BtnSumJahr);
    right->addWidget(BtnVorschau);
    right->addWidget(BtnOK);
    arrange(ctYear1, right, QSize(1000, 650));

    ShowMitarb1->FktLoad(db_, hLfdNr, state().startDir, hJahr);
    // Checking the first radio button above did not run setArrangement(), so the settings of
    // layout 0 are made here by hand, before ErmittleJahr() paints.
    ctYear1->setStartMonth(1);
    ctYear1->setStartYear(hJahr);
    ctYear1->setDisplayType(0);
    // The box is still unticked, so this call passes the check at the top of setLook() and applies
    // the colours at once.
    setLook(false);
    ErmittleJahr();
}

// The window lives on the stack: exec() blocks until it is closed, and it is destroyed on return.
void KalJahr::showFor(QWidget* parent, int lfdnr, const QDate& datum)
{
    KalJahr w(lfdnr, datum, parent);
    w.exec();
}

// Rebuilds all day attributes from the database. The order matters: clearing first removes the
// days of the year shown before, and absences come after holidays so that they win on a shared
// day.
void KalJahr::ErmittleJahr()
{
    ctYear1->clearDayAttributes();
    ctYear1->setDay(hDatum.day());
    ctYear1->setMonth(hDatum.month());
    ctYear1->setYear(hDatum.year());
    // The calendar's days are addressed by month and day without a year. The range must therefore
    // stay within one calendar year, or 3 January of two years would land on the same cell.
    const QDate first(hJahr, 1, 1), last(hJahr, 12, 31);
    for (const auto& f : store::Feiertag(db_).between(first, last)) {
        ctYear1->setDayColor(f.Datum.month(), f.Datum.day(), output::fromWinRgb(f.Farbe));
        ctYear1->setDayText(f.Datum.month(), f.Datum.day(), store::trimmedRight(f.Bez));
    }
    // An absence replaces a holiday's colour; unapproved days in bold. The day's text names the
    // reason, for screen readers and as tool tip.
    for (const auto& k : store::Kalender(db_).forEmployee(hLfdNr, first, last)) {
        ctYear1->setDayColor(k.Datum.month(), k.Datum.day(), output::fromWinRgb(k.GrundFarbe));
        // Trailing blanks are cut before the suffix is added, so a stored "Urlaub  " becomes
        // "Urlaub, nicht genehmigt".
        QString text = store::trimmedRight(k.Grund);
        if (!k.Genehmigt) {
            ctYear1->setDayFont(k.Datum.month(), k.Datum.day(), 1);
            text += QStringLiteral(", nicht genehmigt");
        }
        ctYear1->setDayText(k.Datum.month(), k.Datum.day(), text);
    }
    ctYear1->update();
    ShowMitarb1->showRemainder(db_, hLfdNr, hJahr);
}

int KalJahr::shownYear() const { return hJahr; }

// The radio buttons are the only record of the layout; no separate field has to be kept in step.
// With none checked the answer is layout 0.
int KalJahr::option() const
{
    for (int i = 0; i < 3; ++i)
        if (OptAnzeige[i]->isChecked())
            return i;
    return 0;
}

// Applies a layout and repaints; numbers outside 0 to 2 are ignored. It can be called from code as
// well as by a click, so it also checks the matching button, which option() reads later.
void KalJahr::setArrangement(int opt)
{
    if (opt < 0 || opt > 2)
        return;
    OptAnzeige[opt]->setChecked(true);
    if (opt == 0) {
        ctYear1->setDisplayType(0);
        ctYear1->setStartMonth(1);
    } else if (opt == 1) {
        ctYear1->setDisplayType(2);
        // Six months are shown, so July is the last start that still ends in December. A start
        // month of 9 left over from the 2x2 layout is pulled back to 7.
        if (ctYear1->StartMonth() > 7)
            ctYear1->setStartMonth(7);
    } else {
        // No limit is needed here: four months may start as late as September, and the other
        // layouts leave a start month of 7 at most.
        ctYear1->setDisplayType(4);
    }
    ErmittleJahr();
}

// Layout 0 goes back a whole year. The others go back one month and stop at January; they do not
// cross into the previous year.
void KalJahr::back()
{
    if (option() == 0) {
        --hJahr;
        ctYear1->setStartYear(hJahr);
        ctYear1->setStartMonth(1);
    } else if (ctYear1->StartMonth() > 1) {
        ctYear1->setStartMonth(ctYear1->StartMonth() - 1);
    }
    ErmittleJahr();
}

void KalJahr::next()
{
    const int opt = option();
    if (opt == 0) {
        ++hJahr;
        ctYear1->setStartYear(hJahr);
        // A new year starts again at January, so twelve months from one year are shown.
        ctYear1->setStartMonth(1);
    } else if ((opt == 1 && ctYear1->StartMonth() <= 6) || (opt == 2 && ctYear1->StartMonth() <= 8)) {
        ctYear1->setStartMonth(ctYear1->StartMonth() + 1);
    }
    ErmittleJahr();
    // Returns the keyboard to the calendar after the click; its gotFocus signal then clears the
    // status text.
    ctYear1->setFocus();
}

// After another year or layout the opening day may lie outside the shown months: the calendar
// keeps it unmarked, and the day operations then have no day to act on.
QDate KalJahr::currentDay() const { return ctYear1->isShown(ctYear1->date()) ? ctYear1->date() : QDate(); }

void KalJahr::openMonthPlan()
{
    const QDate day = markedDay();
    if (!day.isValid())
        return;
    fenster().KalMonat(this, hLfdNr, day);
    refreshAfterChange();     // days may have been changed there
}

// The summary only reads the days, so nothing is repainted afterwards, unlike after the month
// plan.
void KalJahr::openSummary()
{
    const QDate day = markedDay();
    if (day.isValid())
        fenster().KalSum(this, hLfdNr, day);
}

QString KalJahr::printName() const
{
    const QString name = QStringLiteral("Jahresplan %1").arg(hJahr);
    const QString who = employeeName();
    return who.isEmpty() ? name : name + QLatin1Char(' ') + who;
}

CalendarWidget& KalJahr::printedCalendar()
{
    // The legend names what the printed months show: each reason in the colours its days carry,
    // then the holidays' colours.
    const QList<QDate> months = ctYear1->shownMonths();
    // The end is found by going to the next month and one day back: 1 February 2024 gives 1 March,
    // then 29 February. This needs shownMonths() to be in order, not empty, and to give each month
    // by its first day.
    const QDate first = months.first(), last = months.last().addMonths(1).addDays(-1);
    QList<YearCalendar::LegendEntry> gruende, holidays;
    // Adds a pair of colour and text once. Two reasons with the same colour stay separate entries,
    // and since all holidays share one text, they give one entry per colour.
    auto dazu = [](QList<YearCalendar::LegendEntry>& list, const QColor& colour, const QString& text) {
        const YearCalendar::LegendEntry e{colour, text};
        if (!list.contains(e))
            list << e;
    };
    for (const auto& k : store::Kalender(db_).forEmployee(hLfdNr, first, last))
        dazu(gruende, output::fromWinRgb(k.GrundFarbe), store::trimmedRight(k.Grund));
    for (const auto& f : store::Feiertag(db_).between(first, last))
        dazu(holidays, output::fromWinRgb(f.Farbe), QStringLiteral("Feiertag"));
    // Sorted by the user's language rules and before the holidays are joined on, so those stay at
    // the end. A stable sort keeps entries with equal text but different colours in the order they
    // were found.
    std::stable_sort(gruende.begin(), gruende.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.second, b.second) < 0;
    });
    ctYear1->setPrintTitle(ShowMitarb1->nameField()->text() + QStringLiteral(" – ") + QString::number(hJahr));
    ctYear1->setPrintLegend(gruende + holidays, Label1->text());
    return *ctYear1;
}

// The box and the look are kept equal by going through the box. For setLook(true) on an unticked
// box, setChecked() emits toggled, which calls this again with the box now ticked; that inner call
// sets the colours, and the outer one must return so as not to set them twice.
void KalJahr::setLook(bool look)
{
    if (Check1->isChecked() != look) {
        Check1->setChecked(look);   // toggled comes back here
        return;
    }
    ctYear1->setBackColor(look ? QColor(192, 192, 192) : QColor(255, 255, 255));
    ctYear1->setInsetDisplay(!look);
    ctYear1->setBorderType(look ? 2 : 3);
    ctYear1->setLevelDepth(look ? 0 : 2);
    ctYear1->setTitleColor(look ? QColor(0, 0, 128) : QColor(255, 255, 255));
}

// Maximised on every activation, which also clears the status-bar message.
void KalJahr::showEvent(QShowEvent* e)
{
    EmployeePlan::showEvent(e);
    showStatusText(QString());
}

// ActivationChange arrives both on gaining and on losing activation; the second test keeps only
// the gain.
void KalJahr::changeEvent(QEvent* e)
{
    EmployeePlan::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        showStatusText(QString());
}

} // namespace kavendro
