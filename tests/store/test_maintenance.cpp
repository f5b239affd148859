// Wipe and reorganisation on both engines: starting rows, holidays kept, marked rows purged,
// progress lines, employee numbers never given twice, refusal while another workstation is present.
#include "support/testdb.h"

#include "store/abt.h"
#include "store/anspruch.h"
#include "store/feiertag.h"
#include "store/grp.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/maintenance.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"

#include <QFile>
#include <QTest>

using namespace kavendro;
using namespace kavendro::store;
using kavendro::test::DbKind;
using kavendro::test::TestDb;

// Lets a list of tables be a column of test data. The macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(QList<kavendro::store::WipeTable>)

namespace {

// Two employees (one marked deleted), departments, groups, reasons, days, memberships, entitlements,
// a holiday: every table has rows, some of them marked.
void fill(TestDb& t)
{
    // Numbers start at 1, so Albers is employee 1 and Berg employee 2. Afterwards the visible rows
    // are 1 Mitarb, 1 Abt, 1 Grp, 2 Grund, 2 Kalender, 2 MitGrp, 1 Anspruch and 1 Feiertag, the
    // counts in the row "keine" of wipe_data.
    const int a = t.addEmployee("Albers", "Anna", "Verkauf");
    const int b = t.addEmployee("Berg", "Bernd", "Lager");
    t.addDepartment("Verkauf");
    t.addDepartment("Lager");
    t.addGroup("Team");
    t.addReason("Urlaub", 255);
    t.addReason("Krank", 65280);
    t.addDay(a, QDate(2023, 3, 1));
    t.addDay(a, QDate(2023, 3, 2));
    t.addDay(b, QDate(2023, 3, 1));
    Kalender(t.db()).remove(a, QDate(2023, 3, 2));
    MitGrp(t.db()).add(a, "Team");
    MitGrp(t.db()).add(b, "Team");
    Anspruch(t.db()).add({0, a, 2023, "Urlaub", 30});
    Feiertag(t.db()).add({0, QDate(2023, 10, 3), "Tag der Deutschen Einheit", 255});
    // Marking Berg leaves his day and his membership visible, which is why Kalender and MitGrp
    // still count 2.
    Mitarb(t.db()).markDeleted(b);
    // Department 2 is Lager, the second one added.
    Abt(t.db()).markDeleted(2);
}

// Rows per table including marked ones, as the data lie in the database.
int physical(TestDb& t, const char* table)
{
    return t.db().scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    void wipe_data();
    void wipe();
    void employeeNumbersAfterWipe_data() { TestDb::addKindColumn(); }
    void employeeNumbersAfterWipe();
    void reorganise_data() { TestDb::addKindColumn(); }
    void reorganise();
    void refusedWhileOthersPresent_data() { TestDb::addKindColumn(); }
    void refusedWhileOthersPresent();
};

void TestMaintenance::wipe_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<WipeTable>>("tables");
    // Visible rows afterwards: Mitarb, Abt, Grp, Grund, Kalender, MitGrp, Anspruch, Feiertag.
    QTest::addColumn<QList<int>>("counts");
    const QList<WipeTable> all = {WipeTable::Kalender, WipeTable::Mitarb, WipeTable::Abt, WipeTable::Grp,
                                  WipeTable::Grund, WipeTable::MitGrp, WipeTable::Anspruch};
    for (DbKind k : TestDb::kinds()) {
        const QString n = TestDb::kindName(k);
        // Mitarb, Abt, Grp and Grund get a starting row back and so count 1; Kalender, MitGrp and
        // Anspruch end up empty. Feiertag can't be chosen in this list and keeps its row.
        QTest::newRow(qPrintable(n + ": alle")) << int(k) << all << QList<int>{1, 1, 1, 1, 0, 0, 0, 1};
        QTest::newRow(qPrintable(n + ": keine")) << int(k) << QList<WipeTable>{}
                                                 << QList<int>{1, 1, 1, 2, 2, 2, 1, 1};
        // These counts equal those of "keine", since one visible employee is replaced by one
        // starting employee. The difference shows in wipe(), where the physical rows drop from 2
        // to 1 and the fields of the new employee are checked.
        QTest::newRow(qPrintable(n + ": Mitarbeiter")) << int(k) << QList<WipeTable>{WipeTable::Mitarb}
                                                       << QList<int>{1, 1, 1, 2, 2, 2, 1, 1};
        QTest::newRow(qPrintable(n + ": Kalender, Gründe"))
            << int(k) << QList<WipeTable>{WipeTable::Kalender, WipeTable::Grund}
            << QList<int>{1, 1, 1, 1, 0, 2, 1, 1};
    }
}

