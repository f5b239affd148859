#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/planerqueries.h"
#include "support/testdb.h"

#include <QTest>

using namespace kavendro;
using namespace kavendro::test;

class TestPlanerQueries : public QObject {
    Q_OBJECT
private slots:
    void bornOnAndByNumber_data() { TestDb::addKindColumn(); }
    void bornOnAndByNumber();
};

void TestPlanerQueries::bornOnAndByNumber()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    store::Mitarb mit(t.db());
    auto add = [&](const QString& name, const QDate& geb) {
        store::MitarbRow r;
        r.Nachname = name;
        r.GebDatum = geb;
        return mit.add(r);
    };
    const int leap = add(QStringLiteral("Schalt"), QDate(1980, 2, 29));
    const int a = add(QStringLiteral("Aug"), QDate(1970, 8, 17));
    const int b = add(QStringLiteral("Aug2"), QDate(2001, 8, 17));
    add(QStringLiteral("Ohne"), QDate());
    const int gone = add(QStringLiteral("Weg"), QDate(1990, 8, 17));
    mit.markDeleted(gone);

    auto numbers = [](const QList<store::MitarbRow>& rows) {
        QList<int> n;
        for (const auto& r : rows)
            n << r.LfdNr;
        return n;
    };
    QCOMPARE(numbers(store::employeesBornOn(t.db(), 8, 17)), (QList<int>{a, b}));
    QCOMPARE(numbers(store::employeesBornOn(t.db(), 2, 29)), QList<int>{leap});
    QVERIFY(store::employeesBornOn(t.db(), 2, 28).isEmpty());
    QCOMPARE(numbers(store::employeesWithNumbers(t.db(), {b, 999, leap, gone})), (QList<int>{leap, b}));
    QVERIFY(store::employeesWithNumbers(t.db(), {}).isEmpty());

    // The views' absence read: only days of existing employees, with the fields shown.
    store::Kalender kal(t.db());
    store::KalenderRow k;
    k.Datum = QDate(2020, 8, 17);
    k.Grund = QStringLiteral("Urlaub");
    k.Info = QStringLiteral("Kur");
    k.Genehmigt = true;
    k.VertrLfdNr = a;
    k.LfdNr = b;
    kal.upsert(k);
    k.LfdNr = gone;
    kal.upsert(k);
    k.LfdNr = a;
    k.Datum = QDate(2020, 8, 18);
    k.Genehmigt = false;
    kal.upsert(k);
    const auto rows = store::planAbsencesBetween(t.db(), QDate(2020, 8, 17), QDate(2020, 8, 18));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].day.LfdNr, b);
    QCOMPARE(rows[0].employee.Nachname, QStringLiteral("Aug2"));
    QVERIFY(rows[0].employee.id != 0);
    QCOMPARE(rows[0].day.VertrLfdNr, a);
    QCOMPARE(rows[0].day.Info, QStringLiteral("Kur"));
    QVERIFY(rows[0].day.Genehmigt);
    QCOMPARE(rows[1].day.Datum, QDate(2020, 8, 18));
    QVERIFY(!rows[1].day.Genehmigt);
}

QTEST_GUILESS_MAIN(TestPlanerQueries)
#include "test_planerqueries.moc"
