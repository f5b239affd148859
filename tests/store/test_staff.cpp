// The staff snapshot a connection keeps between reads: every write to Mitarb, from this or
// another workstation, makes the next read see it; a snapshot brought up to date from the change
// log equals one read whole, and where the log cannot answer the snapshot is read whole; a write
// inside a transaction that is rolled back leaves nothing behind; an older database gets its
// change stamps when it is opened.
#include "store/kalender.h"
#include "store/maintenance.h"
#include "store/mitarb.h"
#include "store/queries.h"
#include "store/staff.h"
#include "support/testdb.h"

#include <QSqlQuery>
#include <QTest>

using namespace kavendro;
using namespace kavendro::store;
using namespace kavendro::test;

namespace {

const QDate kDay(2024, 3, 11);

// "number:surname" of the day's absences as `db` reads them.
QStringList dayAsReadBy(Database& db)
{
    QStringList out;
    for (const AbsenceRow& r : absencesBetween(db, kDay, kDay))
        out << QString("%1:%2").arg(r.day.LfdNr).arg(r.employee->Nachname);
    return out;
}

void rename(Database& db, int lfdnr, const QString& nachname)
{
    MitarbRow m = *Mitarb(db).get(lfdnr);
    m.Nachname = nachname;
    Mitarb(db).update(m);
}

// Everything a snapshot holds, one line per employee in last-name order, and its number index.
QStringList describe(const StaffSnapshot& s)
{
    QStringList out;
    for (int i = 0; i < s.rows.size(); ++i) {
        const MitarbRow& m = s.rows[i];
        out << QStringList{QString::number(m.id), QString::number(m.LfdNr), m.Nachname, m.Vorname, m.Kuerzel,
                           m.Abteilung, m.Tel, m.EMail, m.Info, QString::number(m.VertrLfdNr), m.Bild,
                           m.EinDatum.toString(Qt::ISODate), m.GebDatum.toString(Qt::ISODate),
                           s.nachnameKeys[i], s.abteilungKeys[i], QString::number(s.departmentRank[size_t(i)])}
                   .join('|');
    }
    QStringList numbers;
    for (size_t nr = 0; nr < s.byNr.size(); ++nr)
        if (s.byNr[nr] >= 0)
            numbers << QString("%1@%2").arg(nr).arg(s.byNr[nr]);
    return out << numbers.join(' ');
}

int addNew(Database& db, const QString& nachname, const QString& abteilung)
{
    MitarbRow m;
    m.Nachname = nachname;
    m.Vorname = "Neu";
    m.Abteilung = abteilung;
    return Mitarb(db).add(m);
}

} // namespace

class TestStaff : public QObject {
    Q_OBJECT
private slots:
    void writesOfOtherWorkstationsAreSeen_data();
    void writesOfOtherWorkstationsAreSeen();
    void patchedAsReadWhole_data();
    void patchedAsReadWhole();
    void stampMovesOnlyWithMitarb_data() { TestDb::addKindColumn(); }
    void stampMovesOnlyWithMitarb();
    void rolledBackWriteLeavesNothing_data() { TestDb::addKindColumn(); }
    void rolledBackWriteLeavesNothing();
    void olderDatabaseGetsStamps_data() { TestDb::addKindColumn(); }
    void olderDatabaseGetsStamps();
    void orderAsTheDatabaseSortsIt_data() { TestDb::addKindColumn(); }
    void orderAsTheDatabaseSortsIt();
};

void TestStaff::writesOfOtherWorkstationsAreSeen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("write");
    QTest::addColumn<QStringList>("expected");    // %A, %B: the two employees' numbers
    const QList<std::pair<const char*, QStringList>> cases{
        {"rename", {"%A:Albers", "%B:Brandt-Neu"}},
        {"delete", {"%B:", "%A:Albers"}},      // no employee: empty keys come first
        {"add", {"%A:Albers", "%B:Brandt", "%C:Christ"}},
        {"wipe", {"%B:", "%A:Muster"}},        // the sample employee is number 1 again
    };
    for (DbKind k : TestDb::kinds())
        for (const auto& [write, expected] : cases)
            QTest::addRow("%s/%s", qPrintable(TestDb::kindName(k)), write) << int(k) << QString(write) << expected;
}