void TestMaintenance::wipe()
{
    QFETCH(int, kind);
    QFETCH(QList<WipeTable>, tables);
    QFETCH(QList<int>, counts);
    TestDb t{DbKind(kind)};
    fill(t);
    // The qualifier is needed: inside this class the plain name means the test slot.
    store::wipe(t.db(), tables);
    // The order has to match that of the counts column in wipe_data.
    const QList<int> got = {Mitarb(t.db()).count(),  Abt(t.db()).count(),    Grp(t.db()).count(),
                            Grund(t.db()).count(),   Kalender(t.db()).count(), MitGrp(t.db()).count(),
                            Anspruch(t.db()).count(), Feiertag(t.db()).count()};
    QCOMPARE(got, counts);
    for (WipeTable w : tables) {
        // Marked rows go too: only the starting row is left.
        const char* name = w == WipeTable::Mitarb ? "Mitarb" : w == WipeTable::Kalender ? "Kalender"
                           : w == WipeTable::Abt ? "Abt" : w == WipeTable::Grp ? "Grp"
                           : w == WipeTable::Grund ? "Grund" : w == WipeTable::MitGrp ? "MitGrp" : "Anspruch";
        // These four tables are left with one starting row, the others with none.
        const bool starting = w == WipeTable::Mitarb || w == WipeTable::Abt || w == WipeTable::Grp
                              || w == WipeTable::Grund;
        QCOMPARE(physical(t, name), starting ? 1 : 0);
    }
    if (tables.contains(WipeTable::Mitarb)) {
        const MitarbRow m = *Mitarb(t.db()).get(1);
        QCOMPARE(m.Abteilung, QString("Standard"));
        QCOMPARE(m.Info, QString("Beispielmitarbeiter"));
        QCOMPARE(m.Kuerzel, QString("MM"));
        // The stored path uses backslashes. The file check below turns them into slashes on a
        // copy, because m is const and replace changes the string in place.
        QVERIFY(m.Bild.startsWith("Bilder\\"));
        // The sample picture comes with the program.
        QVERIFY2(QFile::exists(QStringLiteral(KAVENDRO_RUNTIME_SRC "/") + QString(m.Bild).replace('\\', '/')),
                 qPrintable(m.Bild));
    }
    if (tables.contains(WipeTable::Grund)) {
        QCOMPARE(Grund(t.db()).get(1)->Grund, QString("Standard"));
        QCOMPARE(Grund(t.db()).get(1)->GrundFarbe, 0);
    }
    // Holds for every choice of tables, also when all seven are wiped.
    QCOMPARE(Feiertag(t.db()).get(QDate(2023, 10, 3))->Bez, QString("Tag der Deutschen Einheit"));
}

void TestMaintenance::employeeNumbersAfterWipe()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    fill(t);                         // employees 1 and 2 (2 marked); days of 1 and 2
    // The numbers given out run 1 and 2 in fill, 3 for Claus, 4 for Dora and 5 for Emil. Neither
    // purging employee 3 nor wiping the whole table sets the sequence back.
    const int third = t.addEmployee("Claus");
    QCOMPARE(third, 3);
    t.addDay(third, QDate(2023, 4, 3));
    Mitarb(t.db()).markDeleted(third);
    store::reorganise(t.db(), {});   // purges employee 3 for good
    QCOMPARE(t.addEmployee("Dora"), 4);

    // Wiping Mitarb alone leaves the days and memberships of the earlier employees in their
    // tables. A reused number would hand those rows to the new employee, which the last two checks
    // rule out.
    store::wipe(t.db(), {WipeTable::Mitarb});
    QCOMPARE(Mitarb(t.db()).count(), 1);
    QCOMPARE(Mitarb(t.db()).get(1)->Nachname, QString("Muster"));
    // The next one gets a number never given before and none of the rows left in other tables.
    const int next = t.addEmployee("Emil");
    QCOMPARE(next, 5);
    QVERIFY(Kalender(t.db()).forEmployee(next).isEmpty());
    QVERIFY(MitGrp(t.db()).forEmployee(next).isEmpty());
}

