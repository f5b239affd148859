// The preview window on a small database: the quick choices and the day count, the name field,
// the filter button, and what "OK", "Abbrechen" and Esc keep.
#include "domain/programstate.h"
#include "forms/ausgabe/vorschau.h"
#include "store/mitarb.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "support/testdb.h"
#include "support/windowchecks.h"
#include "widgets/multicolumnlist.h"
#include "widgets/quickchoice.h"

#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::ScriptedFenster;
using kavendro::test::TestDb;

namespace {

// The three counts as the legend shows them: birthdays, not approved, approved.
QStringList shownCounts(const QWidget& w)
{
    QStringList out;
    for (const char* name : {"lblGeburtstag", "lblNichtGenehmigt", "lblGenehmigt"})
        out << child<QLabel>(w, name)->text();
    return out;
}

// Passed to the windows as their "today", so the expected dates do not move with the real
// calendar.
const QDate kHeute(2024, 3, 1);

// The filter dialog as the user sets it to the department Lager.
class FilterFenster : public ScriptedFenster {
public:
    // Stands in for the dialog: it notes the call, changes the department in the shared state and
    // answers true, as if the user had confirmed. The window then has to pick the department up
    // from state().
    bool MitFilt(QWidget*) override
    {
        opened << QStringLiteral("MitFilt");
        state().m_abteilung = QStringLiteral("Lager");
        return true;
    }
};

// Meier (Verwaltung, born 05.03.1980, absent 01.03 and 10.03, the second not approved) and
// Schulz (Lager, absent 02.03).
struct Fixture {
    TestDb tdb{test::DbKind::SQLite, true};
    ScriptedDialoge dlg;
    FilterFenster fen;

    Fixture()
    {
        // These values are shared by the whole run, so they are put back before a window reads
        // them. The 3 days and the "0" are also what closing() expects to find again after
        // "Abbrechen".
        state().m_abteilung.clear();
        state().m_gruppe.clear();
        state().m_deaktiv.clear();
        state().m_tagevorschau = 3;
        state().m_showvorschau = QStringLiteral("0");
        const int meier = tdb.addEmployee(QStringLiteral("Meier"), QStringLiteral("Anna"), QStringLiteral("Verwaltung"));
        const int schulz = tdb.addEmployee(QStringLiteral("Schulz"), QStringLiteral("Bernd"), QStringLiteral("Lager"));
        store::Mitarb m(tdb.db());
        auto a = *m.get(meier);
        // The birthday falls on day five of the preview, outside the 3 days at opening and inside
        // a week. It comes back yearly, which the 999 day row relies on.
        a.GebDatum = QDate(1980, 3, 5);
        m.update(a);
        // Without further arguments the day counts as approved Urlaub, as the expected entries and
        // counts show. Only the entry on 10.03. is passed as not approved.
        tdb.addDay(meier, kHeute);
        tdb.addDay(meier, QDate(2024, 3, 10), QStringLiteral("Urlaub"), false);
        tdb.addDay(schulz, QDate(2024, 3, 2), QStringLiteral("Krank"));
    }
    // The department is emptied again because the filter sets it to Lager; left in place it would
    // carry over into whatever reads the state next.
    ~Fixture() { state().m_abteilung.clear(); }
};

// Matches the text anywhere in the row, so part may come from any column.
int entryCount(const MultiColumnList* l, const QString& part)
{
    int n = 0;
    for (int i = 0; i < l->ListCount(); ++i)
        n += l->ListText(i).contains(part) ? 1 : 0;
    return n;
}

// Shortens the rows to what the tests compare: field 0, the date, then fields 5 and 6 with the
// semicolon between them kept, as in "01.03.2024 Meier,A.;Urlaub". A change in the column order of
// the list has to be followed here.
QStringList names(const MultiColumnList* l)
{
    QStringList out;
    for (int i = 0; i < l->ListCount(); ++i)
        out << l->ListText(i).section(u';', 0, 0) + u' ' + l->ListText(i).section(u';', 5, 6);
    return out;
}

} // namespace

class TestVorschauFenster : public QObject {
    Q_OBJECT
private slots:
    void dayCount_data();
    void dayCount();
    void nameAndFilter();
    void grip();
    void columnsReadable();
    void columnsFollowTheDays();
    void closing_data();
    void closing();
};

