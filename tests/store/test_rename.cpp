// Carrying a new name into the referring rows, and a reason's new colour into its days, on both engines.
#include "store/abt.h"
#include "store/anspruch.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "store/rename.h"
#include "support/testdb.h"

#include <QtTest>

using namespace kavendro;
using namespace kavendro::store;
using kavendro::test::DbKind;
using kavendro::test::TestDb;

class TestRename : public QObject {
    Q_OBJECT
private slots:
    void carry_data() { TestDb::addKindColumn(); }
    void carry();
    void tooLongLeavesAll_data() { TestDb::addKindColumn(); }
    void tooLongLeavesAll();
};

void TestRename::carry()
{
    QFETCH(int, kind);
    TestDb tdb{DbKind(kind)};
    Database& db = tdb.db();
    const int vertrieb = tdb.addDepartment("Vertrieb");
    tdb.addDepartment("Nord", "VERTRIEB");
    tdb.addDepartment("Vertrieb Süd");   // a longer name is another department
    const int m = tdb.addEmployee("Meier", "Hans", "vertrieb");
    tdb.addEmployee("Schulz", "Eva", "Vertrieb Süd");
    QCOMPARE(countReferences(db, Reference::Abteilung, "Vertrieb  ", vertrieb), 2);
    QCOMPARE(carryName(db, Reference::Abteilung, "Vertrieb", "Verkauf", vertrieb), 2);
    QCOMPARE(Mitarb(db).get(m)->Abteilung, QStringLiteral("Verkauf"));
    QCOMPARE(Abt(db).byName("Nord")->AbtMutter, QStringLiteral("Verkauf"));
    QCOMPARE(countReferences(db, Reference::Abteilung, "Vertrieb"), 0);

    MitGrp(db).add(m, "team");
    MitGrp(db).add(m, "Team Nord");
    QCOMPARE(carryName(db, Reference::Gruppe, "Team", "Projekt"), 1);
    QVERIFY(MitGrp(db).isMember(m, "Projekt"));
    QVERIFY(MitGrp(db).isMember(m, "Team Nord"));

    // Reasons: letters exact; the recolouring touches only days still in the old colour.
    tdb.addDay(m, QDate(2024, 3, 4), "Urlaub");
    tdb.addDay(m, QDate(2024, 3, 5), "URLAUB");
    Anspruch(db).add({0, m, 2024, "Urlaub", 30});
    QCOMPARE(countReferences(db, Reference::Grund, "Urlaub"), 2);
    QCOMPARE(carryName(db, Reference::Grund, "Urlaub", "Ferien"), 2);
    Kalender kal(db);
    QCOMPARE(kal.get(m, QDate(2024, 3, 4))->Grund, QStringLiteral("Ferien"));
    QCOMPARE(kal.get(m, QDate(2024, 3, 5))->Grund, QStringLiteral("URLAUB"));
    QCOMPARE(Anspruch(db).forEmployee(m).first().Grund, QStringLiteral("Ferien"));
    QCOMPARE(colourReason(db, "Ferien", 0, 255), 1);
    QCOMPARE(colourReason(db, "Ferien", 0, 77), 0);   // no day of the old colour left
    QCOMPARE(kal.get(m, QDate(2024, 3, 4))->GrundFarbe, 255);
    QCOMPARE(kal.get(m, QDate(2024, 3, 5))->GrundFarbe, 0);
}

// A new name longer than a referring field is refused, and nothing is carried.
void TestRename::tooLongLeavesAll()
{
    QFETCH(int, kind);
    TestDb tdb{DbKind(kind)};
    Database& db = tdb.db();
    const int m = tdb.addEmployee("Meier", "Hans");
    tdb.addDay(m, QDate(2024, 3, 4), "Urlaub");
    Anspruch(db).add({0, m, 2024, "Urlaub", 30});
    QVERIFY_THROWS_EXCEPTION(Error, carryName(db, Reference::Grund, "Urlaub", QString(16, 'x')));
    QCOMPARE(Kalender(db).get(m, QDate(2024, 3, 4))->Grund, QStringLiteral("Urlaub"));
    QCOMPARE(Anspruch(db).forEmployee(m).first().Grund, QStringLiteral("Urlaub"));
}

QTEST_GUILESS_MAIN(TestRename)
#include "test_rename.moc"