void TestStaff::writesOfOtherWorkstationsAreSeen()
{
    QFETCH(int, kind);
    QFETCH(QString, write);
    QFETCH(QStringList, expected);
    TestDb t{DbKind(kind)};
    const int a = t.addEmployee("Albers", "Anna", "Einkauf");
    const int b = t.addEmployee("Brandt", "Bernd", "Einkauf");
    t.addDay(a, kDay);
    t.addDay(b, kDay);
    QCOMPARE(dayAsReadBy(t.db()), (QStringList{QString("%1:Albers").arg(a), QString("%1:Brandt").arg(b)}));

    auto other = t.openAnother();
    int c = 0;
    if (write == "rename") {
        rename(*other, b, "Brandt-Neu");
    } else if (write == "delete") {
        Mitarb(*other).markDeleted(b);
    } else if (write == "add") {
        MitarbRow m;
        m.Nachname = "Christ";
        m.Abteilung = "Einkauf";
        c = Mitarb(*other).add(m);
        KalenderRow k;
        k.LfdNr = c;
        k.Datum = kDay;
        k.Grund = "Urlaub";
        Kalender(*other).upsert(k);
    } else {
        other.reset();      // the wipe needs the database alone
        wipe(t.db(), {WipeTable::Mitarb});
    }
    for (QString& e : expected)
        e.replace("%A", QString::number(a)).replace("%B", QString::number(b)).replace("%C", QString::number(c));
    QCOMPARE(dayAsReadBy(t.db()), expected);
}

void TestStaff::patchedAsReadWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("patched");    // the log answers; else the snapshot is read whole
    QTest::addColumn<bool>("held");       // the old snapshot is still held by someone
    const QList<std::pair<const char*, bool>> cases{
        {"rename to the end", true},
        {"rename to an equal name", true},   // the tie goes by number
        {"department", true},
        {"add", true},
        {"mark", true},
        {"delete row", true},
        {"renumber", true},
        {"mixed in one transaction", true},
        {"twenty added", true},              // more than are changed in place
        {"added in one statement", true},
        {"no row written", true},
        {"wipe", false},
        {"reorganise", false},
        {"many added", false},
        {"truncate", false},
    };
    for (DbKind k : TestDb::kinds())
        for (const auto& [write, patched] : cases)
            for (bool held : {false, true}) {
                if (QString(write) == "truncate" && k == DbKind::SQLite)
                    continue;   // SQLite deletes row by row
                QTest::addRow("%s/%s%s", qPrintable(TestDb::kindName(k)), write, held ? "/held" : "")
                    << int(k) << QString(write) << patched << held;
            }
}

