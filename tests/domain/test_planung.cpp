// Planning help on a small database: the department's busiest day of a range and its limit
// question, and what a range of days does to the remaining entitlement.
#include "domain/belegung.h"
#include "domain/clock.h"
#include "domain/restanspruch.h"
#include "domain/sammeleintrag.h"
#include "store/kalender.h"
#include "store/mitgrp.h"
#include "store/anspruch.h"
#include "store/mitarb.h"
#include "support/testdb.h"

#include <QtTest>

using namespace kavendro;
using kavendro::test::TestDb;

namespace {

QList<QDate> tageVon(const QDate& von, int n)
{
    QList<QDate> out;
    for (int i = 0; i < n; ++i)
        out << von.addDays(i);
    return out;
}

// Vertrieb: Meier (the one entering), six colleagues in service, Alt (left on 31.07.2027) and
// Neu (joins on 16.08.2027); Technik: two employees. Monday 09.08. to Friday 13.08.2027.
struct Fixture {
    TestDb tdb;
    int meier = 0, alt = 0, neu = 0, technik1 = 0;
    QList<int> vertrieb;

    Fixture()
    {
        meier = tdb.addEmployee("Meier", "Anna", "Vertrieb");
        for (int i = 0; i < 6; ++i)
            vertrieb << tdb.addEmployee(QStringLiteral("Kollege%1").arg(i), {}, i == 0 ? "vertrieb " : "Vertrieb");
        alt = tdb.addEmployee("Alt", {}, "Vertrieb");
        neu = tdb.addEmployee("Neu", {}, "Vertrieb");
        technik1 = tdb.addEmployee("Technik1", {}, "Technik");
        tdb.addEmployee("Technik2", {}, "Technik");
        store::Mitarb m(tdb.db());
        auto a = *m.get(alt);
        a.AusDatum = QDate(2027, 7, 31);
        a.deAktiv = true;
        m.update(a);
        auto n = *m.get(neu);
        n.EinDatum = QDate(2027, 8, 16);
        m.update(n);
    }
};

} // namespace

class TestPlanung : public QObject {
    Q_OBJECT
private slots:
    void overlap();
    void limit_data();
    void limit();
    void consumption();
    void teamEntry_data();
    void teamEntry();
};

void TestPlanung::overlap()
{
    Fixture f;
    const QDate mo(2027, 8, 9);
    // Tuesday: two colleagues (one not approved) and the departed one, who does not count.
    f.tdb.addDay(f.vertrieb[0], mo.addDays(1), "Urlaub", true);
    f.tdb.addDay(f.vertrieb[1], mo.addDays(1), "Krank", false);
    f.tdb.addDay(f.alt, mo.addDays(1));
    // Thursday: three colleagues; Technik's days and Meier's own never count.
    for (int i = 2; i < 5; ++i)
        f.tdb.addDay(f.vertrieb[i], mo.addDays(3));
    f.tdb.addDay(f.technik1, mo.addDays(3));
    f.tdb.addDay(f.technik1, mo.addDays(2));
    f.tdb.addDay(f.meier, mo.addDays(2));
    // The weekend after is not among the counting days.
    for (int i = 0; i < 6; ++i)
        f.tdb.addDay(f.vertrieb[i], mo.addDays(5));

    const QList<QDate> woche = tageVon(mo, 5);
    DepartmentLoad b = departmentLoad(f.tdb.db(), f.meier, woche);
    QCOMPARE(b.day, mo.addDays(3));
    QCOMPARE(b.absent, 3);
    QCOMPARE(b.employees, 7);        // Meier and six colleagues: Alt has left, Neu not joined yet
    QCOMPARE(departmentLoadText(b), QStringLiteral("Am 12.08.2027 sind bereits 3 von 7 Mitarbeitern der Abteilung Vertrieb abwesend."));

    // Only Tuesday: the departed colleague's day is left out.
    b = departmentLoad(f.tdb.db(), f.meier, {mo.addDays(1)});
    QCOMPARE(b.absent, 2);
    // Nobody else absent: no line.
    b = departmentLoad(f.tdb.db(), f.meier, {mo});
    QVERIFY(!b.day.isValid());
    QCOMPARE(departmentLoadText(b), QString());
    // One colleague: the singular.
    b = departmentLoad(f.tdb.db(), f.technik1, {mo.addDays(3)});
    QCOMPARE(departmentLoadText(b), QString());
    f.tdb.addDay(f.vertrieb[5], mo.addDays(16));
    b = departmentLoad(f.tdb.db(), f.meier, {mo.addDays(16)});
    QCOMPARE(departmentLoadText(b), QStringLiteral("Am 25.08.2027 ist bereits 1 von 8 Mitarbeitern der Abteilung Vertrieb abwesend."));
}

