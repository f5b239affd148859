// Group membership: one employee to many groups (Mit2Grp) and one group to many employees
// (Grp2Mit), with the employee card.
#include "forms/stammdaten/grp2mit.h"
#include "forms/stammdaten/mit2grp.h"
#include "store/mitgrp.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/testdb.h"
#include "widgets/showmitarb.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::TestDb;

namespace {

// The entries of one of the window's two lists, top to bottom.
QStringList itemTexts(const QWidget& w, const char* list)
{
    QStringList out;
    const QListWidget* l = child<QListWidget>(w, list);
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}
// Reads the memberships back from the store, not from a window, so it shows what was really saved.
// Names keep their stored spelling, and sorting makes the comparison independent of the store's
// order.
QStringList mitgliedschaften(TestDb& tdb, int lfdnr)
{
    QStringList g;
    for (const auto& m : store::MitGrp(tdb.db()).forEmployee(lfdnr))
        g << m.Gruppe;
    g.sort();
    return g;
}

// Makes the first entry with exactly this text current. Where two entries read the same, as with
// the two "Meier Hans", the caller has to tell them apart by their data.
void waehle(QListWidget* liste, const QString& text)
{
    const auto items = liste->findItems(text, Qt::MatchExactly);
    // Guards items.first() against an empty result. On failure the macro returns from this helper
    // only; the calling test goes on.
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    liste->setCurrentItem(items.first());
}
} // namespace

// Qt Test runs each private slot as a test, and each one builds its own TestDb and windows, so no
// state passes between them through members.
class TestMit2Grp : public QObject {
    Q_OBJECT
private slots:
    // Not a test itself: Qt Test pairs it with mit2grp by the _data suffix and runs mit2grp once
    // per row.
    void mit2grp_data();
    void mit2grp();
    void grp2mit();
    void noEmployee();
};

// Groups Einkauf, Technik, Vertrieb.
void TestMit2Grp::mit2grp_data()
{
    // Column names and types must match the QFETCH lines in mit2grp.
    QTest::addColumn<QStringList>("vorher");
    QTest::addColumn<QString>("aktion");   // "ok", "< Vertrieb then ok", "< Vertrieb then cancel", ">> then ok", "> Technik then ok"
    QTest::addColumn<QStringList>("selektiert");   // shown at opening
    QTest::addColumn<QStringList>("nachher");
    // Group names match regardless of case: the list shows the group's own spelling, while Ok
    // leaves the stored "vertrieb" as it is.
    QTest::newRow("ok without change, stored as vertrieb")
        << QStringList{"vertrieb"} << "ok" << QStringList{"Vertrieb"} << QStringList{"vertrieb"};
    // "Alt" is never created as a group, so it appears in neither list, and Ok drops its
    // membership.
    QTest::newRow("membership of a deleted group removed")
        << QStringList{"Alt", "vertrieb"} << "ok" << QStringList{"Vertrieb"} << QStringList{"vertrieb"};
    QTest::newRow("one group moved back")
        << QStringList{"Einkauf", "Vertrieb"} << "< Vertrieb then ok" << QStringList{"Einkauf", "Vertrieb"}
        << QStringList{"Einkauf"};
    QTest::newRow("moved back, then Abbrechen")
        << QStringList{"Einkauf", "Vertrieb"} << "< Vertrieb then cancel" << QStringList{"Einkauf", "Vertrieb"}
        << QStringList{"Einkauf", "Vertrieb"};
    QTest::newRow(">> then ok") << QStringList{} << ">> then ok" << QStringList{}
                                << QStringList{"Einkauf", "Technik", "Vertrieb"};
    QTest::newRow("double click moves") << QStringList{} << "double Technik then ok" << QStringList{}
                                        << QStringList{"Technik"};
    QTest::newRow("nothing highlighted") << QStringList{} << "> nothing then ok" << QStringList{} << QStringList{};
    QTest::newRow("only the focus frame") << QStringList{} << "> focus frame then ok" << QStringList{} << QStringList{};
}