// A row either types a value, with item at -1, or clicks item number item in quick list number
// list, where typed is ignored. Today counts as the first day, so 1 means 01.03. alone.
void TestVorschauFenster::dayCount_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("item");      // -1: the value typed into the field
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("tage");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("counts");

    const QString m1 = "01.03.2024 Meier,A.;Urlaub", s2 = "02.03.2024 Schulz,B.;Krank",
                  g5 = "05.03.2024 Meier,A.;Geburtstag", m10 = "10.03.2024 Meier,A.;Urlaub",
                  g25 = "05.03.2025 Meier,A.;Geburtstag", g26 = "05.03.2026 Meier,A.;Geburtstag";
    QTest::newRow("typed 1: today only") << 0 << -1 << 1 << 1 << QStringList{m1}
                                         << QStringList{"     0", "     0", "     1"};
    // Seven days run from 01.03. to 07.03.: the birthday on 05.03. is in, the day not approved on
    // 10.03. is out, which gives the counts 1, 0 and 2.
    QTest::newRow("nächste Woche") << 0 << 0 << 0 << 7 << QStringList{m1, s2, g5}
                                   << QStringList{"     1", "     0", "     2"};
    QTest::newRow("nächste Monat") << 0 << 1 << 0 << 31 << QStringList{m1, s2, g5, m10}
                                   << QStringList{"     1", "     1", "     2"};
    // 365 days end on 28.02.2025, a few days before the next birthday, so the list is the same as
    // for a month.
    QTest::newRow("nächstes Jahr") << 0 << 2 << 0 << 365 << QStringList{m1, s2, g5, m10}
                                   << QStringList{"     1", "     1", "     2"};
    // 999 days end on 24.11.2026 and take in the birthdays of 2024, 2025 and 2026. The absences
    // stay the same, so only the first count rises, to 3.
    QTest::newRow("Alle: 999 days") << 1 << 0 << 0 << 999 << QStringList{m1, s2, g5, m10, g25, g26}
                                    << QStringList{"     3", "     1", "     2"};
}

void TestVorschauFenster::dayCount()
{
    QFETCH(int, list);
    QFETCH(int, item);
    QFETCH(int, typed);
    QFETCH(int, tage);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, counts);
    Fixture fx;
    Vorschau w(nullptr, kHeute);
    QCOMPARE(child<QSpinBox>(w, "txtTage")->value(), 3);
    // Checks the start first: the stored 3 days cover 01.03. to 03.03. The later comparison then
    // proves a rebuild, as none of the rows expects this same list.
    QCOMPARE(names(child<MultiColumnList>(w, "ctList1")), (QStringList{"01.03.2024 Meier,A.;Urlaub", "02.03.2024 Schulz,B.;Krank"}));

    if (item < 0) {
        child<QSpinBox>(w, "txtTage")->setValue(typed);
    } else {
        child<QuickChoice>(w, "ctQuick")->setCurrentList(list);
        QToolButton* b = child<QuickChoice>(w, "ctQuick")->itemButton(list, item);
        QVERIFY(b);
        b->click();
    }
    QCOMPARE(child<QSpinBox>(w, "txtTage")->value(), tage);
    // The field and the member must agree whichever way the number came in, by typing or by quick
    // choice.
    QCOMPARE(w.hTage, tage);
    QCOMPARE(names(child<MultiColumnList>(w, "ctList1")), entries);
    QCOMPARE(shownCounts(w), counts);
    // After the rebuild the first row is selected again.
    QCOMPARE(child<MultiColumnList>(w, "ctList1")->selectedIndex(), 0);
    // The quick choice counts as entered: "OK" keeps it.
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(state().m_tagevorschau, tage);
}

void TestVorschauFenster::nameAndFilter()
{
    Fixture fx;
    Vorschau w(nullptr, kHeute);
    // A week brings in the birthday on 05.03., without which the different effect of name and
    // department on birthdays could not be seen.
    child<QSpinBox>(w, "txtTage")->setValue(7);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Enter in the name field rebuilds and leaves the window open; birthdays stay.
    child<QLineEdit>(w, "txtNachname")->setFocus();
    QTest::keyClicks(child<QLineEdit>(w, "txtNachname"), QStringLiteral("schu"));
    // Return in a dialog can also trigger a default button, which would close the window; here it
    // must do no more than apply the name.
    QTest::keyClick(child<QLineEdit>(w, "txtNachname"), Qt::Key_Return);
    QVERIFY(w.isVisible());
    // The lower case "schu" finds Schulz. Meier's absence on 01.03. goes, while his birthday stays
    // although the name does not match.
    QCOMPARE(names(child<MultiColumnList>(w, "ctList1")), (QStringList{"02.03.2024 Schulz,B.;Krank", "05.03.2024 Meier,A.;Geburtstag"}));

    // The filter: the dialog's choice holds for the planner too and rebuilds here.
    child<QLineEdit>(w, "txtNachname")->clear();
    // The name field is emptied first, so the list below is the work of the department alone.
    child<QToolButton>(w, "BtnMitFilt")->click();
    QCOMPARE(fx.fen.opened, QStringList{"MitFilt"});
    QCOMPARE(state().m_abteilung, QStringLiteral("Lager"));
    // Unlike the name, the department also removes birthdays: Meier belongs to Verwaltung, so both
    // his absence and his birthday are gone.
    QCOMPARE(names(child<MultiColumnList>(w, "ctList1")), QStringList{"02.03.2024 Schulz,B.;Krank"});
    QCOMPARE(shownCounts(w), (QStringList{"     0", "     0", "     1"}));
    // Screen readers hear the counts, described by their legend.
    const QList<QPair<const char*, QString>> zahlen = {
        {"lblGeburtstag", "0"}, {"lblNichtGenehmigt", "0"}, {"lblGenehmigt", "1"}};
    const QStringList legende{"Geburtstag", "nicht genehmigt", "genehmigt"};
    for (int i = 0; i < 3; ++i) {
        // The accessible name is the bare number, "1" where the label shows it padded with spaces.
        // Name and description are kept apart so that the number is read with its meaning.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.findChild<QLabel*>(zahlen[i].first));
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), zahlen[i].second);
        QCOMPARE(a->text(QAccessible::Description), legende[i]);
    }
}

