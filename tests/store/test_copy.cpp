// Copying a whole database between the engines: what is copied and what is left out, the
// numbering carried over, an occupied target refused, and a server lost in the middle.
#include "store/copy.h"
#include "support/testdb.h"

#include <QSqlRecord>
#include <QtTest>

using namespace kavendro;
using namespace kavendro::test;

namespace {

// The rows of the data tables as text, in a fixed order, ids left out.
QStringList dump(store::Database& db)
{
    // Every listed column takes part in the comparison and in the sort. Mitarb, Abt and Kalender
    // lead with numbers and dates that already differ between fill's rows, so the engines'
    // different ways of sorting text don't affect their order. Feiertag is not listed;
    // wholeDatabase checks it by its row count.
    const QList<std::pair<QString, QString>> tables = {
        {"Mitarb", "LfdNr, Nachname, Vorname, Abteilung, EinDatum, BeschArt, nachname_key"},
        {"Abt", "AbtNr, Abteilung, AbtMutter"},
        {"Kalender", "LfdNr, Datum, Grund, GrundFarbe, Wert, Genehmigt, UserName"},
        {"Nummern", "Tabelle, Hoechste"}};
    QStringList out;
    for (const auto& [table, cols] : tables) {
        // The column list is used twice, for SELECT and ORDER BY. Nummern is read without the
        // geloescht filter; in the other tables the filter hides marked rows, which remain in the
        // source and would otherwise make the two dumps differ.
        QSqlQuery q = db.exec(QString("SELECT %1 FROM %2%3 ORDER BY %1")
                                  .arg(cols, table, table == "Nummern" ? "" : " WHERE geloescht = 0"));
        while (q.next()) {
            // The table name leads each line, so equal values from different tables can't be
            // confused. NULL becomes an empty text.
            QStringList row{table};
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join('|');
        }
    }
    return out;
}

// Counts marked rows too, unlike dump, so a deleted row that was copied by mistake would show up
// here.
qint64 rows(store::Database& db, const QString& table)
{
    return db.scalar("SELECT COUNT(*) FROM " + table).toLongLong();
}

// Employees 1 to 3 (3 then deleted), a department, days (one of them deleted), a holiday.
void fill(TestDb& t)
{
    t.addDepartment("Vertrieb");
    const int a = t.addEmployee("Ärger", "Anna", "Vertrieb");
    const int b = t.addEmployee("Zander", "Bernd", "Vertrieb");
    const int c = t.addEmployee("Weg", "Carla");
    t.addDay(a, QDate(2024, 2, 29), "Urlaub", true);
    t.addDay(a, QDate(2024, 3, 1), "Krank", false);
    t.addDay(b, QDate(2024, 12, 31));
    t.addDay(c, QDate(2024, 5, 2));
    // Marked directly in the table, so the day of employee 3 stays unmarked and is copied. Of the
    // four days the one with Krank drops out, which leaves the three that wholeDatabase expects.
    t.db().write("UPDATE Mitarb SET geloescht = 1, EinDatum = NULL WHERE LfdNr = ?", {c});
    t.db().write("UPDATE Kalender SET geloescht = 1 WHERE LfdNr = ? AND Grund = 'Krank'", {a});
    t.db().write("UPDATE Mitarb SET EinDatum = ? WHERE LfdNr = ?", {store::dateValue(QDate(2001, 4, 1)), a});
    t.db().write("INSERT INTO Feiertag (Datum, Bez, Farbe) VALUES (?, 'Neujahr', 255)",
                 {store::dateValue(QDate(2025, 1, 1))});
}

// Pairs every available engine with every other one and, unless pgOnly is set, with itself. Two
// engines give four rows, or two with pgOnly; a single engine gives one row, or none with pgOnly.
void kindPairs(bool pgOnly)
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    for (DbKind f : TestDb::kinds())
        for (DbKind t : TestDb::kinds())
            if (!pgOnly || (f != t))
                QTest::newRow(qPrintable(TestDb::kindName(f) + " to " + TestDb::kindName(t))) << int(f) << int(t);
}

} // namespace

