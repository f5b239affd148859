#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/planerqueries.h"
#include "support/testdb.h"

#include <QTest>
#include <algorithm>

using namespace kavendro;
using namespace kavendro::test;

class TestPlanerQueries : public QObject {
    Q_OBJECT
private slots:
    void bornOnAndByNumber_data() { TestDb::addKindColumn(); }
    void bornOnAndByNumber();
    void leanReads_data() { TestDb::addKindColumn(); }
    void leanReads();
};

void TestPlanerQueries::bornOnAndByNumber()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    store::Mitarb mit(t.db());
    auto add = [&](const QString& name, const QDate& born) {
        store::MitarbRow r;
        r.Nachname = name;
        r.GebDatum = born;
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
    QCOMPARE(rows[0].employee->Nachname, QStringLiteral("Aug2"));
    QVERIFY(rows[0].employee->id != 0);
    QCOMPARE(rows[0].day.VertrLfdNr, a);
    QCOMPARE(rows[0].day.Info, QStringLiteral("Kur"));
    QVERIFY(rows[0].day.Genehmigt);
    QCOMPARE(rows[1].day.Datum, QDate(2020, 8, 18));
    QVERIFY(!rows[1].day.Genehmigt);
}

void TestPlanerQueries::leanReads()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    store::Mitarb mit(t.db());
    auto add = [&](const QString& lastName, const QString& kuerzel, bool departed = false) {
        store::MitarbRow r;
        r.Nachname = lastName;
        r.Vorname = QStringLiteral("Eva");
        r.Anrede = QStringLiteral("Frau");
        r.Tel = QStringLiteral("0815");
        r.Abteilung = QStringLiteral("Lager");
        r.Kuerzel = kuerzel;
        r.deAktiv = departed;
        return mit.add(r);
    };
    const int zorn = add(QStringLiteral("Zorn"), QStringLiteral("ZO"));
    const int oehl = add(QStringLiteral("Öhler"), QStringLiteral("OE"), true);
    const int adam = add(QStringLiteral("adam"), QStringLiteral("AD"));
    const int gone = add(QStringLiteral("Borg"), QStringLiteral("BO"));
    mit.markDeleted(gone);

    // The employees: existing ones in last-name key order, with the fields the planner shows.
    QStringList keys;
    const auto staff = store::planStaff(t.db(), &keys);
    QList<int> order;
    for (const auto& m : staff)
        order << m.LfdNr;
    QCOMPARE(order, (QList<int>{adam, oehl, zorn}));
    QCOMPARE(keys, (QStringList{"ADAM", "OHLER", "ZORN"}));
    QCOMPARE(staff[1].Nachname, QStringLiteral("Öhler"));
    QCOMPARE(staff[1].Kuerzel, QStringLiteral("OE"));
    QVERIFY(staff[1].deAktiv);
    QVERIFY(!staff[0].deAktiv);
    QCOMPARE(staff[0].Vorname + staff[0].Anrede + staff[0].Tel + staff[0].Abteilung,
             QStringLiteral("EvaFrau0815Lager"));
    QCOMPARE(store::planStaff(t.db()).size(), 3);

    // The days of a span and who is absent per day: employees not checked, deleted days left out,
    // numbers of several digits.
    store::Kalender kal(t.db());
    auto day = [&](int nr, const QDate& d, const QString& info = {}) {
        store::KalenderRow k;
        k.LfdNr = nr;
        k.Datum = d;
        k.Grund = QStringLiteral("Urlaub");
        k.Info = info;
        k.VertrLfdNr = zorn;
        k.Genehmigt = nr == adam;
        kal.upsert(k);
    };
    const QDate d1(2020, 8, 17), d2(2020, 8, 18), d3(2020, 8, 19);
    day(zorn, d1, QStringLiteral("Kur"));
    day(123456, d1);
    day(adam, d1);
    day(adam, d2);
    day(oehl, d2);
    kal.remove(oehl, d2);
    day(zorn, d3);
    day(adam, QDate(2020, 8, 20));

    const auto rows = store::planDaysBetween(t.db(), d1, d3);
    QStringList got;
    for (const auto& k : rows)
        got << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(k.Datum.toString(Qt::ISODate)).arg(k.LfdNr)
                   .arg(k.Grund, k.Info).arg(int(k.Genehmigt)).arg(k.VertrLfdNr);
    QCOMPARE(got, (QStringList{QStringLiteral("2020-08-17 %1 Urlaub Kur 0 %1").arg(zorn),
                               QStringLiteral("2020-08-17 %1 Urlaub  1 %2").arg(adam).arg(zorn),
                               QStringLiteral("2020-08-17 123456 Urlaub  0 %1").arg(zorn),
                               QStringLiteral("2020-08-18 %1 Urlaub  1 %2").arg(adam).arg(zorn),
                               QStringLiteral("2020-08-19 %1 Urlaub  0 %1").arg(zorn)}));

    const auto absent = store::absentNumbersBetween(t.db(), d1, d3);
    QCOMPARE(absent.size(), 3);
    QList<QList<int>> numbers;
    for (const auto& a : absent) {
        QList<int> n = a.LfdNr;
        std::sort(n.begin(), n.end());
        numbers << n;
    }
    QCOMPARE(absent[0].Datum, d1);
    QCOMPARE(absent[1].Datum, d2);
    QCOMPARE(absent[2].Datum, d3);
    QCOMPARE(numbers, (QList<QList<int>>{{zorn, adam, 123456}, {adam}, {zorn}}));
    QVERIFY(store::absentNumbersBetween(t.db(), QDate(2020, 9, 1), QDate(2020, 9, 30)).isEmpty());

    // A span left out: in the middle, at either end, covering everything, outside.
    const auto dates = [&](const QDate& skipFrom, const QDate& skipTo) {
        QList<QDate> out;
        for (const auto& a : store::absentNumbersBetween(t.db(), d1, d3, skipFrom, skipTo))
            out << a.Datum;
        return out;
    };
    QCOMPARE(dates(d2, d2), (QList<QDate>{d1, d3}));
    QCOMPARE(dates(d1.addDays(-3), d1), (QList<QDate>{d2, d3}));
    QCOMPARE(dates(d3, d3.addDays(5)), (QList<QDate>{d1, d2}));
    QCOMPARE(dates(d1.addDays(-1), d3.addDays(1)), QList<QDate>{});
    QCOMPARE(dates(d3.addDays(1), d3.addDays(7)), (QList<QDate>{d1, d2, d3}));

    // The month report's read: the same days as the database orders them, with number, date,
    // reason and approval, in any order.
    store::KalenderRow kuer;
    kuer.LfdNr = zorn;
    kuer.Datum = d2;
    kuer.Grund = QStringLiteral("Kür");
    kal.upsert(kuer);
    const auto line = [](int nr, const QDate& d, const QString& grund, bool genehmigt) {
        return QStringLiteral("%1 %2 %3 %4").arg(d.toString(Qt::ISODate)).arg(nr).arg(grund).arg(int(genehmigt));
    };
    QStringList expected, reasons;
    for (const auto& k : store::planDaysBetween(t.db(), d1, d3))
        expected << line(k.LfdNr, k.Datum, k.Grund, k.Genehmigt);
    store::reasonDaysBetween(t.db(), d1, d3, [&](int nr, const QDate& d, QByteArrayView grund, bool genehmigt) {
        reasons << line(nr, d, QString::fromUtf8(grund), genehmigt);
    });
    QVERIFY(expected.contains(line(zorn, d2, QStringLiteral("Kür"), false)));
    reasons.sort();
    expected.sort();
    QCOMPARE(reasons, expected);
}

QTEST_GUILESS_MAIN(TestPlanerQueries)
#include "test_planerqueries.moc"
