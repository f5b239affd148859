/*
 * Fills a month calendar with one employee's holidays and absences and prints it. The calendar
 * itself holds the month on show, and the texts, the file name for printing and the current day
 * are read from it. ErmittleMonat() first moves the calendar to hDatum, while fillTexts() serves
 * whichever month is shown and also answers the calendar's own paging. The employee card's
 * remainder belongs to a year, so it is renewed only when paging reaches another one.
 */
#include "forms/kalender/kalmonat.h"
#include "domain/dates.h"
#include "domain/mitfilter.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/stammdaten/stammfenster.h"
#include "store/feiertag.h"
#include "store/kalender.h"
#include "store/values.h"
#include "widgets/monthcalendar.h"
#include "widgets/showmitarb.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavendro {

KalMonat::KalMonat(int lfdnr, const QDate& datum, QWidget* parent)
    : EmployeePlan(QStringLiteral("KalMonat"), QStringLiteral("Monatsplanung eines Mitarbeiters"), lfdnr, datum, parent)
{
    ctMonth1 = new MonthCalendar(this);
    ctMonth1->setObjectName(QStringLiteral("ctMonth1"));
    ShowMitarb1 = new ShowMitarb(this);
    ShowMitarb1->setObjectName(QStringLiteral("ShowMitarb1"));
    addDayButtons();
    BtnBeabeiten->setDefault(true);
    BtnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    BtnDrucken->setObjectName(QStringLiteral("BtnDrucken"));
    addPreviewButton();
    addCancelButton();
    Check4 = new QCheckBox(QStringLiteral("Wochennummer"), this);
    Check4->setObjectName(QStringLiteral("Check4"));

    connect(BtnDrucken, &QPushButton::clicked, this, &KalMonat::printPage);
    connect(Check4, &QCheckBox::clicked, this, [this](bool on) { ctMonth1->setWeekNumbers(on); });
    // The double click and the Enter key handled in eventFilter() both end in FktBeaAbwesenheit.
    connect(ctMonth1, &MonthCalendar::doubleClicked, this, &KalMonat::FktBeaAbwesenheit);
    // Enter on the calendar edits the day once (the key does not reach the default button too).
    ctMonth1->installEventFilter(this);
    // Selecting a day keeps it the current day; another month shown by the calendar's own
    // navigation gets that month's texts.
    connect(ctMonth1, &MonthCalendar::monthChange, this, [this] { fillTexts(); });
    connect(ctMonth1, &MonthCalendar::gotFocus, this, [] { showStatusText(QString()); });

    auto* right = new QVBoxLayout;
    right->addWidget(ShowMitarb1);
    right->addWidget(Check4);
    right->addStretch();
    right->addWidget(BtnBeabeiten);
    right->addWidget(BtnLoeschen);
    right->addWidget(BtnDrucken);
    right->addWidget(BtnVorschau);
    right->addWidget(BtnOK);
    arrange(ctMonth1, right, QSize(900, 600));

    ShowMitarb1->FktLoad(db_, hLfdNr, state().startDir, hDatum.year());
    // Records the year just given to FktLoad(). It must be set before ErmittleMonat(), or
    // fillTexts() would compare with 0 and load the same remainder again.
    remainderYear_ = hDatum.year();
    ErmittleMonat();
}

void KalMonat::showFor(QWidget* parent, int lfdnr, const QDate& datum)
{
    KalMonat w(lfdnr, datum, parent);
    w.exec();
}

// fillTexts() reads month and year back from the calendar, so the date has to be set before it is
// called.
void KalMonat::ErmittleMonat()
{
    ctMonth1->clearTexts();
    ctMonth1->setDay(hDatum.day());
    ctMonth1->setMonth(hDatum.month());
    ctMonth1->setYear(hDatum.year());
    fillTexts();
}

void KalMonat::fillTexts()
{
    ctMonth1->clearTexts();
    const QDate first(ctMonth1->Year(), ctMonth1->Month(), 1);
    // daysInMonth() takes care of leap years: February 2024 ends on the 29th, February 2023 on the
    // 28th.
    const QDate last(first.year(), first.month(), first.daysInMonth());
    for (const auto& f : store::Feiertag(db_).between(first, last))
        ctMonth1->setDateText(f.Datum, store::trimmedRight(f.Bez));
    // An absence replaces a holiday of the same day.
    for (const auto& k : store::Kalender(db_).forEmployee(hLfdNr, first, last))
        ctMonth1->setDateText(k.Datum, store::trimmedRight(k.Grund) + QLatin1Char(' ') + k.Info);
    ctMonth1->update();
    // Another month may lie in another year.
    if (first.year() != remainderYear_) {
        remainderYear_ = first.year();
        ShowMitarb1->showRemainder(db_, hLfdNr, remainderYear_);
    }
}

// The year on show, which after paging can differ from that of hDatum.
int KalMonat::shownYear() const { return ctMonth1->Year(); }

QDate KalMonat::currentDay() const { return ctMonth1->date(); }

QString KalMonat::printName() const
{
    QString name = QStringLiteral("Monatsplan %1 %2").arg(monthName(ctMonth1->Month())).arg(ctMonth1->Year());
    const QString who = employeeName();
    return who.isEmpty() ? name : name + QLatin1Char(' ') + who;
}

CalendarWidget& KalMonat::printedCalendar()
{
    ctMonth1->setPrintTitle(ShowMitarb1->nameField()->text());
    return *ctMonth1;
}

// The printer is set up before the dialog opens, so the dialog starts from these settings and the
// user's choices there come last. On cancel nothing is drawn.
void KalMonat::printPage()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    if (dialoge().choosePrinter(this, printer))
        drucke(&printer);
}

// Return and the keypad's Enter are separate key codes, so both are tested. Returning true ends
// the event here; everything else goes on to the base class.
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

} // namespace kavendro