class TestCopy : public QObject {
    Q_OBJECT

private slots:
    void wholeDatabase_data() { kindPairs(false); }
    void wholeDatabase()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        TestDb src{DbKind(from)}, dst{DbKind(to)};
        fill(src);
        QStringList lines;
        const auto result = store::copyDatabase(src.db(), dst.db(), [&](const QString& l) { lines << l; });

        QCOMPARE(dump(dst.db()), dump(src.db()));
        QVERIFY(!dump(dst.db()).join('\n').contains("Weg"));
        QCOMPARE(rows(dst.db(), "Mitarb"), 2);      // the deleted rows stay behind
        QCOMPARE(rows(dst.db(), "Kalender"), 3);
        QCOMPARE(rows(dst.db(), "Feiertag"), 1);
        // The deleted employee's number is never given again, on the new database either.
        int next = 0;
        // Employees 1 and 2 are the ones that arrive, so a number worked out from the copied
        // Mitarb rows would be 3. Getting 4 shows that the counter in Nummern came across.
        dst.db().transaction([&] { next = dst.db().nextNumber(store::Numbered::Mitarb); });
        QCOMPARE(next, 4);

        // The callback is called once for each copied table, so the progress lines match the
        // returned list in number.
        QCOMPARE(lines.size(), result.size());
        QVERIFY(lines.contains("Mitarb: 2 Zeilen kopiert"));
        for (const store::CopiedTable& t : result)
            QVERIFY2(t.source == t.target, qPrintable(t.table));
    }

    void occupiedTargetRefused_data() { TestDb::addKindColumn(); }
    void occupiedTargetRefused()
    {
        QFETCH(int, kind);
        TestDb src, dst{DbKind(kind)};
        fill(src);
        // One row in one table is enough for a refusal, and the message names that table and its
        // count.
        dst.addEmployee("Bleibt");
        const QStringList before = dump(dst.db());
        try {
            store::copyDatabase(src.db(), dst.db(), {});
            QFAIL("copied into an occupied database");
        } catch (const store::Error& e) {
            QVERIFY2(e.message().contains("ist nicht leer (Tabelle Mitarb: 1 Zeilen)"), qPrintable(e.message()));
            QVERIFY2(e.message().contains("es wurde nichts geschrieben"), qPrintable(e.message()));
        }
        QCOMPARE(dump(dst.db()), before);
    }

    // The PostgreSQL side's connection is ended by the server after the first table.
    void serverGoneInTheMiddle_data() { kindPairs(true); }
    void serverGoneInTheMiddle()
    {
        // This has to come before QFETCH: with a single engine kindPairs(true) adds no data row,
        // so there would be no from and to to fetch.
        if (TestDb::kinds().size() < 2)
            QSKIP("Kein PostgreSQL-Server für die Tests (KAVENDRO_TEST_PG)");
        QFETCH(int, from);
        QFETCH(int, to);
        TestDb src{DbKind(from)}, dst{DbKind(to)};
        fill(src);
        // The pairs always differ in engine, so exactly one side is PostgreSQL: the source in one
        // data row, the target in the other. Both directions have to leave the target as it was.
        TestDb& pg = DbKind(from) == DbKind::PostgreSQL ? src : dst;
        const qint64 pid = pg.db().scalar("SELECT pg_backend_pid()").toLongLong();
        // The server process to be ended is the one behind pg's own connection. The order to end
        // it comes over a second connection, which lives on afterwards.
        auto admin = store::Database::open(pg.catalogueFile(), store::Presence::Quiet);
        const QStringList before = dump(dst.db());
        int tables = 0;
        QVERIFY_THROWS_EXCEPTION(store::Error, store::copyDatabase(src.db(), dst.db(), [&](const QString&) {
            if (++tables == 1)
                admin->exec("SELECT pg_terminate_backend(?)", {pid});
        }));
        // The first table was reported and no second one, so the copy broke off between the two
        // and not before it began.
        QCOMPARE(tables, 1);
        // Nothing of the copy stays in the target.
        auto check = store::Database::open(dst.catalogueFile(), store::Presence::Quiet);
        // Read over a new connection, because dst's own may be the one that was ended.
        QCOMPARE(dump(*check), before);
        QCOMPARE(rows(*check, "Mitarb"), 0);
    }
};

QTEST_GUILESS_MAIN(TestCopy)
#include "test_copy.moc"
