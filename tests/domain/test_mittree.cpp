/*
 * Checks the employee tree in its three views (flat, by department, by group) and the search for
 * an employee. A fixed staff of four with their group memberships goes through the tree builders,
 * and the nodes are turned into short strings that can be compared with the expected lists. A
 * second test fills a real database of each kind and demands that the tree read from it equals
 * what the builders make of the same rows. Node keys and the text for a failed search are checked
 * on their own.
 */
#include "domain/mitsuch.h"
#include "domain/mittree.h"
#include "store/mitarb.h"
#include "store/planerqueries.h"
#include "store/values.h"
#include "support/testdb.h"

#include <QTest>

using namespace kavendro;
using store::MitarbRow;
using store::MitGrpRow;

namespace {

// Phone and personnel number are derived from nr, so expected texts can be worked out by hand:
// employee 4 has the phone 104, the personnel number P4 and the key 4.
MitarbRow mit(int nr, const QString& lastName, const QString& firstName, const QString& abt, const QString& kuerzel,
              bool departed = false)
{
    MitarbRow m;
    m.id = nr;
    m.LfdNr = nr;
    m.Nachname = lastName;
    m.Vorname = firstName;
    m.Abteilung = abt;
    m.Kuerzel = kuerzel;
    m.Tel = QStringLiteral("%1").arg(100 + nr);
    m.PersonalNr = QStringLiteral("P%1").arg(nr);
    m.deAktiv = departed;
    return m;
}

// The employees in last-name order, as the store delivers them.
QList<MitarbRow> staff()
{
    // The order counts: the expected nodes follow it, and the search returns the first match in
    // it. Employee 2 has no department and employee 3 has departed, for the rows that test these
    // cases.
    return {mit(4, QStringLiteral("Adler"), QStringLiteral("Bea"), QStringLiteral("Vertrieb Nord"), QStringLiteral("AD")),
            mit(2, QStringLiteral("Berg"), QStringLiteral("Uwe"), QString(), QStringLiteral("BE")),
            mit(1, QStringLiteral("Kern"), QStringLiteral("Eva"), QStringLiteral("Vertrieb"), QStringLiteral("KE")),
            mit(3, QStringLiteral("Zorn"), QStringLiteral("Ida"), QStringLiteral("Vertrieb"), QStringLiteral("ZO"), true)};
}

// Employee 1 is in both groups, 2 and 4 are in none, and 9 is not in staff(), so that row must not
// give a node.
QList<MitGrpRow> memberships()
{
    return {MitGrpRow{1, 1, QStringLiteral("Nachtschicht")}, MitGrpRow{2, 3, QStringLiteral("Nachtschicht")},
            MitGrpRow{3, 1, QStringLiteral("Team")}, MitGrpRow{4, 9, QStringLiteral("Team")}};
}

// "text|level|R" per node (R: red).
QStringList describe(const QList<TreeNode>& nodes)
{
    QStringList out;
    for (const auto& n : nodes)
        out << n.text + QLatin1Char('|') + QString::number(n.level) + (n.departed ? QStringLiteral("|R") : QString());
    return out;
}

} // namespace

class TestMitTree : public QObject {
    Q_OBJECT
private slots:
    void views_data();
    void views();
    void nodeKey();
    void readAgreesWithBuilders_data();
    void readAgreesWithBuilders();
    void search_data();
    void search();
    void notFoundText();
};