void TestMaintenance::reorganise()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    fill(t);
    QStringList lines;
    store::reorganise(t.db(), [&](const QString& l) { lines << l; });
    // One line for each of eight tables and a closing one. The figure is the number of rows left
    // after the purge, padded to six places: Berg is gone, so Mitarbeiter shows 1. The texts are
    // compared to the letter, including the bracket that follows Mitarbeiter without a blank.
    QCOMPARE(lines, (QStringList{"Mitarbeiter (     1)", "Kalender (     2)", "Abteilung (     1)",
                                 "Gruppen (     1)", "Grund (     2)", "Gruppenzuordnung der Mitarbeiter(     2)",
                                 "Feiertag (     1)", "Anspruch (     1)", "Fertig..."}));
    // Before the purge these tables held 2, 3 and 2 rows, one of them marked in each.
    QCOMPARE(physical(t, "Mitarb"), 1);
    QCOMPARE(physical(t, "Kalender"), 2);
    QCOMPARE(physical(t, "Abt"), 1);
    // A second run with nothing marked changes no row.
    const QList<KalenderRow> before = Kalender(t.db()).between(QDate(2023, 1, 1), QDate(2023, 12, 31));
    // The callback appends, so the lines of the first run have to go before the second is counted.
    lines.clear();
    store::reorganise(t.db(), [&](const QString& l) { lines << l; });
    QCOMPARE(lines.size(), 9);
    QCOMPARE(Kalender(t.db()).between(QDate(2023, 1, 1), QDate(2023, 12, 31)).size(), before.size());
    QCOMPARE(Mitarb(t.db()).get(1)->Nachname, QString("Albers"));
}

void TestMaintenance::refusedWhileOthersPresent()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    fill(t);
    {
        // The second workstation is present as long as this object lives. The end of the block
        // destroys it, and the count is expected to be 0 right after.
        auto other = t.openAnother();      // a second workstation
        QCOMPARE(t.db().otherWorkstations(), 1);
        // Run 0 tries the wipe and run 1 the reorganisation; both have to be refused with the same
        // error number.
        for (int run = 0; run < 2; ++run) {
            try {
                if (run == 0)
                    store::wipe(t.db(), {WipeTable::Kalender, WipeTable::Mitarb});
                else
                    store::reorganise(t.db(), {});
                QFAIL("nicht abgewiesen");
            } catch (const Error& e) {
                QCOMPARE(e.number(), int(ErrExclusive));
            }
        }
        // A refusal comes before any change: both visible days are there, and so is Berg's marked
        // row, which either run would have removed.
        QCOMPARE(Kalender(t.db()).count(), 2);
        QCOMPARE(physical(t, "Mitarb"), 2);
        // Without a heartbeat the other one goes stale; its next heartbeat makes it present again.
        t.db().write("UPDATE Arbeitsplatz SET Puls = Puls - ? WHERE Kennung = ?",
                     {2 * Database::PresenceFreshSeconds, other->workstationId()});
        QCOMPARE(t.db().otherWorkstations(), 0);
        other->heartbeat();
        // Present again before the block ends, so the 0 expected after it comes from closing the
        // connection and not from the stale heartbeat.
        QCOMPARE(t.db().otherWorkstations(), 1);
    }
    // Gone: maintenance works again. A workstation whose heartbeat is stale doesn't count.
    QCOMPARE(t.db().otherWorkstations(), 0);
    // Puls is in seconds since the epoch. Twice PresenceFreshSeconds in the past puts this entry
    // beyond the limit without any waiting, like a workstation that ended without signing off.
    t.db().write("INSERT INTO Arbeitsplatz (Kennung, Rechner, Benutzer, Seit, Puls) VALUES ('alt', 'pc9', 'x', 0, ?)",
                 {QDateTime::currentSecsSinceEpoch() - 2 * Database::PresenceFreshSeconds});
    QCOMPARE(t.db().otherWorkstations(), 0);
    // Goes through although the stale entry is still in the table.
    store::wipe(t.db(), {WipeTable::Kalender});
    QCOMPARE(Kalender(t.db()).count(), 0);
}

QTEST_GUILESS_MAIN(TestMaintenance)
#include "test_maintenance.moc"