void TestMit2Grp::mit2grp()
{
    QFETCH(QStringList, vorher);
    QFETCH(QString, aktion);
    QFETCH(QStringList, selektiert);
    QFETCH(QStringList, nachher);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    // Added in reverse order, so the alphabetical lists expected below cannot come from insertion
    // order.
    for (const char* g : {"Vertrieb", "Technik", "Einkauf"})
        tdb.addGroup(g);
    const int nr = tdb.addEmployee("Müller", "Hans");
    // The number is not kept; the test relies on this employee getting nr + 1.
    tdb.addEmployee("Schulz");
    for (const auto& g : vorher)
        store::MitGrp(tdb.db()).add(nr, g);
    store::MitGrp(tdb.db()).add(nr + 1, "Vertrieb");

    Mit2Grp w(nr);
    QCOMPARE(child<ShowMitarb>(w, "card")->nameField()->text(), QStringLiteral("Müller, Hans  (HM)"));
    QCOMPARE(itemTexts(w, "chosen"), selektiert);
    // Derived from selektiert rather than vorher because removeAll is case-sensitive: "vertrieb"
    // would not remove "Vertrieb". With "Alt" and "vertrieb" stored, Einkauf and Technik remain.
    QStringList verfuegbar{"Einkauf", "Technik", "Vertrieb"};
    for (const auto& s : selektiert)
        verfuegbar.removeAll(s);
    QCOMPARE(itemTexts(w, "available"), verfuegbar);

    if (aktion.startsWith("< Vertrieb")) {
        waehle(child<QListWidget>(w, "chosen"), "Vertrieb");
        child<QPushButton>(w, "BtnZurueck")->click();
        // Both rows that come here start with Einkauf and Vertrieb chosen, so only Technik was
        // available before the move.
        QCOMPARE(itemTexts(w, "available"), QStringList({"Technik", "Vertrieb"}));   // in its alphabetical place
    } else if (aktion.startsWith(">>")) {
        child<QPushButton>(w, "BtnAlleHin")->click();
    } else if (aktion.startsWith("double")) {
        // The signal is emitted directly instead of simulating mouse events. Technik must still be
        // available here, as first() needs a match.
        const auto items = child<QListWidget>(w, "available")->findItems("Technik", Qt::MatchExactly);
        emit child<QListWidget>(w, "available")->itemDoubleClicked(items.first());
    } else if (aktion.startsWith("> nothing")) {
        child<QListWidget>(w, "available")->setCurrentItem(nullptr);
        child<QPushButton>(w, "BtnHin")->click();
    } else if (aktion.startsWith("> focus frame")) {
        // What a list does when it gets the focus: a current entry, none highlighted.
        child<QListWidget>(w, "available")->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        // The button has to go by the highlighted entries. If it took the current one, row 0 would
        // move and Einkauf would be stored, where the row expects nothing.
        child<QPushButton>(w, "BtnHin")->click();
    }
    // An action that doesn't end in "cancel" is confirmed with Ok.
    if (aktion.endsWith("cancel"))
        child<QPushButton>(w, "BtnAbbrechen")->click();
    else
        child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(mitgliedschaften(tdb, nr), nachher);
    QCOMPARE(mitgliedschaften(tdb, nr + 1), QStringList{"Vertrieb"});   // another employee untouched
}