// The question before OK: 3 of 7 absent plus the employee is 4 of 7 (57,1 %).
void TestPlanung::limit_data()
{
    QTest::addColumn<QString>("einstellung");
    QTest::addColumn<bool>("frage");
    QTest::newRow("no limit") << "" << false;
    QTest::newRow("no number") << "viel" << false;
    QTest::newRow("limit above") << "60" << false;
    QTest::newRow("limit below") << "50" << true;
    QTest::newRow("limit with comma and sign") << "57,1 %" << true;
}

void TestPlanung::limit()
{
    QFETCH(QString, einstellung);
    QFETCH(bool, frage);
    DepartmentLoad b;
    b.department = "Vertrieb";
    b.day = QDate(2027, 8, 12);
    b.absent = 3;
    b.employees = 7;
    const QString text = departmentLoadQuestion(b, maxAbsentPercent(einstellung));
    QCOMPARE(!text.isEmpty(), frage);
    if (frage)
        QVERIFY2(text.startsWith("Am 12.08.2027 wären 4 von 7 Mitarbeitern der Abteilung Vertrieb abwesend (57,1 %)"),
                 qPrintable(text));
}

// A range over the turn of the year: days of the reason already there are not counted twice,
// a year without entitlement is left out, the remainder goes below zero.
void TestPlanung::consumption()
{
    Fixture f;
    store::Anspruch a(f.tdb.db());
    a.add({0, f.meier, 2027, "Urlaub", 3});
    a.add({0, f.meier, 2027, "Urlaub", 2});      // a second row adds to the first
    a.add({0, f.meier, 2027, "Krank", 10});
    f.tdb.addDay(f.meier, QDate(2027, 3, 1), "Urlaub", true);
    f.tdb.addDay(f.meier, QDate(2027, 3, 2), "Urlaub", false);
    f.tdb.addDay(f.meier, QDate(2027, 12, 27), "Urlaub", true);   // inside the range already
    f.tdb.addDay(f.meier, QDate(2027, 12, 28), "Krank", true);    // another reason: overwritten

    AbsenceSave s;
    s.entry.LfdNr = f.meier;
    s.entry.Grund = "Urlaub";
    const QList<QDate> tage{QDate(2027, 12, 27), QDate(2027, 12, 28), QDate(2027, 12, 29), QDate(2028, 1, 3)};
    const QList<EntitlementUse> v = entitlementUse(f.tdb.db(), s, tage);
    QCOMPARE(v.size(), 1);
    QCOMPARE(v[0].year, 2027);
    QCOMPARE(v[0].newDays, 2);
    QCOMPARE(v[0].before.entitlementSum, 5.0);
    QCOMPARE(v[0].before.remainder(), 2.0);
    QCOMPARE(v[0].remainderAfter(), 0.0);
    QCOMPARE(entitlementUseText(v, tage.size()), QStringLiteral("Der Zeitraum belegt 4 Tage. Rest 2027: 2 von 5 Tagen, danach 0."));
    QCOMPARE(overdrawnQuestion(v, "Urlaub"), QString());
    QCOMPARE(remainderText(reasonSummary(f.tdb.db(), f.meier, 2027, "Urlaub"), 2027),
             QStringLiteral("Resturlaub 2027: 2 von 5 Tagen (1 nicht genehmigt)"));

    // One day more is one too many.
    const QList<EntitlementUse> mehr = entitlementUse(f.tdb.db(), s, tage + QList<QDate>{QDate(2027, 12, 30)});
    QCOMPARE(mehr[0].remainderAfter(), -1.0);
    QCOMPARE(overdrawnQuestion(mehr, "Urlaub"),
             QStringLiteral("2027: Der Zeitraum belegt 3 Tage Urlaub, es bleiben aber nur 2 von 5 Tagen.\n\nTrotzdem eintragen?"));

    // Editing the entry of 01.03. onto 30.12.: the day moves, the count stays.
    s.editing = true;
    s.oldLfdNr = f.meier;
    s.oldDate = QDate(2027, 3, 1);
    s.from = QDate(2027, 12, 30);
    const QList<EntitlementUse> bewegt = entitlementUse(f.tdb.db(), s, {QDate(2027, 12, 30)});
    QCOMPARE(bewegt[0].newDays, 0);

    // A reason without entitlement and an employee without any: nothing but the day count.
    s = {};
    s.entry.LfdNr = f.neu;
    s.entry.Grund = "Urlaub";
    QVERIFY(entitlementUse(f.tdb.db(), s, tage).isEmpty());
    QCOMPARE(entitlementUseText({}, 1), QStringLiteral("Der Zeitraum belegt 1 Tag."));
    QCOMPARE(remainderText(reasonSummary(f.tdb.db(), f.neu, 2027, "Urlaub"), 2027), QString());
}