// The grip in the corner is on top of the window's contents and resizes the window.
void TestVorschauFenster::grip()
{
    Fixture fx;
    Vorschau w(nullptr, kHeute);
    QString why;
    const QSize vorher(772, 480);
    // A fixed starting size gives the drag something to be measured against.
    w.resize(vorher);
    const QSize nachher = test::dragGrip(&w, 60, 40, &why);
    // An invalid size means that the drag itself did not work, and why then holds the reason for
    // the test output.
    QVERIFY2(nachher.isValid(), qPrintable(why));
    // The window has to grow both ways, but not by exactly 60 and 40.
    QVERIFY2(nachher.width() > vorher.width() && nachher.height() > vorher.height(),
             qPrintable(QStringLiteral("%1x%2").arg(nachher.width()).arg(nachher.height())));
}

// Where nothing maximises the window, it opens showing every column with its whole header and
// its whole entries, without sideways scrolling.
void TestVorschauFenster::columnsReadable()
{
    Fixture fx;
    const int lang = fx.tdb.addEmployee(QStringLiteral("Schwarzenberger"), QStringLiteral("Maximiliane"),
                                        QStringLiteral("Qualitätssicherung"));
    // Dated today, so the long entry is already within the 3 days at opening and counts towards
    // the first column widths.
    fx.tdb.addDay(lang, kHeute, QStringLiteral("Berufsschule"));
    Vorschau w(nullptr, kHeute);
    // Set after construction and before show(), so that a maximised state chosen by the window
    // does not hide columns that are too narrow.
    w.setWindowState(Qt::WindowNoState);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* l = child<MultiColumnList>(w, "ctList1");
    // Expects the long entry beside the two of the fixture; with fewer rows the width check would
    // prove little.
    QVERIFY(l->ListCount() > 2);
    QCOMPARE(test::cutInList(l), QString());
}

// Longer entries that a larger day count brings in show whole as well.
void TestVorschauFenster::columnsFollowTheDays()
{
    Fixture fx;
    const int lang = fx.tdb.addEmployee(QStringLiteral("Schwarzenberger"), QStringLiteral("Maximiliane"),
                                        QStringLiteral("Qualitätssicherung"));
    // 21.03. lies outside the 3 days at opening but inside the 31 set below, so the columns are
    // first laid out without this entry and must widen afterwards.
    fx.tdb.addDay(lang, kHeute.addDays(20), QStringLiteral("Berufsschule"));
    Vorschau w(nullptr, kHeute);
    w.setWindowState(Qt::WindowNoState);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QSpinBox>(w, "txtTage")->setValue(31);
    auto* l = child<MultiColumnList>(w, "ctList1");
    // Makes sure the long entry has really arrived, since the check below would also pass on a
    // list without it.
    QVERIFY(entryCount(l, QStringLiteral("Schwarzenberger")) == 1);
    QCOMPARE(test::cutInList(l), QString());
}

void TestVorschauFenster::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("tage");
    QTest::addColumn<QString>("show");
    // closing() enters 12 days and ticks the box in all three cases. The columns give what state()
    // must hold afterwards: the new values after "OK", the fixture's 3 and "0" otherwise.
    QTest::newRow("OK keeps day count and start box") << "ok" << 12 << "1";
    QTest::newRow("Abbrechen keeps nothing") << "cancel" << 3 << "0";
    QTest::newRow("Esc in the list is Abbrechen") << "esc" << 3 << "0";
}

void TestVorschauFenster::closing()
{
    QFETCH(QString, how);
    QFETCH(int, tage);
    QFETCH(QString, show);
    Fixture fx;
    Vorschau w(nullptr, kHeute);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!child<QCheckBox>(w, "chkShow")->isChecked());
    child<QSpinBox>(w, "txtTage")->setValue(12);
    child<QCheckBox>(w, "chkShow")->setChecked(true);
    if (how == u"ok") {
        child<QPushButton>(w, "BtnOK")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
    } else if (how == u"cancel") {
        child<QPushButton>(w, "BtnAbbrechen")->click();
    } else {
        // Focus goes to the list so that Esc arrives there first; the list must not swallow the
        // key, or the window would stay open.
        child<MultiColumnList>(w, "ctList1")->setFocus();
        QTest::keyClick(child<MultiColumnList>(w, "ctList1"), Qt::Key_Escape);
    }
    QVERIFY(!w.isVisible());
    // Compared after closing, because the entries may reach the shared state with "OK" but not by
    // the other two ways out.
    QCOMPARE(state().m_tagevorschau, tage);
    QCOMPARE(state().m_showvorschau, show);
}

QTEST_MAIN(TestVorschauFenster)
#include "test_vorschau.moc"
