// The employee calendars on a small database: the month plan's day texts and day operations, the
// year plan's colours, fonts, layouts and arrows, both plans' printouts and PDF files, and the
// yearly summary's list and chart.
#include "domain/clock.h"
#include "domain/programstate.h"
#include "forms/basis/previewwindow.h"
#include "forms/kalender/kaljahr.h"
#include "forms/kalender/kalmonat.h"
#include "forms/kalender/kalsum.h"
#include "output/wincolour.h"
#include "store/anspruch.h"
#include "store/feiertag.h"
#include "store/graphen.h"
#include "store/kalender.h"
#include "support/controls.h"
#include "support/pdfreader.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "support/testdb.h"
#include "support/windowchecks.h"
#include "widgets/calendarwidget.h"
#include "widgets/monthcalendar.h"
#include "widgets/multicolumnlist.h"
#include "widgets/yearcalendar.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QAbstractBarSeries>
#include <QAccessible>
#include <QCheckBox>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QHeaderView>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::ScriptedFenster;
using kavendro::test::TestDb;

namespace {

// The chart as the summary shows it: the bar sets' captions, then per reason its name and the
// value of each bar set.
QStringList chartRows(const QWidget& w)
{
    // A chart without a series or axis gives a null pointer from value(0), and the cast keeps it
    // null. The result is then an empty list, which differs from a chart that has captions but no
    // reasons.
    QChart* chart = child<QChartView>(w, "Ole1")->chart();
    auto* series = qobject_cast<QAbstractBarSeries*>(chart->series().value(0));
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    if (!series || !axis)
        return {};
    QStringList captions;
    for (const QBarSet* set : series->barSets())
        captions << set->label();
    // The first row holds the captions joined by a bar, for example "nicht genehmigt|genehmigt".
    // It is there even when the axis has no reasons.
    QStringList rows{captions.join(u'|')};
    // Position i on the axis and position i in every bar set belong to the same reason, which is
    // how a row like "Urlaub|5|0" is put together.
    for (int i = 0; i < axis->count(); ++i) {
        QString row = axis->at(i);
        for (const QBarSet* set : series->barSets())
            row += u'|' + QString::number(set->at(i));
        rows << row;
    }
    return rows;
}

// Windows colour values with red in the lowest byte and blue in the highest, the reverse of the
// usual RGB notation. The expected colours therefore go through output::fromWinRgb().
const int Rot = 0x0000FF, Blau = 0xFF0000, Gelb = 0x00FFFF;

// Meier: 06.03.2024 Urlaub "Ostsee" not approved (a holiday too), 11.03.2024 Krank approved,
// 02.01.2025 Urlaub approved. Schulz: 12.03.2024 Urlaub. Holidays 06.03.2024, 29.03.2024,
// 01.01.2025, all yellow. Kraus has no absences.
struct Fixture {
    // The database comes first among the members, since the constructor fills it and the windows
    // under test read from it. Members are destroyed in reverse order, so it also outlives the two
    // script objects.
    TestDb tdb{test::DbKind::SQLite, true};
    ScriptedDialoge dlg;
    ScriptedFenster fen;
    // The employee numbers as the database gave them. Meier is added first and is expected to get
    // 1, a number that the expected texts such as "AtBea(1,11.03.2024,0)" contain literally.
    int meier = 0, schulz = 0, kraus = 0;

    Fixture()
    {
        meier = tdb.addEmployee(QStringLiteral("Meier"), QStringLiteral("Anna"));
        schulz = tdb.addEmployee(QStringLiteral("Schulz"), QStringLiteral("Bernd"));
        kraus = tdb.addEmployee(QStringLiteral("Kraus"), QStringLiteral("Carla"));
        holiday(QDate(2024, 3, 6), QStringLiteral("Frauentag"));
        holiday(QDate(2024, 3, 29), QStringLiteral("Karfreitag"));
        holiday(QDate(2025, 1, 1), QStringLiteral("Neujahr"));
        day(meier, QDate(2024, 3, 6), QStringLiteral("Urlaub"), Rot, false, QStringLiteral("Ostsee"));
        day(meier, QDate(2024, 3, 11), QStringLiteral("Krank"), Blau, true);
        day(meier, QDate(2025, 1, 2), QStringLiteral("Urlaub"), Rot, true);
        day(schulz, QDate(2024, 3, 12), QStringLiteral("Urlaub"), Rot, true);
    }

    // Enters a holiday, which belongs to no employee and so appears in everybody's plan.
    void holiday(const QDate& d, const QString& bez)
    {
        store::FeiertagRow f;
        f.Datum = d;
        f.Bez = bez;
        f.Farbe = Gelb;
        store::Feiertag(tdb.db()).add(f);
    }

    // Enters one absence day for one employee. A day is found again by employee number and date,
    // as hasDay() does.
    void day(int lfdnr, const QDate& d, const QString& grund, int farbe, bool genehmigt, const QString& info = {})
    {
        store::KalenderRow r;
        r.LfdNr = lfdnr;
        r.Datum = d;
        r.Grund = grund;
        r.GrundFarbe = farbe;
        r.Genehmigt = genehmigt;
        r.Info = info;
        r.UserName = QStringLiteral("Test");
        store::Kalender(tdb.db()).upsert(r);
    }