// A works week for Vertrieb and the group "Messe" (Technik1 in it): the departed colleague is
// left out; a colleague's day of another reason stays or is overwritten, as answered.
void TestPlanung::teamEntry_data()
{
    QTest::addColumn<bool>("andereUeberschreiben");
    QTest::newRow("other reasons left alone") << false;
    QTest::newRow("other reasons overwritten") << true;
}

void TestPlanung::teamEntry()
{
    QFETCH(bool, andereUeberschreiben);
    Fixture f;
    store::MitGrp(f.tdb.db()).add(f.technik1, "Messe");
    const QDate mo(2027, 8, 9);
    f.tdb.addDay(f.vertrieb[0], mo, "Krank", true);
    f.tdb.addDay(f.vertrieb[1], mo.addDays(1), "Betriebsurlaub", false);
    f.tdb.addDay(f.technik1, mo.addDays(7), "Krank");      // after the range: untouched

    BulkChoice a;
    a.departments = {"VERTRIEB"};
    a.groups = {"messe"};
    a.employees = {f.meier};
    setToday(QDate(2027, 8, 1));
    const QList<int> wer = bulkEmployees(f.tdb.db(), a);
    QCOMPARE(wer.size(), 9);      // Meier, six colleagues, Neu (joins later, still staff), Technik1
    QVERIFY(!wer.contains(f.alt));
    QVERIFY(wer.contains(f.technik1));
    a.includeLeft = true;
    QVERIFY(bulkEmployees(f.tdb.db(), a).contains(f.alt));
    setToday({});

    AbsenceSave s;
    s.entry.Grund = "Betriebsurlaub";
    s.entry.GrundNr = 7;
    s.entry.Genehmigt = true;
    s.entry.Info = " Sommerpause";
    s.from = mo;
    s.to = mo.addDays(6);
    const BulkPlan p = planBulkEntry(f.tdb.db(), s, wer);
    QCOMPARE(p.days.size(), 5);
    QCOMPARE(p.rowCount(), 45);
    QCOMPARE(p.overwritten, 2);
    QCOMPARE(p.otherReasons, 1);
    QCOMPARE(bulkPlanText(p), QStringLiteral("9 Mitarbeiter, 5 Tage je Mitarbeiter: 45 Tage werden eingetragen, "
                                           "2 vorhandene Tage überschrieben (1 mit anderem Grund)."));

    QCOMPARE(saveBulkEntry(f.tdb.db(), s, wer, andereUeberschreiben), andereUeberschreiben ? 45 : 44);
    store::Kalender kal(f.tdb.db());
    QCOMPARE(kal.get(f.vertrieb[0], mo)->Grund, andereUeberschreiben ? "Betriebsurlaub" : "Krank");
    const auto tag = kal.get(f.vertrieb[1], mo.addDays(1));
    QVERIFY(tag->Genehmigt);
    QCOMPARE(tag->Info, QStringLiteral("Sommerpause"));
    QCOMPARE(kal.get(f.technik1, mo.addDays(7))->Grund, QStringLiteral("Krank"));
    QVERIFY(!kal.get(f.alt, mo));
    QCOMPARE(kal.count(), 46);      // with Technik1's later day; the kept day replaces a written one
}

QTEST_GUILESS_MAIN(TestPlanung)
#include "test_planung.moc"