void TestMit2Grp::grp2mit()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    tdb.addGroup("Vertrieb");
    tdb.addGroup("Einkauf");
    const int meier1 = tdb.addEmployee("Meier", "Hans");
    const int meier2 = tdb.addEmployee("Meier", "Hans");   // same name, another employee
    const int adler = tdb.addEmployee("Adler", "Eva");
    store::MitGrp(tdb.db()).add(meier1, "vertrieb");
    store::MitGrp(tdb.db()).add(adler, "Einkauf");

    // Without an argument the window picks its own group: Einkauf, although Vertrieb was added
    // first.
    Grp2Mit w;
    QCOMPARE(w.hGruppe, QStringLiteral("Einkauf"));   // the first group in name order
    QCOMPARE(itemTexts(w, "chosen"), QStringList{"Adler Eva"});
    // Both namesakes must be listed, so the text alone cannot identify an employee.
    QCOMPARE(itemTexts(w, "available"), QStringList({"Meier Hans", "Meier Hans"}));

    // Another working group refills both lists; moves not yet saved are asked about.
    child<QPushButton>(w, "BtnAlleZurueck")->click();
    // Must be set before the group changes, because the question comes up during the selection
    // itself.
    dlg.answers = {MsgAnswer::No};
    waehle(child<QListWidget>(w, "groups"), "Vertrieb");
    QCOMPARE(dlg.messages.size(), 1);
    QCOMPARE(mitgliedschaften(tdb, adler), QStringList{"Einkauf"});   // "Nein" saved nothing
    QCOMPARE(w.hGruppe, QStringLiteral("Vertrieb"));
    QCOMPARE(itemTexts(w, "chosen"), QStringList{"Meier Hans"});
    // Qt::UserRole carries the employee number; the membership stored as "vertrieb" counts for
    // Vertrieb.
    QCOMPARE(child<QListWidget>(w, "chosen")->item(0)->data(Qt::UserRole).toInt(), meier1);

    // The second Meier is tied to his own number.
    child<QListWidget>(w, "available")->setCurrentRow(child<QListWidget>(w, "available")->count() - 1);
    // Adler and the second Meier are available for Vertrieb, so the last row is meier2.
    QCOMPARE(child<QListWidget>(w, "available")->currentItem()->data(Qt::UserRole).toInt(), meier2);
    child<QPushButton>(w, "BtnHin")->click();
    waehle(child<QListWidget>(w, "chosen"), "Meier Hans");
    child<QListWidget>(w, "chosen")->setCurrentRow(0);
    // Both Meiers are chosen now and their order is not assumed: whichever stands in row 0 is
    // moved back, and his number is noted before the click.
    const int zurueck = child<QListWidget>(w, "chosen")->currentItem()->data(Qt::UserRole).toInt();
    child<QPushButton>(w, "BtnZurueck")->click();
    child<QPushButton>(w, "BtnOK")->click();
    const int bleibt = zurueck == meier1 ? meier2 : meier1;
    // Only the count is compared, since the stored spelling may depend on which Meier stays.
    QCOMPARE(mitgliedschaften(tdb, bleibt).size(), 1);
    QCOMPARE(mitgliedschaften(tdb, zurueck), QStringList{});
    QCOMPARE(mitgliedschaften(tdb, adler), QStringList{"Einkauf"});

    // "Ja" when changing the group saves the moves of the previous one.
    Grp2Mit w2(QStringLiteral("vertrieb"));
    // The window takes over the group's own spelling, not that of the argument.
    QCOMPARE(w2.hGruppe, QStringLiteral("Vertrieb"));
    child<QPushButton>(w2, "BtnAlleHin")->click();
    dlg.answers = {MsgAnswer::Yes};
    waehle(child<QListWidget>(w2, "groups"), "Einkauf");
    // Cancelling now concerns Einkauf only; what "Ja" saved for Vertrieb must survive it.
    child<QPushButton>(w2, "BtnAbbrechen")->click();
    // All three employees: both Meiers and Adler.
    QCOMPARE(store::MitGrp(tdb.db()).forGroup("Vertrieb").size(), 3);
}

// Opened for no employee (the planner stands on none): a blank card, and Ok writes nothing.
void TestMit2Grp::noEmployee()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    tdb.addGroup("Vertrieb");
    tdb.addGroup("Einkauf");
    Mit2Grp w(0);
    // Only the fixed punctuation of the card's name format is left.
    QCOMPARE(child<ShowMitarb>(w, "card")->nameField()->text(), QStringLiteral(",   ()"));
    // Pressed first so that Ok is tried after a request to move groups, not on an untouched
    // window.
    child<QPushButton>(w, "BtnAlleHin")->click();
    child<QPushButton>(w, "BtnOK")->click();
    // Counts the memberships of all employees, so an entry stored under number 0 would show up
    // too.
    QCOMPARE(store::MitGrp(tdb.db()).all().size(), 0);
}

// Supplies main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMit2Grp)
#include "test_mit2grp.moc"