// A second workstation changes the employees; the reader's snapshot, brought up to date, equals
// the snapshot read whole, and one that is still held stays as it was.
void TestStaff::patchedAsReadWhole()
{
    QFETCH(int, kind);
    QFETCH(QString, write);
    QFETCH(bool, patched);
    QFETCH(bool, held);
    TestDb t{DbKind(kind)};
    const QStringList names{"Müller", "Albers", "Muller", "Ängeby", "Zorn", "Albers", "Brandt", "Keller"};
    const QStringList departments{"Verkauf", "Einkauf", "", "VERKAUF", "Öffentlichkeit"};
    QList<int> nr;
    for (int i = 0; i < names.size(); ++i)
        nr << t.addEmployee(names[i], "V", departments[i % departments.size()]);
    Mitarb(t.db()).markDeleted(t.addEmployee("Alt"));

    // The reader does not register as a workstation, so that the wipe and the reorganisation run.
    auto reader = Database::open(t.catalogueFile(), Presence::Quiet);
    const qint64 since = reader->changeStamp("Mitarb");
    auto old = reader->staff();
    const QStringList before = describe(*old);

    Database& w = t.db();
    Mitarb mitarb(w);
    if (write == "rename to the end") {
        rename(w, nr[1], "Zylinski");
    } else if (write == "rename to an equal name") {
        rename(w, nr[7], "Albers");
    } else if (write == "department") {
        MitarbRow m = *mitarb.get(nr[0]);
        m.Abteilung = "Einkauf";
        mitarb.update(m);
    } else if (write == "add") {
        addNew(w, "Aachen", "Verkauf");
        addNew(w, "Lang", "");
    } else if (write == "mark") {
        mitarb.markDeleted(nr[2]);
    } else if (write == "delete row") {
        w.write("DELETE FROM Mitarb WHERE LfdNr = ?", {nr[3]});
    } else if (write == "renumber") {
        w.write("UPDATE Mitarb SET LfdNr = 900 WHERE LfdNr = ?", {nr[4]});
    } else if (write == "mixed in one transaction") {
        w.transaction([&] {
            rename(w, nr[0], "Aal");
            mitarb.markDeleted(nr[5]);
            addNew(w, "Müller", "Einkauf");
            MitarbRow d = *mitarb.get(nr[6]);
            d.Abteilung = "Zentrale";
            mitarb.update(d);
        });
    } else if (write == "twenty added") {
        w.transaction([&] {
            for (int i = 0; i < 20; ++i)
                addNew(w, names[(i * 3) % names.size()] + QString::number(i % 4), departments[i % departments.size()]);
        });
    } else if (write == "added in one statement") {
        w.transaction([&] {
            QList<MitarbRow> rows(3);
            const int first = w.nextNumber(Numbered::Mitarb, int(rows.size()));
            for (int i = 0; i < rows.size(); ++i) {
                rows[i].LfdNr = first + i;
                rows[i].Nachname = names[i * 2] + "-Neu";
                rows[i].Abteilung = departments[i];
            }
            mitarb.addMany(rows);
        });
    } else if (write == "no row written") {
        w.write("UPDATE Mitarb SET Tel = Tel WHERE LfdNr = 12345");
        w.write("UPDATE Mitarb SET Tel = Tel WHERE LfdNr = ?", {nr[0]});
    } else if (write == "wipe") {
        wipe(w, {WipeTable::Mitarb});
    } else if (write == "reorganise") {
        mitarb.markDeleted(nr[1]);
        reorganise(w, {});
    } else if (write == "many added") {
        w.transaction([&] {
            for (int i = 0; i < 70; ++i)
                addNew(w, QString("Viele%1").arg(i), "Verkauf");
        });
    } else {
        w.transaction([&] {
            w.exec("TRUNCATE Mitarb");
            addNew(w, "Neu", "");
        });
    }
    QVERIFY(reader->changeStamp("Mitarb") > since);
    QCOMPARE(bool(detail::patchStaff(*reader, old, since, false)), patched);
    if (!held)
        old.reset();
    const auto now = reader->staff();
    QCOMPARE(describe(*now), describe(*detail::readStaff(*reader)));
    QVERIFY(describe(*now) != before || write == "no row written");
    if (held)
        QCOMPARE(describe(*old), before);
    // Kept for its stamp: the next read without a change hands out the same snapshot.
    QCOMPARE(reader->staff().get(), now.get());
}

void TestStaff::stampMovesOnlyWithMitarb()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    const int a = t.addEmployee("Albers");
    qint64 stamp = t.db().changeStamp("Mitarb");
    QVERIFY(stamp >= 0);
    const auto moved = [&] {
        const qint64 now = t.db().changeStamp("Mitarb");
        const bool changed = now != stamp;
        stamp = now;
        return changed;
    };
    t.addDay(a, kDay);
    t.addDepartment("Einkauf");
    QVERIFY(!moved());
    const auto kept = t.db().staff();
    QCOMPARE(t.db().staff().get(), kept.get());    // nothing changed: the same snapshot
    rename(t.db(), a, "Albers-Neu");
    QVERIFY(moved());
    QCOMPARE(t.db().staff()->find(a)->Nachname, QString("Albers-Neu"));
    QCOMPARE(kept->find(a)->Nachname, QString("Albers"));   // a held snapshot stays as it was
    t.addEmployee("Brandt");
    QVERIFY(moved());
    Mitarb(t.db()).markDeleted(a);
    QVERIFY(moved());
    QVERIFY(!t.db().staff()->find(a));
}