    // Asks the database and not the window, so it tells whether a deletion was really stored.
    bool hasDay(int lfdnr, const QDate& d) { return store::Kalender(tdb.db()).get(lfdnr, d).has_value(); }
};

// The place %1 takes the day as dd.mm.yyyy. The line break at the end is part of the message and
// is compared with it.
const QString kNichts = QStringLiteral("Datum: %1\nNichts zum Löschen vorhanden!\n");

} // namespace

// The tests drive the real windows on a fresh Fixture. ScriptedDialoge records messages and
// supplies file names, and ScriptedFenster records which window would have opened, as a text with
// its arguments. Dates that depend on "today" are set with setToday() in the tests that need them.
class TestKalPlaene : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, so each starts with the
    // same user name.
    void init() { state().m_username = QStringLiteral("Planer1"); }

    // Month plan: holiday names, absences (reason and note) over holidays, nobody else's days.
    void monatTexte_data()
    {
        QTest::addColumn<QString>("wer");
        QTest::addColumn<QStringList>("texte");     // "day=text" for days 6, 11, 12, 29
        // Reason and note are joined by a blank, so "Krank" without a note ends in one. Day 12 is
        // empty because that absence is Schulz's.
        QTest::newRow("absence over holiday") << "Meier" << QStringList{"6=Urlaub Ostsee", "11=Krank ", "12=", "29=Karfreitag"};
        QTest::newRow("only holidays") << "Kraus" << QStringList{"6=Frauentag", "11=", "12=", "29=Karfreitag"};
    }
    void monatTexte()
    {
        QFETCH(QString, wer);
        QFETCH(QStringList, texte);
        Fixture f;
        KalMonat w(wer == u"Meier" ? f.meier : f.kraus, QDate(2024, 3, 20));
        QCOMPARE(w.windowTitle(), QStringLiteral("Monatsplanung eines Mitarbeiters"));
        QCOMPARE(child<MonthCalendar>(w, "ctMonth1")->date(), QDate(2024, 3, 20));
        for (const QString& t : texte)
            QCOMPARE(child<MonthCalendar>(w, "ctMonth1")->dayText(t.section(u'=', 0, 0).toInt()), t.section(u'=', 1));
        // The calendar's own navigation shows the other month with its texts.
        w.show();
        // Page Down goes from March to April. Day 6 had "Urlaub Ostsee" in March and has nothing
        // in April, so the old month's texts must have been cleared.
        QTest::keyClick(child<MonthCalendar>(w, "ctMonth1"), Qt::Key_PageDown);
        QCOMPARE(child<MonthCalendar>(w, "ctMonth1")->Month(), 4);
        QCOMPARE(child<MonthCalendar>(w, "ctMonth1")->dayText(6), QString());
    }

    // Day operations on the day the user clicked, in both plans.
    void tagOperationen_data()
    {
        QTest::addColumn<QString>("fenster");
        // Either a button's object name or one of the words "dclick" and "enter", which stand for
        // acting in the calendar itself.
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("geoeffnet");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("bleibt");        // the employee still has that day afterwards
        // Meier has no entry on the 13.03. and is ill on the 11.03., so the pair covers an empty
        // and a taken day.
        const QDate frei(2024, 3, 13), belegt(2024, 3, 11);
        for (const char* fe : {"KalMonat", "KalJahr"}) {
            const QString n = QString::fromLatin1(fe);
            // The last argument of the recorded call is 0 for a day that has an entry and 1 in the
            // next row, where the day is empty.
            QTest::addRow("%s edit absence", fe) << n << "BtnBeabeiten" << belegt << "AtBea(1,11.03.2024,0)" << "" << true;
            QTest::addRow("%s edit empty day", fe) << n << "BtnBeabeiten" << frei << "AtBea(1,13.03.2024,1)" << "" << false;
            QTest::addRow("%s delete absence", fe) << n << "BtnLöschen" << belegt << "" << "" << false;
            // Deleting an empty day opens nothing and changes nothing. The user gets a message
            // that names the day.
            QTest::addRow("%s delete empty day", fe) << n << "BtnLöschen" << frei << "" << kNichts.arg("13.03.2024") << false;
        }
        QTest::newRow("KalMonat double click") << "KalMonat" << "dclick" << belegt << "AtBea(1,11.03.2024,0)" << "" << true;
        QTest::newRow("KalMonat Enter") << "KalMonat" << "enter" << frei << "AtBea(1,13.03.2024,1)" << "" << false;
        QTest::newRow("KalJahr month plan") << "KalJahr" << "BtnMonatsplan" << frei << "KalMonat(1,13.03.2024)" << "" << false;
        QTest::newRow("KalJahr summary") << "KalJahr" << "BtnSumJahr" << belegt << "KalSum(1,11.03.2024)" << "" << true;
    }
    void tagOperationen()
    {
        QFETCH(QString, fenster);
        QFETCH(QString, knopf);
        QFETCH(QDate, tag);
        QFETCH(QString, geoeffnet);
        QFETCH(QString, meldung);
        QFETCH(bool, bleibt);
        Fixture f;
        // If the database numbered the employees differently, the expected texts would fail in a
        // confusing way. This stops the run at the cause.
        QCOMPARE(f.meier, 1);
        std::unique_ptr<zoform> w;
        QWidget* kalender = nullptr;
        QRect zelle;
        if (fenster == u"KalMonat") {
            // The plan is opened on the 20.03., which is neither of the days in the table. An
            // operation that used the opening day and not the clicked one would give the wrong
            // date.
            auto* m = new KalMonat(f.meier, QDate(2024, 3, 20));
            w.reset(m);
            w->show();
            kalender = child<MonthCalendar>(*m, "ctMonth1");
            // The rectangle is asked for after show(), when the calendar has its size.
            zelle = child<MonthCalendar>(*m, "ctMonth1")->dayRect(tag);
        } else {
            auto* j = new KalJahr(f.meier, QDate(2024, 3, 20));
            w.reset(j);
            w->show();
            kalender = child<YearCalendar>(*j, "ctYear1");
            zelle = child<YearCalendar>(*j, "ctYear1")->dayRect(tag);
        }
        // The centre of an empty rectangle would still be a point, and the click would land
        // somewhere unintended.
        QVERIFY(!zelle.isEmpty());
        if (knopf == u"dclick")
            QTest::mouseDClick(kalender, Qt::LeftButton, {}, zelle.center());
        else
            QTest::mouseClick(kalender, Qt::LeftButton, {}, zelle.center());
        if (knopf == u"enter")
            QTest::keyClick(kalender, Qt::Key_Return);
        else if (knopf != u"dclick")
            child<QPushButton>(*w, knopf)->click();
        // An empty expected text means that no window may open, so it becomes an empty list and
        // not a list with one empty entry.
        QCOMPARE(f.fen.opened, geoeffnet.isEmpty() ? QStringList{} : QStringList{geoeffnet});
        QCOMPARE(f.dlg.texts(), meldung.isEmpty() ? QStringList{} : QStringList{meldung});
        if (!meldung.isEmpty()) {
            QCOMPARE(f.dlg.messages.last().title, QStringLiteral("Hinweis"));
            QCOMPARE(f.dlg.messages.last().icon, MsgIcon::Question);
        }
        // The editing window is only recorded and not run, so "edit" on an empty day leaves it
        // empty.
        QCOMPARE(f.hasDay(f.meier, tag), bleibt);
        // Schulz's absence must survive whatever was done to Meier's days.
        QVERIFY(f.hasDay(f.schulz, QDate(2024, 3, 12)));
    }

    // The card's remainder line counts the days the plan has just changed.
    void karteNachAenderung_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("KalMonat") << "KalMonat";
        QTest::newRow("KalJahr") << "KalJahr";
    }
    void karteNachAenderung()
    {
        QFETCH(QString, fenster);
        Fixture f;
        setToday(QDate(2024, 3, 20));
        // A claim of 30 days for 2024. Of Meier's entries in that year just the leave day of
        // 06.03. counts against it, since "Krank" is another reason.
        store::Anspruch(f.tdb.db()).add({0, f.meier, 2024, QStringLiteral("Urlaub"), 30.0});
        std::unique_ptr<EmployeePlan> w;
        QRect zelle;
        QWidget* kalender = nullptr;
        if (fenster == u"KalMonat") {
            auto* m = new KalMonat(f.meier, QDate(2024, 3, 20));
            w.reset(m);
            kalender = child<MonthCalendar>(*m, "ctMonth1");
        } else {
            auto* j = new KalJahr(f.meier, QDate(2024, 3, 20));
            w.reset(j);
            kalender = child<YearCalendar>(*j, "ctYear1");
        }
        w->show();
        auto* rest = child<QLabel>(*w, "Resturlaub");
        // 30 - 1 = 29. The one day taken is not approved, so it is counted and also named in
        // brackets.
        QCOMPARE(rest->text(), QStringLiteral("Resturlaub 2024: 29 von 30 Tagen (1 nicht genehmigt)"));
        // The casts hold because the same value of fenster chose the type of calendar above.
        zelle = fenster == u"KalMonat" ? static_cast<MonthCalendar*>(kalender)->dayRect(QDate(2024, 3, 6))
                                       : static_cast<YearCalendar*>(kalender)->dayRect(QDate(2024, 3, 6));
        QTest::mouseClick(kalender, Qt::LeftButton, {}, zelle.center());
        child<QPushButton>(*w, "BtnLöschen")->click();
        QVERIFY(!f.hasDay(f.meier, QDate(2024, 3, 6)));
        // With the single leave day deleted the full 30 are back and the part in brackets
        // disappears. The label is read without reopening the window, so the plan has to refresh
        // it itself.
        QCOMPARE(rest->text(), QStringLiteral("Resturlaub 2024: 30 von 30 Tagen"));
        setToday({});
    }

    // The card's remainder line is that of the year the plan shows, at opening and after moving
    // into another year, not that of today.
    void karteImGezeigtenJahr_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("KalMonat") << "KalMonat";
        QTest::newRow("KalJahr") << "KalJahr";
        QTest::newRow("KalSum") << "KalSum";
    }
    void karteImGezeigtenJahr()
    {
        QFETCH(QString, fenster);
        Fixture f;
        // Today lies in 2026, a year with a claim of its own. A line that followed today's date
        // would speak of 25 days and be noticed.
        setToday(QDate(2026, 5, 4));
        store::Anspruch(f.tdb.db()).add({0, f.meier, 2024, QStringLiteral("Urlaub"), 30.0});
        store::Anspruch(f.tdb.db()).add({0, f.meier, 2025, QStringLiteral("Urlaub"), 28.0});
        store::Anspruch(f.tdb.db()).add({0, f.meier, 2026, QStringLiteral("Urlaub"), 25.0});
        // Late December, so that one month forward in the month plan is already January 2025.
        const QDate opened(2024, 12, 20);
        std::unique_ptr<QDialog> w;
        if (fenster == u"KalMonat")
            w = std::make_unique<KalMonat>(f.meier, opened);
        else if (fenster == u"KalJahr")
            w = std::make_unique<KalJahr>(f.meier, opened);
        else
            w = std::make_unique<KalSum>(f.meier, opened);
        w->show();
        auto* rest = child<QLabel>(*w, "Resturlaub");
        QCOMPARE(rest->text(), QStringLiteral("Resturlaub 2024: 29 von 30 Tagen (1 nicht genehmigt)"));
        // Each window has its own way into the next year: the calendar's key, the arrow button or
        // the year box.
        if (fenster == u"KalMonat")
            QTest::keyClick(child<MonthCalendar>(*w, "ctMonth1"), Qt::Key_PageDown);
        else if (fenster == u"KalJahr")
            child<QToolButton>(*w, "BtnRechts")->click();
        else
            child<QSpinBox>(*w, "Jahr")->setValue(2025);
        // 28 - 1 = 27, for the leave on 02.01.2025. That day is approved, so nothing follows in
        // brackets.
        QCOMPARE(rest->text(), QStringLiteral("Resturlaub 2025: 27 von 28 Tagen"));
        setToday({});
    }

    // After another year or layout the opening day is not shown: no day operation acts on it until
    // the user marks a shown day.
    void jahrTagNichtGezeigt_data()
    {
        QTest::addColumn<QString>("schritte");    // as in jahrAnzeige
        QTest::addColumn<QString>("knopf");
        for (const char* k : {"BtnBeabeiten", "BtnLöschen", "BtnMonatsplan", "BtnSumJahr"}) {
            QTest::addRow("next year, %s", k) << ">" << QString::fromUtf8(k);
            // Layout 3 shows four months from January. Three steps make it April to July, and the
            // opening day in March drops out although the year is the same.
            QTest::addRow("four months from April, %s", k) << "3>>>" << QString::fromUtf8(k);
        }
    }
    void jahrTagNichtGezeigt()
    {
        QFETCH(QString, schritte);
        QFETCH(QString, knopf);
        Fixture f;
        // The opening day has an entry, so a deletion that wrongly went ahead would remove a real
        // row, which the last check would show.
        KalJahr w(f.meier, QDate(2024, 3, 11));    // opened on Meier's day "Krank"
        for (QChar s : schritte) {
            if (s == u'>')
                child<QToolButton>(w, "BtnRechts")->click();
            else
                child<QRadioButton>(w, QStringLiteral("OptAnzeige") + s)->click();
        }
        child<QPushButton>(w, knopf)->click();
        // All four buttons answer with the same request to mark a day, and none of them goes on to
        // open a window or delete.
        QCOMPARE(f.dlg.texts(), QStringList{"Bitte markieren Sie erst einen Tag im Kalender."});
        QCOMPARE(f.fen.opened, QStringList{});
        QVERIFY(f.hasDay(f.meier, QDate(2024, 3, 11)));
    }

    // The year plan shows what was changed in the month plan it opened.
    void jahrNachMonatsplan()
    {
        // Plays a user who deletes the day in the month plan. It records the call as the base
        // class does and then removes the row before returning, so the change is made while the
        // year plan waits.
        struct LoeschtImMonatsplan : ScriptedFenster {
            store::Database* db = nullptr;
            void KalMonat(QWidget* p, int lfdnr, const QDate& datum) override
            {
                ScriptedFenster::KalMonat(p, lfdnr, datum);
                store::Kalender(*db).remove(lfdnr, datum);
            }
        };
        Fixture f;
        // A second script object besides f.fen. The check of fen.opened below shows that this one
        // receives the call.
        LoeschtImMonatsplan fen;
        // Has to be set before the button is clicked, since the override uses the pointer.
        fen.db = &f.tdb.db();
        KalJahr w(f.meier, QDate(2024, 3, 11));
        QCOMPARE(child<YearCalendar>(w, "ctYear1")->dayColor(3, 11), output::fromWinRgb(Blau));
        child<QPushButton>(w, "BtnMonatsplan")->click();
        QCOMPARE(fen.opened, QStringList{"KalMonat(1,11.03.2024)"});
        // An invalid QColor means that the day has no colour. The blue seen before the click has
        // to be gone without reopening the year plan.
        QCOMPARE(child<YearCalendar>(w, "ctYear1")->dayColor(3, 11), QColor());
    }

    // Year plan: absence colours over holiday colours, unapproved in bold, per shown year.
    void jahrFarben()
    {
        Fixture f;
        KalJahr w(f.meier, QDate(2024, 3, 20));
        QCOMPARE(w.windowTitle(), QStringLiteral("Jahresplanung eines Mitarbeiters"));
        YearCalendar* c = child<YearCalendar>(w, "ctYear1");
        QCOMPARE(c->StartYear(), 2024);
        // The 06.03. is both a yellow holiday and a red leave day, and the absence wins.
        QCOMPARE(c->dayColor(3, 6), output::fromWinRgb(Rot));
        // Font 1 marks an entry that is not approved and 0 one that is, as the next day shows.
        QCOMPARE(c->dayFont(3, 6), 1);
        QCOMPARE(c->dayColor(3, 11), output::fromWinRgb(Blau));
        QCOMPARE(c->dayFont(3, 11), 0);
        QCOMPARE(c->dayColor(3, 29), output::fromWinRgb(Gelb));
        QCOMPARE(c->dayColor(3, 12), QColor());       // Schulz's day
        // What a screen reader and the tool tip say of a day: the reason over the holiday.
        QCOMPARE(c->dayText(3, 6), QStringLiteral("Urlaub, nicht genehmigt"));
        QCOMPARE(c->dayText(3, 11), QStringLiteral("Krank"));
        QCOMPARE(c->dayText(3, 29), QStringLiteral("Karfreitag"));
        QCOMPARE(c->dayText(3, 12), QString());
        // The entry for 02.01. belongs to 2025. Matching by day and month alone would colour it
        // here.
        QCOMPARE(c->dayColor(1, 2), QColor());        // 2025's day
        // In the twelve-month layout the arrow moves by a whole year, and colours and texts are
        // then built anew for 2025.
        child<QToolButton>(w, "BtnRechts")->click();
        QCOMPARE(w.hJahr, 2025);
        QCOMPARE(c->StartYear(), 2025);
        QCOMPARE(c->dayColor(1, 1), output::fromWinRgb(Gelb));
        QCOMPARE(c->dayColor(1, 2), output::fromWinRgb(Rot));
        QCOMPARE(c->dayColor(3, 6), QColor());
        QCOMPARE(c->dayText(3, 6), QString());
        QCOMPARE(c->date(), QDate(2024, 3, 20));      // the refresh goes back to the opening day
        // Two steps back from 2025 lead to 2023. The holiday of 29.03. was entered for 2024, so
        // its colour must not remain.
        child<QToolButton>(w, "BtnLinks")->click();
        child<QToolButton>(w, "BtnLinks")->click();
        QCOMPARE(w.hJahr, 2023);
        QCOMPARE(c->dayColor(3, 29), QColor());

        // Kraus has no absences, so on the day where Meier's plan is red and bold the holiday's
        // yellow shows in the normal font.
        KalJahr k(f.kraus, QDate(2024, 3, 20));
        QCOMPARE(child<YearCalendar>(k, "ctYear1")->dayColor(3, 6), output::fromWinRgb(Gelb));
        QCOMPARE(child<YearCalendar>(k, "ctYear1")->dayFont(3, 6), 0);
    }

    // Layouts and arrows: the first shown month moves within the year and stops at the limits.
    void jahrAnzeige_data()
    {
        QTest::addColumn<QString>("schritte");    // 1/2/3 choose a layout, < back, > forward
        // The calendar's own value for the layout: 0 for twelve months, 2 for six and 4 for four.
        // It is not the digit used in the steps.
        QTest::addColumn<int>("typ");
        QTest::addColumn<int>("startMonat");
        QTest::addColumn<int>("jahr");
        // The last start that keeps six months within the year is 12 - 6 + 1 = 7, and further
        // steps have no effect.
        QTest::newRow("six months stop at July") << "2>>>>>>>>" << 2 << 7 << 2024;
        // With four months the limit is 12 - 4 + 1 = 9.
        QTest::newRow("four months stop at September") << "3>>>>>>>>>>" << 4 << 9 << 2024;
        // Two steps forward reach March and two back reach January. The remaining steps must not
        // slip into 2023.
        QTest::newRow("back stops at January") << "2>><<<<" << 2 << 1 << 2024;
        // September is allowed for four months but not for six, which would run to February. The
        // change of layout pulls the start back to July.
        QTest::newRow("six after nine lowers to July") << "3>>>>>>>>2" << 2 << 7 << 2024;
        // April lies within the limit of 9 for four months, so the start is left where it is.
        QTest::newRow("four keeps the month") << "2>>>3" << 4 << 4 << 2024;
        QTest::newRow("twelve back to January") << "2>>>1" << 0 << 1 << 2024;
        // Here the arrows count years: 2024 + 3 - 1 = 2026, with the start still in January.
        QTest::newRow("twelve changes the year") << "1>>><" << 0 << 1 << 2026;
    }
    void jahrAnzeige()
    {
        QFETCH(QString, schritte);
        Fixture f;
        KalJahr w(f.meier, QDate(2024, 3, 20));
        for (QChar s : schritte) {
            if (s == u'<')
                child<QToolButton>(w, "BtnLinks")->click();
            else if (s == u'>')
                child<QToolButton>(w, "BtnRechts")->click();
            else
                child<QRadioButton>(w, QStringLiteral("OptAnzeige") + s)->click();
        }
        // QTEST compares with the value of the named column in the current data row, so these
        // columns need no QFETCH.
        QTEST(child<YearCalendar>(w, "ctYear1")->DisplayType(), "typ");
        QTEST(child<YearCalendar>(w, "ctYear1")->StartMonth(), "startMonat");
        QTEST(w.hJahr, "jahr");
        // The window's year and the calendar's first year are kept separately and have to agree
        // after every kind of step.
        QTEST(child<YearCalendar>(w, "ctYear1")->StartYear(), "jahr");
    }

    void jahrVorlage()
    {
        Fixture f;
        KalJahr w(f.meier, QDate(2024, 3, 20));
        YearCalendar* c = child<YearCalendar>(w, "ctYear1");
        auto* vorlage = child<QCheckBox>(w, "Check1");
        // The box starts unticked, and the values that follow are the look that belongs to that
        // state.
        QVERIFY(!vorlage->isChecked());
        QCOMPARE(c->BackColor(), QColor(255, 255, 255));
        QCOMPARE(c->InsetDisplay(), true);
        QCOMPARE(c->BorderType(), 3);
        QCOMPARE(c->LevelDepth(), 2);
        QCOMPARE(c->TitleColor(), QColor(255, 255, 255));
        // The tick exchanges several properties together: background, inset, border, depth and
        // title colour.
        vorlage->click();
        QCOMPARE(c->BackColor(), QColor(192, 192, 192));
        QCOMPARE(c->InsetDisplay(), false);
        QCOMPARE(c->BorderType(), 2);
        QCOMPARE(c->LevelDepth(), 0);
        QCOMPARE(c->TitleColor(), QColor(0, 0, 128));
        // The second click shows that the change can be undone, checked by the background colour.
        vorlage->click();
        QCOMPARE(c->BackColor(), QColor(255, 255, 255));
    }

    // The printouts as the preview shows them and "Als PDF speichern..." writes them: one page of
    // real text with the employee, the month or months shown and what the days hold; the
    // proposed name is the document's, in one folder also when the employee's name has a slash.
    void druck_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("wer");
        QTest::addColumn<QString>("schritte");     // as in jahrAnzeige
        QTest::addColumn<QString>("knopf");        // BtnVorschau saves as PDF; BtnDrucken prints
        QTest::addColumn<QString>("pdfName");
        QTest::addColumn<QStringList>("texte");
        // Texts that must not be on the page, such as the holiday name that an absence covers.
        QTest::addColumn<QStringList>("fehlt");
        // The 06.03. prints Meier's leave with its note and not "Frauentag". "April" must be
        // missing because just the month shown is printed.
        QTest::newRow("month plan") << "KalMonat" << "Meier" << "" << "BtnVorschau"
                                    << "Monatsplan März 2024 Meier, Anna.pdf"
                                    << QStringList{"Meier, Anna", "März 2024", "Urlaub", "Ostsee", "Krank", "Karfreitag", "31"}
                                    << QStringList{"Frauentag", "April"};
        // An empty pdfName marks the row that prints directly, for which the checks of preview and
        // proposed name are skipped.
        QTest::newRow("month plan printed") << "KalMonat" << "Meier" << "" << "BtnDrucken" << ""
                                            << QStringList{"Meier, Anna", "Ostsee"} << QStringList{};
        // The year plan shows reasons by colour with a legend, so the note "Ostsee" has no place
        // on it.
        QTest::newRow("year plan") << "KalJahr" << "Meier" << "" << "BtnVorschau" << "Jahresplan 2024 Meier, Anna.pdf"
                                   << QStringList{"Meier, Anna", "2024", "Januar", "Dezember", "Urlaub", "Krank", "Feiertag",
                                                  "fett dargestellte Einträge sind nicht genehmigt"}
                                   << QStringList{"Ostsee"};
        // Only the six months shown, and a legend of only what they show.
        QTest::newRow("year plan from July") << "KalJahr" << "Meier" << "2>>>>>>" << "BtnVorschau"
                                             << "Jahresplan 2024 Meier, Anna.pdf"
                                             << QStringList{"Juli", "Dezember", "fett dargestellte"}
                                             << QStringList{"März", "Urlaub", "Krank", "Feiertag"};
        // The slash becomes a hyphen in the file name, since it would otherwise start a subfolder.
        // The page itself keeps the name as it is.
        QTest::newRow("slash in the name") << "KalMonat" << "Muster/Test" << "" << "BtnVorschau"
                                           << "Monatsplan März 2024 Muster-Test, Anna.pdf"
                                           << QStringList{"Muster/Test, Anna", "Karfreitag"} << QStringList{};
    }
    void druck()
    {
        QFETCH(QString, fenster);
        QFETCH(QString, wer);
        QFETCH(QString, schritte);
        QFETCH(QString, knopf);
        QFETCH(QString, pdfName);
        QFETCH(QStringList, texte);
        QFETCH(QStringList, fehlt);
        Fixture f;
        // A name other than Meier is added as a new employee without absences, so its plan holds
        // just the holidays.
        const int lfdnr = wer == u"Meier" ? f.meier : f.tdb.addEmployee(wer, QStringLiteral("Anna"));
        std::unique_ptr<zoform> w;
        if (fenster == u"KalMonat")
            w = std::make_unique<KalMonat>(lfdnr, QDate(2024, 3, 20));
        else
            w = std::make_unique<KalJahr>(lfdnr, QDate(2024, 3, 20));
        // The steps need the year plan's controls. The month plan's rows leave them empty, so the
        // loop does nothing there.
        for (QChar s : schritte) {
            if (s == u'>')
                child<QToolButton>(*w, "BtnRechts")->click();
            else
                child<QRadioButton>(*w, QStringLiteral("OptAnzeige") + s)->click();
        }
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath(QStringLiteral("plan.pdf"));
        // Both ways end in the same PDF path: printing is sent to a file, while the preview is
        // told to save and is given the answer for the file prompt.
        if (knopf == u"BtnDrucken") {
            f.dlg.printFile = pdf;
        } else {
            f.dlg.saveFiles << pdf;
            f.dlg.pdfWaehlen = true;
        }
        child<QPushButton>(*w, knopf)->click();
        QCOMPARE(f.dlg.messages.size(), 0);
        if (!pdfName.isEmpty()) {
            QCOMPARE(f.dlg.previews, 1);
            QCOMPARE(f.dlg.proposedFiles.size(), 1);
            QCOMPARE(QFileInfo(f.dlg.proposedFiles.first()).fileName(), pdfName);
            // No partly written file may be left beside the finished one.
            QVERIFY(!QFile::exists(pdf + QStringLiteral(".part")));
        }
        QCOMPARE(test::pdfPages(pdf), 1);
        const QString text = test::pdfText(pdf);
        // On failure the message carries the whole text of the PDF, which shows whether a word is
        // missing or merely split differently.
        for (const QString& t : texte)
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" not in:\n") + text));
        for (const QString& t : fehlt)
            QVERIFY2(!text.contains(t), qPrintable(t));
        // Another employee's name must not get into this employee's printout.
        QVERIFY(!text.contains(QStringLiteral("Schulz")));
    }

    // The real preview window offers "Als PDF speichern..." in its tool bar, and by Ctrl+S for
    // the keyboard, whose focus never reaches the tool bar.
    void vorschauFenster_data()
    {
        QTest::addColumn<bool>("tastatur");
        QTest::newRow("tool bar") << false;
        QTest::newRow("Ctrl+S") << true;
    }
    void vorschauFenster()
    {
        QFETCH(bool, tastatur);
        // Goes past the recorded preview to the real one in Dialoge. The other prompts stay
        // scripted, so the file name still comes from saveFiles.
        struct EchteVorschau : ScriptedDialoge {
            void preview(QWidget* parent, QPrinter& printer, const PreviewPages& pages, const QString& pdfName) override
            {
                Dialoge::preview(parent, printer, pages, pdfName);
            }
        };
        Fixture f;
        EchteVorschau dlg;
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath(QStringLiteral("plan.pdf"));
        dlg.saveFiles << pdf;
        KalJahr w(f.meier, QDate(2024, 3, 20));
        w.show();
        QString text;
        // Must be queued before the button is clicked, because the click does not return while the
        // modal preview is open. The preview's own event loop then runs this block. The captured
        // locals are still alive, as the function is waiting in that click.
        QTimer::singleShot(0, this, [&] {
            auto* vorschau = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
            QVERIFY(vorschau);
            auto* aktion = vorschau->findChild<QAction*>(QStringLiteral("actPdf"));
            QVERIFY(aktion);
            text = aktion->text();
            if (tastatur) {
                // A key sequence reaches the shortcut only in the active window, so it is
                // activated and waited for first.
                vorschau->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(vorschau));
                QTest::keySequence(vorschau, QKeySequence::Save);
            } else {
                aktion->trigger();
            }
            // Closes the preview, which lets the click on "BtnVorschau" return.
            vorschau->reject();
        });
        child<QPushButton>(w, "BtnVorschau")->click();
        QCOMPARE(text, QStringLiteral("Als PDF speichern..."));
        // One prompt and no more: the shortcut or the action must have started the saving exactly
        // once.
        QCOMPARE(dlg.prompts, QStringList{QStringLiteral("Als PDF speichern")});
        QCOMPARE(test::pdfPages(pdf), 1);
        QVERIFY(test::pdfText(pdf).contains(QStringLiteral("Meier, Anna")));
    }

    // Summary: list rows and chart per year; the shared chart table is only read.
    // The summary carries the grip: dragging it resizes the window.
    // What a screen reader announces: every control of the three windows that a user meets has
    // a name, the picture-only arrows, the layout choice and the chart too.
    void namenFuerScreenreader_data()
    {
        QTest::addColumn<QString>("fenster");
        QTest::newRow("month plan") << "KalMonat";
        QTest::newRow("year plan") << "KalJahr";
        QTest::newRow("summary") << "KalSum";
    }
    void namenFuerScreenreader()
    {
        QFETCH(QString, fenster);
        Fixture f;
        std::unique_ptr<QWidget> w;
        if (fenster == u"KalMonat")
            w = std::make_unique<KalMonat>(f.meier, QDate(2024, 3, 20));
        else if (fenster == u"KalJahr")
            w = std::make_unique<KalJahr>(f.meier, QDate(2024, 3, 20));
        else
            w = std::make_unique<KalSum>(f.meier, QDate(2024, 3, 20));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QStringList namenlos;
        // findChildren() also goes into nested widgets, so controls inside group boxes are reached
        // as well.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Picks out the kinds of widget a user operates or reads. Plain containers and labels
            // are left out, as they need no name of their own.
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QAbstractSpinBox*>(c)
                || qobject_cast<QAbstractItemView*>(c) || qobject_cast<QGroupBox*>(c)
                || qobject_cast<QGraphicsView*>(c) || qobject_cast<CalendarWidget*>(c);
            // A list's header is read as the column headers of the list.
            if (!control || qobject_cast<QHeaderView*>(c) || !c->isVisibleTo(w.get()))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            // A widget without an accessible interface counts as nameless too. Object name and
            // class go into the list, so that a control with an empty object name can still be
            // identified.
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                namenlos << c->objectName() + QLatin1Char(' ') + QString::fromLatin1(c->metaObject()->className());
        }
        // The names are collected first and checked once, so one run reports every missing name.
        QVERIFY2(namenlos.isEmpty(), qPrintable(namenlos.join(QStringLiteral(", "))));
    }

    void summeGriff()
    {
        Fixture f;
        KalSum w(f.meier, QDate(2024, 3, 20));
        const QSize vorher = w.size();
        QString why;
        // An invalid size means that the drag could not be carried out, and why then holds the
        // reason for the message.
        const QSize nachher = test::dragGrip(&w, 50, 30, &why);
        QVERIFY2(nachher.isValid(), qPrintable(why));
        // Both directions have to grow. The exact 50 and 30 are not demanded.
        QVERIFY(nachher.width() > vorher.width() && nachher.height() > vorher.height());
    }

    void summe()
    {
        Fixture f;
        // The 16.03.2024 is a Saturday. With the fixture's 06.03. these four days make five leave
        // days in March, so weekends count in the sum.
        for (int i = 0; i < 4; ++i)     // 16.03. to 19.03.2024, weekend included, not approved
            f.day(f.meier, QDate(2024, 3, 16 + i), QStringLiteral("Urlaub"), Rot, false);
        f.day(f.meier, QDate(2024, 4, 2), QStringLiteral("Krank"), Blau, true);
        store::Anspruch ans(f.tdb.db());
        // One row object is filled again for each claim, and just the employee number carries over
        // from one to the next.
        store::AnspruchRow a;
        a.LfdNr = f.meier;
        a.Jahr = 2024;
        a.Grund = QStringLiteral("Urlaub");
        a.Anzahl = 30;
        ans.add(a);
        a.Jahr = 2024;
        a.Grund = QStringLiteral("Schulung");
        a.Anzahl = 3;
        ans.add(a);
        a.Jahr = 2025;
        a.Grund = QStringLiteral("Urlaub");
        a.Anzahl = 28;
        ans.add(a);
        // The stored look of the chart. Its title is found again in the chart below, and the last
        // line of the test checks that the stored bytes are the same after the window has worked
        // with them.
        const QByteArray look = R"({"typ":"balken","titel":"Abwesenheit"})";
        store::Graphen(f.tdb.db()).setOleGraph(look);

        KalSum w(f.meier, QDate(2024, 3, 20));
        QCOMPARE(w.windowTitle(), QStringLiteral("Summendarstelung eines Mitarbeiters"));
        // At the opening size every column, the totals included, shows its whole header.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        {
            QHeaderView* kopf = child<MultiColumnList>(w, "ctList1")->header();
            const int sichtbar = child<MultiColumnList>(w, "ctList1")->viewport()->width();
            for (int c = 0; c < kopf->count(); ++c) {
                const QString titel = child<MultiColumnList>(w, "ctList1")->model()->headerData(c, Qt::Horizontal).toString();
                // A section narrower than its title would cut the text off. The title's width is
                // measured in the header's own font.
                QVERIFY2(kopf->sectionSize(c) >= kopf->fontMetrics().horizontalAdvance(titel), qPrintable(titel));
                // The right edge of the column must lie inside the visible part, otherwise the
                // user would have to scroll to the totals.
                QVERIFY2(kopf->sectionViewportPosition(c) + kopf->sectionSize(c) <= sichtbar, qPrintable(titel));
            }
        }
        QCOMPARE(child<QSpinBox>(w, "Jahr")->value(), 2024);
        MultiColumnList* l = child<MultiColumnList>(w, "ctList1");
        // An entry holds the reason, twelve months, total, approved days, claim and remainder.
        // Leave is 5 in March, total 5, approved 0, claim 30, remainder 30 - 5 = 25. "Krank" is 1
        // + 1 = 2 with no claim, so its remainder stays empty. "Schulung" has a claim but no days
        // and is listed all the same.
        QStringList texte;
        for (int i = 0; i < l->ListCount(); ++i) {
            texte << l->ListText(i);
            QCOMPARE(l->entryFontBold(i), 2);
        }
        // In the order first met, as in the chart.
        QCOMPARE(texte, (QStringList{"Urlaub; 0; 0; 5; 0; 0; 0; 0; 0; 0; 0; 0; 0;  5;  0; 30;   25",
                                     "Krank; 0; 0; 1; 1; 0; 0; 0; 0; 0; 0; 0; 0;  2;  2;  0;",
                                     "Schulung; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  0;  0;  3;    3"}));
        QCOMPARE(l->selectedIndex(), 0);
        // The first value counts days not approved and the second approved ones. The two add up to
        // the total in the list: 5 + 0 for leave and 0 + 2 for illness.
        QCOMPARE(chartRows(w), (QStringList{"nicht genehmigt|genehmigt", "Urlaub|5|0", "Krank|0|2", "Schulung|0|0"}));
        QChart* chart = child<QChartView>(w, "Ole1")->chart();
        QCOMPARE(chart->title(), QStringLiteral("Abwesenheit"));
        auto* reihe = qobject_cast<QAbstractBarSeries*>(chart->series().value(0));
        QVERIFY(reihe);
        // The bar's height is compared as a number too, independent of the text form used in
        // chartRows().
        QCOMPARE(reihe->barSets().value(0)->at(0), 5.0);

        // In 2025 there is one approved leave day in January, so the remainder is 28 - 1 = 27. The
        // reasons found only in 2024 have to leave the list.
        child<QSpinBox>(w, "Jahr")->setValue(2025);
        QCOMPARE(l->ListCount(), 1);
        QCOMPARE(l->ListText(0), QStringLiteral("Urlaub; 1; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  1;  1; 28;   27"));
        // A year with neither days nor claims empties the list, while the chart keeps its two bar
        // sets without a reason on the axis.
        child<QSpinBox>(w, "Jahr")->setValue(2023);
        QCOMPARE(l->ListCount(), 0);
        QCOMPARE(chartRows(w), QStringList{"nicht genehmigt|genehmigt"});
        QCOMPARE(store::Graphen(f.tdb.db()).oleGraph(), look);
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The include after it
// is required because the class with Q_OBJECT is declared in a .cpp file, so its meta-object code
// has to be compiled in here.
QTEST_MAIN(TestKalPlaene)
#include "test_kalplaene.moc"