void TestMitTree::views_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("abteilung");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<bool>("deaktiv");
    QTest::addColumn<QStringList>("nodes");

    // A node text is name, phone, Kürzel and key, split by semicolons, with the key right-aligned
    // in six places. The flat view has the department after the name and puts everybody on level
    // 1.
    QTest::newRow("Alle, departed hidden") << 1 << "" << "" << false << QStringList{
        "Adler Bea, Vertrieb Nord;104;AD;     4|1", "Berg Uwe, ;102;BE;     2|1",
        "Kern Eva, Vertrieb;101;KE;     1|1"};
    QTest::newRow("Alle, departed in red") << 1 << "" << "" << true << QStringList{
        "Adler Bea, Vertrieb Nord;104;AD;     4|1", "Berg Uwe, ;102;BE;     2|1",
        "Kern Eva, Vertrieb;101;KE;     1|1", "Zorn Ida, Vertrieb;103;ZO;     3|1|R"};
    // Headings are on level 1 with the key 0, employees below them on level 2. The missing
    // department of employee 2 becomes "- ohne -", which comes first.
    QTest::newRow("Abteilung with - ohne -") << 2 << "" << "" << true << QStringList{
        "- ohne -;;;     0|1", "Berg Uwe;102;BE;     2|2",
        "Vertrieb;;;     0|1", "Kern Eva;101;KE;     1|2", "Zorn Ida;103;ZO;     3|2|R",
        "Vertrieb Nord;;;     0|1", "Adler Bea;104;AD;     4|2"};
    // Case and trailing blanks do not matter, but the name must match as a whole: Vertrieb Nord
    // stays out. Zorn is missing because departed employees are hidden here.
    QTest::newRow("Abteilung: exact department, no heading without employee") << 2 << "VERTRIEB " << "" << false
        << QStringList{"Vertrieb;;;     0|1", "Kern Eva;101;KE;     1|2"};
    // Both filters apply together; of the people in Vertrieb, only Kern is in Team.
    QTest::newRow("Abteilung: department whose employees all fail gets no heading") << 2 << "Vertrieb" << "Team" << false
        << QStringList{"Vertrieb;;;     0|1", "Kern Eva;101;KE;     1|2"};
    QTest::newRow("Gruppe: twice shown, no group not shown, unknown employee skipped") << 3 << "" << "" << true
        << QStringList{"Nachtschicht;;;     0|1", "Kern Eva;101;KE;     1|2", "Zorn Ida;103;ZO;     3|2|R",
                       "Team;;;     0|1", "Kern Eva;101;KE;     1|2"};
    QTest::newRow("Gruppe: group filter leaves its heading") << 3 << "" << "team" << true
        << QStringList{"Team;;;     0|1", "Kern Eva;101;KE;     1|2"};
    QTest::newRow("Gruppe: departed hidden") << 3 << "" << "" << false
        << QStringList{"Nachtschicht;;;     0|1", "Kern Eva;101;KE;     1|2",
                       "Team;;;     0|1", "Kern Eva;101;KE;     1|2"};
    QTest::newRow("Alle: group filter") << 1 << "" << "Nachtschicht" << true
        << QStringList{"Kern Eva, Vertrieb;101;KE;     1|1", "Zorn Ida, Vertrieb;103;ZO;     3|1|R"};
}

void TestMitTree::views()
{
    QFETCH(int, view);
    QFETCH(QString, abteilung);
    QFETCH(QString, gruppe);
    QFETCH(bool, deaktiv);
    MitFilter f{abteilung, gruppe, deaktiv};
    // The numbers of the employees in the chosen group, which the first two views need for
    // filtering. The group view gets the memberships themselves and the plain filter instead. With
    // no group chosen the set stays empty, and the filter then lets everybody through.
    QSet<int> members;
    for (const auto& g : memberships())
        if (store::sameName(g.Gruppe, gruppe))
            members.insert(g.LfdNr);
    const MitInFilt filt(f, members);
    QList<TreeNode> nodes;
    if (view == 1)
        nodes = buildAllTree(staff(), filt);
    else if (view == 2)
        nodes = buildDepartmentTree(staff(), filt);
    else
        nodes = buildGroupTree(memberships(), staff(), f);
    // Compares with the column "nodes" of the current row.
    QTEST(describe(nodes), "nodes");
}

void TestMitTree::nodeKey()
{
    // The key is the last field, here with all six places filled. The namespace must be written
    // out, because the test function of the same name hides the free one.
    QCOMPARE(kavendro::nodeKey(QStringLiteral("Kern Eva;101;KE;123456")), 123456);
    // A heading has the key 0, which tells it from an employee.
    QCOMPARE(kavendro::nodeKey(treeHeadingText(QStringLiteral("Team  "))), 0);
    QCOMPARE(treeHeadingText(QStringLiteral("   ")), QStringLiteral("- ohne -;;;     0"));
}