void TestStaff::rolledBackWriteLeavesNothing()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    const int a = t.addEmployee("Albers");
    t.addDay(a, kDay);
    QCOMPARE(dayAsReadBy(t.db()), QStringList{QString("%1:Albers").arg(a)});
    try {
        t.db().transaction([&] {
            rename(t.db(), a, "Zwischen");
            // Read inside the transaction: its own write is seen ...
            QCOMPARE(dayAsReadBy(t.db()), QStringList{QString("%1:Zwischen").arg(a)});
            throw Error(ErrStatement, "abgebrochen");
        });
        QFAIL("kein Fehler");
    } catch (const Error&) {
    }
    // ... and gone with the rollback, also when another workstation moved the stamp meanwhile.
    rename(*t.openAnother(), a, "Albers");
    QCOMPARE(dayAsReadBy(t.db()), QStringList{QString("%1:Albers").arg(a)});
}

void TestStaff::olderDatabaseGetsStamps()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    const int a = t.addEmployee("Albers");
    t.addDay(a, kDay);
    t.toFirstSchemaVersion();

    auto other = t.openAnother();
    QCOMPARE(other->schemaVersion(), Database::SchemaVersion);
    QCOMPARE(dayAsReadBy(*other), QStringList{QString("%1:Albers").arg(a)});
    rename(t.db(), a, "Albers-Neu");
    QCOMPARE(dayAsReadBy(*other), QStringList{QString("%1:Albers-Neu").arg(a)});
}

// The join in memory orders as the database would: by date, department key, last-name key and
// number, rows without employee (empty keys) first; over several dates with equal names, equal
// departments in other case and umlauts.
void TestStaff::orderAsTheDatabaseSortsIt()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    const QStringList names{"Müller", "Muller", "Albers", "Ängeby", "Zorn", "Muller"};
    const QStringList departments{"Verkauf", "VERKAUF", "Einkauf", "", "Öffentlichkeit"};
    QList<int> numbers;
    for (int i = 0; i < 18; ++i)
        numbers << t.addEmployee(names[i % names.size()], "V", departments[(i * 7) % departments.size()]);
    for (int d = 0; d < 3; ++d)
        for (int i = 0; i < numbers.size(); ++i)
            if ((i + d) % 3 != 0)
                t.addDay(numbers[(i * 5 + d) % numbers.size()], kDay.addDays(d));
    Mitarb(t.db()).markDeleted(numbers[4]);
    KalenderRow orphan;
    orphan.LfdNr = 999;
    orphan.Datum = kDay.addDays(1);
    Kalender(t.db()).upsert(orphan);

    QStringList expected;
    QSqlQuery q = t.db().exec("SELECT k.Datum, k.LfdNr FROM Kalender k LEFT JOIN Mitarb m ON m.LfdNr = k.LfdNr "
                              "AND m.geloescht = 0 WHERE k.geloescht = 0 AND k.Datum >= ? AND k.Datum <= ? "
                              "ORDER BY k.Datum, COALESCE(m.abteilung_key, ''), COALESCE(m.nachname_key, ''), k.LfdNr",
                              {dateValue(kDay), dateValue(kDay.addDays(2))});
    while (q.next())
        expected << QString("%1/%2").arg(dateFrom(q.value(0)).toString(Qt::ISODate)).arg(q.value(1).toInt());
    QStringList got;
    for (const AbsenceRow& r : absencesBetween(t.db(), kDay, kDay.addDays(2)))
        got << QString("%1/%2").arg(r.day.Datum.toString(Qt::ISODate)).arg(r.day.LfdNr);
    QVERIFY(expected.size() > 30);
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(TestStaff)
#include "test_staff.moc"
