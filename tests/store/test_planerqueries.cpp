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
}

QTEST_GUILESS_MAIN(TestPlanerQueries)
#include "test_planerqueries.moc"