// Each kind of database that the test support offers is combined with the three views, and each
// row starts with a database of its own.
void TestMitTree::readAgreesWithBuilders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("view");
    for (test::DbKind k : test::TestDb::kinds())
        for (int view = 1; view <= 3; ++view)
            QTest::addRow("%s view %d", qPrintable(test::TestDb::kindName(k)), view) << int(k) << view;
}

// The tree read from the connection's staff snapshot (department order from its ranks) shows
// what the builders make of the same rows: departments by their sort key with umlauts and
// case, headings per name ignoring case, departed employees in red.
void TestMitTree::readAgreesWithBuilders()
{
    QFETCH(int, kind);
    QFETCH(int, view);
    test::TestDb t{test::DbKind(kind)};
    // Both lists have five entries and run along with the same index, so ten employees give five
    // pairs: 0 and 5 are both Zorn in Vertrieb and differ only in the first names A and F.
    // Umlauts, upper and lower case and the empty department test the sorting.
    const QStringList names{"Zorn", "adler", "Ängeby", "Berg", "Adler"};
    const QStringList departments{"Vertrieb", "Ärzte", "", "vertrieb", "Azubis"};
    for (int i = 0; i < 10; ++i) {
        const int nr = t.addEmployee(names[i % names.size()], QString(QChar(u'A' + i)), departments[i % departments.size()]);
        // Applies to 0, 3, 6 and 9: the even ones go to nachtschicht, the odd ones to Team.
        if (i % 3 == 0)
            store::MitGrp(t.db()).add(nr, i % 2 ? QStringLiteral("Team") : QStringLiteral("nachtschicht"));
        // Employee 4 (Adler, Azubis) departs. The stored row is read and written back whole, so
        // that its other fields keep their values.
        if (i == 4) {
            auto row = *store::Mitarb(t.db()).get(nr);
            row.deAktiv = true;
            store::Mitarb(t.db()).update(row);
        }
    }
    // Empty names filter nothing, and true lets the departed employee appear.
    const MitFilter filter{{}, {}, true};
    const auto staff = store::planStaff(t.db());
    const QList<TreeNode> built = view == 1 ? buildAllTree(staff, MitInFilt(filter, {}))
        : view == 2 ? buildDepartmentTree(staff, MitInFilt(filter, {}))
                    : buildGroupTree(store::MitGrp(t.db()).all(store::MitGrp::Order::Gruppe), staff, filter);
    const EmployeeTree read = readEmployeeTree(t.db(), view, filter);
    QCOMPARE(describe(read.textNodes()), describe(built));
    // Two empty trees would agree as well, so there must be some nodes.
    QVERIFY(read.size() > 3);
    // The key that the tree keeps for a row must be the one in the row's text.
    for (int i = 0; i < read.size(); ++i)
        QCOMPARE(read.key(i), kavendro::nodeKey(read.text(i)));
}

// "found" is the number of the employee, 0 for no match. The kinds 1 to 4 search name, Kürzel,
// personnel number and phone.
void TestMitTree::search_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");

    QTest::newRow("name, lower case") << 1 << "ke" << 1;
    // The blanks around the text are ignored. The match is a departed employee, so the search does
    // not leave those out.
    QTest::newRow("name, blanks around") << 1 << "  zor " << 3;
    QTest::newRow("name, empty text finds the first") << 1 << "" << 4;
    QTest::newRow("name, not found") << 1 << "Xa" << 0;
    QTest::newRow("Kürzel") << 2 << "be" << 2;
    QTest::newRow("Personal-NR") << 3 << "p3" << 3;
    // "10" begins all four phone numbers, 101 to 104, so the first in the list wins, which is
    // employee 4 with 104.
    QTest::newRow("Telefon") << 4 << "10" << 4;
    QTest::newRow("Telefon exact") << 4 << "101" << 1;
}

void TestMitTree::search()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QTEST(findEmployee(staff(), SearchKind(kind), text), "found");
}

void TestMitTree::notFoundText()
{
    // The typed text appears with its blanks, although the search itself ignores them.
    QCOMPARE(kavendro::notFoundText(QStringLiteral(" Xa ")),
             QStringLiteral("Eintrag: [ Xa ]\nnicht gefunden.") + QString(30, QLatin1Char(' ')) + QStringLiteral("\n"));
}

QTEST_GUILESS_MAIN(TestMitTree)
#include "test_mittree.moc"
