// The table classes on both engines: numbering, deletion marks, orders and searches, one row per
// employee and day, refused over-long texts.
#include "support/testdb.h"

#include "store/abt.h"
#include "store/anspruch.h"
#include "store/feiertag.h"
#include "store/fields.h"
#include "store/graphen.h"
#include "store/grp.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "store/queries.h"
#include "store/rows.h"
#include "store/staff.h"

#include <QTest>

using namespace kavendro;
using namespace kavendro::store;
using kavendro::test::DbKind;
using kavendro::test::TestDb;

namespace {

// Keeps the order of the rows, so a comparison with a fixed list checks the sorting as well as the
// content.
QStringList surnames(const QList<MitarbRow>& rows)
{
    QStringList out;
    for (const MitarbRow& r : rows)
        out << r.Nachname;
    return out;
}

// Every field of each row, one line per row.
QStringList lines(const QList<MitarbRow>& rows)
{
    // A missing date becomes an empty piece of text between two bars. The row id is part of the
    // line, so equal surnames in a different order still make two lists differ.
    QStringList out;
    for (const MitarbRow& m : rows)
        out << QStringList{QString::number(m.id), QString::number(m.LfdNr), m.Nachname, m.Vorname, m.Kuerzel,
                           m.Abteilung, m.Tel, m.EMail, m.Info, QString::number(m.VertrLfdNr), m.Bild,
                           m.EinDatum.toString(Qt::ISODate), m.AusDatum.toString(Qt::ISODate), m.PersonalNr,
                           QString::number(m.deAktiv), m.Anrede, m.GebDatum.toString(Qt::ISODate),
                           QString::number(m.BeschArt)}
                   .join('|');
    return out;
}

// Same form for calendar rows. Numbers go through QString::number, which writes a fraction with at
// most six significant digits; the halves and whole days used here come through unchanged.
QStringList lines(const QList<KalenderRow>& rows)
{
    QStringList out;
    for (const KalenderRow& k : rows)
        out << QStringList{QString::number(k.id), QString::number(k.LfdNr), k.Datum.toString(Qt::ISODate),
                           QString::number(k.GrundNr), k.Grund, QString::number(k.GrundFarbe), k.Info,
                           QString::number(k.Wert), QString::number(k.VertrLfdNr), QString::number(k.Genehmigt),
                           k.UserName}
                   .join('|');
    return out;
}

} // namespace

// Qt Test runs each test slot once per row of the slot with the same name plus _data, so each test
// is repeated per database kind. Each run creates its own TestDb, which is why the tests can count
// on numbers starting at 1 and on exact row counts. Tests with further columns fill their own
// table and loop over TestDb::kinds() themselves.
class TestTables : public QObject {
    Q_OBJECT
private slots:
    void numbering_data() { TestDb::addKindColumn(); }
    void numbering();
    void deletionMarks_data() { TestDb::addKindColumn(); }
    void deletionMarks();
    void orders_data() { TestDb::addKindColumn(); }
    void orders();
    void leadingPartSearch_data();
    void leadingPartSearch();
    void oneRowPerDay_data() { TestDb::addKindColumn(); }
    void oneRowPerDay();
    void tooLong_data();
    void tooLong();
    void manyNewDays_data() { TestDb::addKindColumn(); }
    void manyNewDays();
    void joinedAbsences_data() { TestDb::addKindColumn(); }
    void joinedAbsences();
    void roundTrip_data() { TestDb::addKindColumn(); }
    void roundTrip();
    void wholeReadsAsTheDatabaseSortsThem_data();
    void wholeReadsAsTheDatabaseSortsThem();
    void chosenEmployeesDays_data();
    void chosenEmployeesDays();
    void manyDaysAsOneByOne_data();
    void manyDaysAsOneByOne();
};

void TestTables::numbering()
{
    QFETCH(int, kind);
    // The kind travels through the data table as an int and is turned back into the enum here; the
    // same opening is used by the other tests.
    TestDb t{DbKind(kind)};
    // First 1, then 2, in every numbered table.
    QCOMPARE(t.addDepartment("Verkauf"), 1);
    QCOMPARE(t.addDepartment("Einkauf"), 2);
    QCOMPARE(t.addGroup("Team A"), 1);
    QCOMPARE(t.addGroup("Team B"), 2);
    QCOMPARE(t.addReason("Urlaub"), 1);
    QCOMPARE(t.addReason("Krank"), 2);
    QCOMPARE(t.addEmployee("Alt"), 1);
    QCOMPARE(t.addEmployee("Neu"), 2);

    // Deleting the highest department and adding again reuses its number ...
    Abt(t.db()).markDeleted(2);
    // With 2 marked as deleted, 1 is the highest number still in use, so 2 is given out a second
    // time.
    QCOMPARE(t.addDepartment("Lager"), 2);
    Grund(t.db()).markDeleted(2);
    QCOMPARE(t.addReason("Schulung"), 2);
    // ... for employees it does not: the new one must not inherit the old one's days.
    t.addDay(2, QDate(2021, 3, 1));
    // Marking the employee leaves the day of 1 March 2021 under number 2. If 2 were given out
    // again, that day would show up for the new employee.
    Mitarb(t.db()).markDeleted(2);
    const int next = t.addEmployee("Später");
    // The marked row still counts towards the highest number here, so the next is 3 and not 2 as
    // for departments and reasons.
    QCOMPARE(next, 3);
    QVERIFY(Kalender(t.db()).forEmployee(next).isEmpty());
    // Numbers taken together are used up together.
    t.db().transaction([&] { QCOMPARE(t.db().nextNumber(Numbered::Mitarb, 5), 4); });
    // nextNumber returned 4 as the first of a block of five, so 4 to 8 are taken although no
    // employee was written with them. The next one gets 9.
    QCOMPARE(t.addEmployee("Danach"), 9);
}

void TestTables::deletionMarks()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    // Both employees get a day on the same date, and only Albers a membership. That lets the
    // checks below tell a deleted employee from a deleted day.
    const int a = t.addEmployee("Albers", "Anna", "Verkauf");
    const int b = t.addEmployee("Berg", "Bernd", "Verkauf");
    t.addDepartment("Verkauf");
    t.addGroup("Team");
    t.addReason("Urlaub");
    t.addDay(a, QDate(2021, 5, 3));
    t.addDay(b, QDate(2021, 5, 3));
    MitGrp(t.db()).add(a, "Team");

    Mitarb(t.db()).markDeleted(a);
    // The literal 1 is the number of the only department, group and reason, as each table starts
    // counting at 1.
    Abt(t.db()).markDeleted(1);
    Grp(t.db()).markDeleted(1);
    Grund(t.db()).markDeleted(1);
    // The opposite case to Albers: Berg stays, but his day goes.
    Kalender(t.db()).remove(b, QDate(2021, 5, 3));

    QVERIFY(!Mitarb(t.db()).get(a));
    // The search must not fall back to another employee either: Berg does not begin with the
    // wanted text, so there is no row to return.
    QVERIFY(!Mitarb(t.db()).seek(Mitarb::Order::nachname, "Albers"));
    QCOMPARE(Mitarb(t.db()).count(), 1);
    QCOMPARE(surnames(Mitarb(t.db()).all(Mitarb::Order::nachname)), QStringList{"Berg"});
    QVERIFY(!Abt(t.db()).byName("Verkauf"));
    QCOMPARE(Abt(t.db()).count(), 0);
    QVERIFY(!Grp(t.db()).seek(Grp::Order::gruppe, "Team"));
    QVERIFY(!Grund(t.db()).get(1));
    QVERIFY(!Kalender(t.db()).get(b, QDate(2021, 5, 3)));
    // The deleted employee's rows stay where they are.
    QVERIFY(Kalender(t.db()).get(a, QDate(2021, 5, 3)));
    // The membership was entered as "Team"; the question is asked in lower case with a trailing
    // blank and must still find it.
    QVERIFY(MitGrp(t.db()).isMember(a, "team "));
    // Two days were added and only Berg's was removed. The day of the marked employee is still
    // counted.
    QCOMPARE(Kalender(t.db()).count(), 1);
}

void TestTables::orders()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    // The order of entry matters: müller comes before Muller and both fold to the same sort key,
    // so only the entry order can separate them.
    t.addEmployee("müller", "", "verkauf");
    t.addEmployee("Muller", "", "Verkauf");
    t.addEmployee("Mayer", "", "Einkauf");
    t.addEmployee("Öztürk", "", "einkauf");
    t.addEmployee("Ostmann", "", "Verkauf");
    t.addEmployee("Strauß", "", "Lager");
    t.addEmployee("Strausberg", "", "");
    Mitarb m(t.db());
    // Surnames: case ignored, umlauts with their base letter, ß as SS; ties in entry order.
    QCOMPARE(surnames(m.all(Mitarb::Order::nachname)),
             (QStringList{"Mayer", "müller", "Muller", "Ostmann", "Öztürk", "Strausberg", "Strauß"}));
    // Descending turns the ties round as well: Muller, entered second, now stands before müller. A
    // sort that only reversed the key and kept ties in entry order would fail here.
    QCOMPARE(surnames(m.all(Mitarb::Order::nachname, true)),
             (QStringList{"Strauß", "Strausberg", "Öztürk", "Ostmann", "Muller", "müller", "Mayer"}));
    // Department of the employee: as stored, upper case before lower case.
    QStringList departments;
    for (const MitarbRow& r : m.all(Mitarb::Order::abteilung))
        departments << r.Abteilung;
    // The employee without a department comes first. Because case counts, "einkauf" lands behind
    // both "Verkauf" rows instead of next to "Einkauf".
    QCOMPARE(departments, (QStringList{"", "Einkauf", "Lager", "Verkauf", "Verkauf", "einkauf", "verkauf"}));

    t.addDepartment("verkauf süd");
    t.addDepartment("Einkauf");
    t.addDepartment("VERKAUF NORD");
    QStringList abt;
    for (const AbtRow& r : Abt(t.db()).all(Abt::Order::abteilung))
        abt << r.Abteilung;
    // The department table itself ignores case, unlike the employee's department above: "VERKAUF
    // NORD" stands before "verkauf süd" because N comes before S, not because of its capitals.
    QCOMPARE(abt, (QStringList{"Einkauf", "VERKAUF NORD", "verkauf süd"}));

    // Memberships as the database orders them: by group key (case and umlauts folded), employee
    // and entry; or by employee first. Removed ones are left out.
    MitGrp g(t.db());
    // Ids follow this list, from 1 for the first pair to 8 for the last. Employee 3 is added to
    // "Team" and "TEAM", and both rows stay, so add does not merge spellings.
    const QList<QPair<int, QString>> added{{3, "Team"}, {1, "team"}, {2, "Ärzte"}, {1, "Lager"},
                                           {1, "Azubis"}, {3, "TEAM"}, {2, "Team"}, {2, "Arzte"}};
    for (const auto& [nr, name] : added)
        g.add(nr, name);
    // Takes out the row with id 4, which is why 4 is missing from the expected lists.
    g.remove(1, "Lager");
    // One line per row as "id LfdNr Gruppe", the same form that ordered builds from its query, so
    // the two can be compared directly.
    auto listed = [](const QList<MitGrpRow>& rows) {
        QStringList out;
        for (const MitGrpRow& r : rows)
            out << QString::number(r.id) + " " + QString::number(r.LfdNr) + " " + r.Gruppe;
        return out;
    };
    // Puts the sort columns into the SQL text as they are, so it is meant for the fixed column
    // lists below and not for outside input.
    auto ordered = [&](const QString& by) {
        QStringList out;
        t.db().forEach("SELECT id, LfdNr, Gruppe FROM MitGrp WHERE geloescht = 0 ORDER BY " + by, {},
                       [&](const QSqlQuery& q) { out << q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString(); });
        return out;
    };
    // Ärzte and Arzte share a key and an employee, so ids 3 and 8 decide. In the team group the
    // employee comes first: 2 for employee 1, 7 for employee 2, then 1 and 6 for employee 3.
    QCOMPARE(listed(g.all(MitGrp::Order::Gruppe)),
             (QStringList{"3 2 Ärzte", "8 2 Arzte", "5 1 Azubis", "2 1 team", "7 2 Team", "1 3 Team", "6 3 TEAM"}));
    // The fixed list above pins the order down; this one shows that the database sorts by the same
    // key, so neither can drift away unnoticed.
    QCOMPARE(listed(g.all(MitGrp::Order::Gruppe)), ordered("gruppe_key, LfdNr, id"));
    QCOMPARE(listed(g.all(MitGrp::Order::LfdNr)), ordered("LfdNr, gruppe_key, id"));
    // One group's members: its exact name, case and trailing blanks ignored, in that order.
    QCOMPARE(listed(g.forGroup("team ")), (QStringList{"2 1 team", "7 2 Team", "1 3 Team", "6 3 TEAM"}));
    // Ärzte sorts together with Arzte but is a different group: the umlaut is folded for the
    // order, not when members are looked up.
    QCOMPARE(listed(g.forGroup("Arzte")), QStringList{"8 2 Arzte"});
}

void TestTables::leadingPartSearch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("found");      // empty: nothing found
    // "Lag" fits both Lager and Lagerhalle, and the one that sorts first wins. "Verkaufsleitung"
    // finds nothing because a stored name must begin with the wanted text, not the other way
    // round.
    const QList<QPair<QString, QString>> cases = {
        {"Verkauf", "VERKAUF NORD"},   // no exact match: the longer name that begins with it
        {"verkauf n", "VERKAUF NORD"},
        {"Lager", "Lager"},            // the exact match comes first
        {"Lag", "Lager"},
        {"Übung", "Ubungsraum"},
        {"Zentrale", ""},
        {"Verkaufsleitung", ""},
    };
    for (DbKind k : TestDb::kinds())
        for (const auto& c : cases)
            QTest::newRow(qPrintable(TestDb::kindName(k) + ": " + c.first)) << int(k) << c.first << c.second;
}

void TestTables::leadingPartSearch()
{
    QFETCH(int, kind);
    QFETCH(QString, wanted);
    QFETCH(QString, found);
    TestDb t{DbKind(kind)};
    // Lagerhalle is entered before Lager, so a search that took the first entered match would fail
    // the "Lager" case.
    for (const char* name : {"VERKAUF NORD", "Lagerhalle", "Lager", "Ubungsraum", "Verwaltung"})
        t.addDepartment(name);
    const auto row = Abt(t.db()).seek(Abt::Order::abteilung, wanted);
    // Without a row this yields a null QString, which Qt treats as equal to the empty text of the
    // table.
    QCOMPARE(row ? row->Abteilung : QString(), found);
}

void TestTables::oneRowPerDay()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    const int a = t.addEmployee("Albers");
    Kalender k(t.db());
    KalenderRow r;
    r.LfdNr = a;
    r.Datum = QDate(2021, 7, 5);
    r.Grund = "Urlaub";
    r.GrundFarbe = 255;
    // The first write creates the row. The second has the same employee and date, so it must
    // replace reason and info instead of adding a row.
    k.upsert(r);
    r.Grund = "Krank";
    r.Info = "zweite Fassung";
    k.upsert(r);
    QCOMPARE(k.count(), 1);
    // The result is dereferenced without a test; the count just before already showed that one row
    // is there.
    QCOMPARE(k.get(a, r.Datum)->Grund, QString("Krank"));
    QCOMPARE(k.get(a, r.Datum)->Info, QString("zweite Fassung"));

    // A day deleted and written again is one visible row.
    k.remove(a, r.Datum);
    k.upsert(r);
    // count leaves out marked rows, so this holds whether or not the deleted version is still
    // stored behind the new one.
    QCOMPARE(k.count(), 1);

    // Many rows at once: whole or not at all.
    QList<KalenderRow> rows;
    // Five days from 2 to 6 August, none of which touches the existing row of 5 July.
    for (int i = 0; i < 5; ++i) {
        KalenderRow d = r;
        d.Datum = QDate(2021, 8, 2).addDays(i);
        rows << d;
    }
    // Only the fourth row is too long, by one character. The three valid rows before it must not
    // stay behind when the call fails.
    rows[3].Info = QString(width::KalenderInfo + 1, 'x');
    QVERIFY_THROWS_EXCEPTION(Error, k.upsertMany(rows));
    QCOMPARE(k.count(), 1);
    rows[3].Info.clear();
    k.upsertMany(rows);
    // One row from July plus five from August.
    QCOMPARE(k.count(), 6);
    // Searching by the employee alone lands on his earliest day.
    QCOMPARE(k.forEmployee(a).first().Datum, QDate(2021, 7, 5));
    // Both ends belong to the range: 3 and 4 August give two rows.
    QCOMPARE(k.forEmployee(a, QDate(2021, 8, 3), QDate(2021, 8, 4)).size(), 2);
    // The range covers 3, 4, 5 and 6 August and then runs on past the last row; days without a row
    // are not counted.
    QCOMPARE(k.removeRange(a, QDate(2021, 8, 3), QDate(2021, 8, 30)), 4);
    // What remains is 5 July and 2 August, the days on either side of the removed stretch.
    QCOMPARE(k.count(), 2);
}

void TestTables::tooLong_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    for (DbKind k : TestDb::kinds())
        for (const char* f : {"Nachname", "Kuerzel", "Abteilung", "EMail"})
            QTest::newRow(qPrintable(TestDb::kindName(k) + ": " + f)) << int(k) << QString(f);
}

void TestTables::tooLong()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    TestDb t{DbKind(kind)};
    MitarbRow r;
    r.Nachname = "Albers";
    // Points into r, so writing through target changes just the field under test. EMail is the
    // last arm and takes any name not listed, so a new field in the data needs an arm here and one
    // in the width choice below.
    QString* target = field == "Nachname" ? &r.Nachname : field == "Kuerzel" ? &r.Kuerzel
                      : field == "Abteilung" ? &r.Abteilung : &r.EMail;
    const int w = field == "Nachname" ? width::Nachname : field == "Kuerzel" ? width::Kuerzel
                  : field == "Abteilung" ? width::Abteilung : width::EMail;
    // Trailing blanks don't count ...
    *target = QString(w, 'a') + "   ";
    // The text is as long as the field allows plus three blanks, and is still accepted.
    QCOMPARE(Mitarb(t.db()).add(r), 1);
    // Has weight when Nachname is the field under test: the surname read back must fit the width,
    // so the extra blanks were not kept. For the other fields the surname is just Albers.
    QCOMPARE(Mitarb(t.db()).get(1)->Nachname.size() <= width::Nachname, true);
    // ... one character more is refused with the field's name, and nothing is written.
    *target = QString(w + 1, 'a');
    // Caught by hand because number and text of the error are examined, which a plain check for an
    // exception would not allow.
    try {
        Mitarb(t.db()).add(r);
        // Reached only if add accepts the text; without it a missing error would go unnoticed.
        QFAIL("kein Fehler");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(ErrTooLong));
        QVERIFY2(e.message().contains("Feld " + field), qPrintable(e.message()));
    }
    QCOMPARE(Mitarb(t.db()).count(), 1);
    // The refused add came after number 1, so a number taken before the length check would make
    // this 3.
    QCOMPARE(t.addEmployee("Berg"), 2);      // no number was used up
}

void TestTables::joinedAbsences()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    // Entry order, surnames and departments all disagree on purpose: Zander is number 1, Otto 2,
    // Albers 3. A result left in number order would not match.
    const int zoe = t.addEmployee("Zander", "Zoe", "Einkauf");
    const int otto = t.addEmployee("Otto", "Olga", "verkauf");
    const int anna = t.addEmployee("Albers", "Anna", "Verkauf");
    const int gone = t.addEmployee("Weg", "Willi", "Einkauf");
    const QDate day(2022, 2, 14);
    for (int n : {anna, otto, zoe, gone})
        t.addDay(n, day);
    t.addDay(anna, day.addDays(1));
    // Takes the stored row and writes it back with a substitute, so reason and other fields stay
    // as addDay set them.
    KalenderRow sub = *Kalender(t.db()).get(otto, day);
    sub.VertrLfdNr = anna;
    Kalender(t.db()).upsert(sub);
    Mitarb(t.db()).markDeleted(gone);

    // The same date for start and end asks for that one day; Anna's following day must not appear.
    const QList<AbsenceRow> rows = absencesBetween(t.db(), day, day);
    QStringList got;
    // employee is used without a test, even for the deleted employee, whose name must come out
    // empty; substitute is tested because most rows have none. Both names are filled in by one arg
    // call, so a percent sign in the first could not be taken for a placeholder.
    for (const AbsenceRow& r : rows)
        got << QString("%1:%2:%3").arg(r.day.LfdNr).arg(r.employee->Nachname, r.substitute ? r.substitute->Nachname : QString());
    // By department (case ignored), then surname; the deleted employee's row has no employee.
    QCOMPARE(got, (QStringList{QString("%1::").arg(gone), QString("%1:Zander:").arg(zoe),
                               QString("%1:Albers:").arg(anna), QString("%1:Otto:Albers").arg(otto)}));
    QCOMPARE(rows.at(1).employee->Vorname, QString("Zoe"));
    // The four rows of the first day plus Anna's second one.
    QCOMPARE(absencesBetween(t.db(), day, day.addDays(1)).size(), 5);
}

// Days added in bulk (many rows per statement) read back field by field through the
// large read; a day that exists already makes the whole addition fail, also its earlier batches.
void TestTables::manyNewDays()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    const int a = t.addEmployee("Albers"), b = t.addEmployee("Brandt");
    QList<KalenderRow> rows;
    // Two consecutive rows share a date, one for each employee, so no pair of employee and date
    // repeats. The 450 rows cover 225 dates, from 30 December 2019 to 10 August 2020, all inside
    // the range read back below.
    for (int i = 0; i < 450; ++i) {
        KalenderRow d;
        d.LfdNr = i % 2 ? a : b;
        d.Datum = QDate(2019, 12, 30).addDays(i / 2);
        d.GrundNr = i % 3;
        d.Grund = i % 3 ? "Urlaub" : "Krank";
        d.GrundFarbe = 0xFFFFFF - i;
        // Semicolon, quotes, tab, backslash and line break are the characters a bulk write or a
        // fast read could split or alter. The other rows carry no info at all.
        d.Info = i % 7 ? QString() : QString("Kur in Bad Tölz; \"Haus %1\"\tZimmer\\3\r\nab 8 Uhr").arg(i);
        d.Wert = i % 5 ? 1.0 : 0.5;
        // Every fourth row, which belongs to b, gets a as substitute; the others have 0.
        d.VertrLfdNr = i % 4 ? 0 : (i % 2 ? b : a);
        d.Genehmigt = i % 3 != 1;
        d.UserName = i % 2 ? "Schulz" : "Özdemir";
        rows << d;
    }
    Kalender k(t.db());
    k.addMany(rows);
    const QList<KalenderRow> back = k.between(QDate(2019, 1, 1), QDate(2020, 12, 31));
    QCOMPARE(back.size(), rows.size());
    // Looks rows up by employee and date, so the comparison does not depend on the order in which
    // between returns them.
    QHash<QPair<int, QDate>, KalenderRow> byDay;
    for (const KalenderRow& r : back)
        byDay.insert({r.LfdNr, r.Datum}, r);
    for (const KalenderRow& w : rows) {
        // value gives a default row when the key is missing and reports nothing itself; the
        // comparisons that follow have to expose it.
        const KalenderRow r = byDay.value({w.LfdNr, w.Datum});
        QCOMPARE(r.LfdNr, w.LfdNr);
        QCOMPARE(r.GrundNr, w.GrundNr);
        QCOMPARE(r.Grund, w.Grund);
        QCOMPARE(r.GrundFarbe, w.GrundFarbe);
        QCOMPARE(r.Info, w.Info);
        QCOMPARE(r.Wert, w.Wert);
        QCOMPARE(r.VertrLfdNr, w.VertrLfdNr);
        QCOMPARE(r.Genehmigt, w.Genehmigt);
        QCOMPARE(r.UserName, w.UserName);
        QVERIFY(r.id > 0);
    }

    QList<KalenderRow> more;
    for (int i = 0; i < 420; ++i) {
        KalenderRow d = rows[i];
        d.Datum = d.Datum.addYears(2);
        more << d;
    }
    more.last() = rows.last();   // in the last statement: the earlier ones are undone too
    QVERIFY_THROWS_EXCEPTION(Error, k.addMany(more));
    // Still exactly the rows of the first call: the failed addition left nothing behind.
    QCOMPARE(k.count(), 450);
}

void TestTables::roundTrip()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    MitarbRow m;
    m.Nachname = "Groß";
    m.Vorname = "Jörg";
    m.Kuerzel = "JG";
    m.Abteilung = "Lager";
    m.Tel = "0711 123";
    m.EMail = "jg@example.com";
    m.Info = "Notiz";
    // No employee has this number in the fresh database. The row is expected to be stored all the
    // same.
    m.VertrLfdNr = 7;
    m.Bild = "Bilder\\jg.png";
    m.EinDatum = QDate(2019, 4, 1);
    m.PersonalNr = "P-77";
    m.deAktiv = true;
    m.Anrede = "Herr";
    // A leap day, so a date rebuilt from its parts wrongly would show.
    m.GebDatum = QDate(1980, 2, 29);
    m.BeschArt = 0.75;
    const int n = Mitarb(t.db()).add(m);
    const MitarbRow back = *Mitarb(t.db()).get(n);
    QCOMPARE(back.Nachname, m.Nachname);
    QCOMPARE(back.Bild, m.Bild);
    QCOMPARE(back.EinDatum, m.EinDatum);
    QVERIFY(back.AusDatum.isNull());
    QCOMPARE(back.GebDatum, m.GebDatum);
    QCOMPARE(back.deAktiv, true);
    QCOMPARE(back.BeschArt, 0.75);
    QCOMPARE(Mitarb(t.db()).scan([](const MitarbRow& r) { return r.PersonalNr == "P-77"; }).size(), 1);
    // The row was filled by hand without its number; update needs it to find which employee to
    // change.
    m.LfdNr = n;
    m.AusDatum = QDate(2023, 6, 30);
    Mitarb(t.db()).update(m);
    QCOMPARE(Mitarb(t.db()).get(n)->AusDatum, QDate(2023, 6, 30));

    FeiertagRow f{0, QDate(2022, 12, 25), "1. Weihnachtstag", 255};
    const qint64 id = Feiertag(t.db()).add(f);
    Feiertag(t.db()).add({0, QDate(2022, 12, 25), "Zweiter Eintrag", 0});
    // Two holidays may share a date, unlike an employee's days. get returns the one entered first,
    // while between gives both.
    QCOMPARE(Feiertag(t.db()).get(QDate(2022, 12, 25))->id, id);
    QCOMPARE(Feiertag(t.db()).between(QDate(2022, 12, 1), QDate(2022, 12, 31)).size(), 2);

    // An entitlement is looked up by employee, year and reason together, so the entries for 2022
    // and 2023 stand side by side.
    Anspruch(t.db()).add({0, n, 2022, "Urlaub", 30});
    QCOMPARE(Anspruch(t.db()).get(n, 2022, "Urlaub")->Anzahl, 30.0);
    Anspruch(t.db()).add({0, n, 2023, "Urlaub", 12.5});     // half days
    QCOMPARE(Anspruch(t.db()).get(n, 2023, "Urlaub")->Anzahl, 12.5);

    // The length is given because the first byte is zero; without it QByteArray would stop there
    // and hold nothing.
    const QByteArray chart("\x00\x01chart\xff", 8);
    Graphen(t.db()).setOleGraph(chart);
    QCOMPARE(Graphen(t.db()).oleGraph(), chart);

    t.addReason("Urlaub", 100);
    t.addDay(n, QDate(2022, 1, 3), "urlaub ");
    KalenderRow k;
    k.LfdNr = n;
    k.Datum = QDate(2022, 1, 4);
    k.Grund = "Urlaub";
    k.GrundFarbe = 5;     // changed by hand: keeps its colour
    Kalender(t.db()).upsert(k);
    // One row changes. The day of 3 January goes to 200 although its reason was written "urlaub "
    // in lower case with a trailing blank; the one of 4 January stays at 5.
    QCOMPARE(Kalender(t.db()).recolour("URLAUB", 0, 200), 1);
    QCOMPARE(Kalender(t.db()).get(n, QDate(2022, 1, 3))->GrundFarbe, 200);
    QCOMPARE(Kalender(t.db()).get(n, QDate(2022, 1, 4))->GrundFarbe, 5);
}

void TestTables::wholeReadsAsTheDatabaseSortsThem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("orderBy");   // the database's own order of the same rows
    // The names are more than labels: the test looks at how they begin and end to choose the call
    // to make. Renaming one can silently switch it to another read.
    const QList<std::pair<const char*, const char*>> cases{
        {"staff by number", "LfdNr"},
        {"staff by short name, descending", "Kuerzel DESC, id DESC"},
        {"staff by department", "Abteilung, id"},
        {"staff by surname", "nachname_key, id"},
        {"staff matching", "nachname_key, id"},
        {"snapshot", "nachname_key, LfdNr"},
        {"days of one employee", "LfdNr, Datum"},
        {"days of one employee, bounded", "LfdNr, Datum"},
    };
    for (DbKind k : TestDb::kinds())
        for (const auto& [read, orderBy] : cases)
            QTest::addRow("%s/%s", qPrintable(TestDb::kindName(k)), read) << int(k) << QString(read) << QString(orderBy);
}

// The reads of the whole staff and of an employee's days, which come straight from the engine,
// give the rows the database gives for the same order, every field alike: texts with umlauts,
// quotes and empty ones, missing dates, fractions, marked rows left out.
void TestTables::wholeReadsAsTheDatabaseSortsThem()
{
    QFETCH(int, kind);
    QFETCH(QString, read);
    QFETCH(QString, orderBy);
    TestDb t{DbKind(kind)};
    Mitarb mitarb(t.db());
    // Fourteen employees share these seven names, so each key has ties. Albers gets numbers 2, 6,
    // 9 and 13, and Müller and Muller fold to one key.
    const QStringList names{"Müller", "Albers", "Muller", "Ängeby", "Strauß", "Albers", "O'Brien"};
    for (int i = 0; i < 14; ++i) {
        MitarbRow m;
        m.Nachname = names[i % names.size()];
        m.Vorname = i % 3 ? "Jörg" : "";
        m.Kuerzel = QString("K%1").arg(i % 4);
        m.Abteilung = i % 4 ? "Verkauf" : "Öffentlichkeit \"Süd\"";
        m.Tel = QString("0711 %1").arg(i);
        m.Info = i % 5 ? "" : "Zeile 1\nZeile 2\t\\";
        m.VertrLfdNr = i % 2 ? 1 : 0;
        m.EinDatum = i % 3 ? QDate(2019, 4, 1 + i) : QDate();
        m.AusDatum = i % 6 == 1 ? QDate(2023, 6, 30) : QDate();
        m.PersonalNr = i % 2 ? QString("P-%1").arg(i) : "";
        m.deAktiv = i % 6 == 1;
        m.Anrede = i % 2 ? "Frau" : "Herr";
        m.GebDatum = i % 4 ? QDate(1980, 2, 29) : QDate();
        m.BeschArt = i % 3 ? 1.0 : 0.75;
        mitarb.add(m);
    }
    // Once 2 has become 900, that Albers still has the lowest id of the four but the highest
    // number. He comes first among them where the id breaks ties and last in the snapshot, where
    // the number does.
    mitarb.markDeleted(3);
    // The row ids of equal surnames no longer follow the numbers.
    t.db().write("UPDATE Mitarb SET LfdNr = 900 WHERE LfdNr = 2");
    Kalender kalender(t.db());
    // Dates run backwards from 12 to 1 March, so entry order is the reverse of the expected order.
    // Two of three rows belong to employee 2, the rest to employee 5.
    for (int i = 0; i < 12; ++i) {
        KalenderRow k;
        k.LfdNr = i % 3 ? 2 : 5;
        k.Datum = QDate(2024, 3, 1).addDays(11 - i);
        k.GrundNr = i % 2;
        k.Grund = i % 2 ? "Krank" : "Urlaub";
        k.GrundFarbe = 0xFFFFFF - i;
        k.Info = i % 4 ? "" : "Kur in Bad Tölz; \"Haus\"";
        k.Wert = i % 3 ? 1.0 : 0.5;
        k.VertrLfdNr = i % 2 ? 4 : 0;
        k.Genehmigt = i % 3 != 1;
        k.UserName = "Özdemir";
        kalender.upsert(k);
    }
    kalender.remove(2, QDate(2024, 3, 4));
    const QDate from(2024, 3, 3), to(2024, 3, 9);

    const bool days = read.startsWith("days");
    const bool bounded = read.endsWith("bounded");
    const bool matching = read == "staff matching";
    // Chooses by first letter or by the inactive mark. Ängeby is not meant by the 'A', although it
    // sorts among the names with A.
    const auto wanted = [](const MitarbRow& m) { return m.Nachname.startsWith('A') || m.deAktiv; };
    QString where = days ? " AND LfdNr = 2" : "";
    QVariantList binds;
    if (bounded) {
        where += " AND Datum >= ? AND Datum <= ?";
        binds << dateValue(from) << dateValue(to);
    }
    // The yardstick: a plain query sorted by the database. The column list and the read function
    // of the same type belong together, since the fields are read from the query in that order.
    QSqlQuery q = t.db().exec(QString("SELECT %1 FROM %2 WHERE geloescht = 0%3 ORDER BY %4")
                                  .arg(days ? detail::kalenderColumns() : detail::mitarbColumns(),
                                       days ? "Kalender" : "Mitarb", where, orderBy),
                              binds);
    QList<MitarbRow> staff;
    QList<KalenderRow> rows;
    while (q.next())
        if (days)
            rows << detail::readKalender(q);
        else if (const MitarbRow m = detail::readMitarb(q); !matching || wanted(m))
            staff << m;
    // Keeps two empty lists from passing as equal. In the bounded case employee 2 has exactly
    // three days left, 5, 7 and 8 March, after the 4th was removed.
    QVERIFY(days ? rows.size() >= 3 : staff.size() >= 5);

    // Names that match none of the tests end up as the surname order, which is how "staff by
    // surname" gets there.
    if (days)
        QCOMPARE(lines(bounded ? kalender.forEmployee(2, from, to) : kalender.forEmployee(2)), lines(rows));
    else if (read == "snapshot")
        QCOMPARE(lines(t.db().staff()->rows), lines(staff));
    else if (matching)
        QCOMPARE(lines(mitarb.scan(wanted)), lines(staff));
    else
        QCOMPARE(lines(mitarb.all(read.endsWith("number") ? Mitarb::Order::lfdnr
                                  : read.contains("short name") ? Mitarb::Order::kuerzel
                                  : read.endsWith("department") ? Mitarb::Order::abteilung
                                                                : Mitarb::Order::nachname,
                                  read.endsWith("descending"))),
                 lines(staff));
}

void TestTables::chosenEmployeesDays_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    // Counted down from 450, so the numbers arrive in the reverse of the expected order, and the
    // few employees with days are spread over the list.
    QList<int> many;       // more numbers than one statement takes, most without days
    for (int nr = 450; nr >= 1; --nr)
        many << nr;
    const QDate from(2024, 3, 3), to(2024, 3, 9);
    // A number given twice must not double its rows. In the case of the single last day only
    // employee 3 has a row, as 2 and 5 have none on 9 March.
    const QList<std::tuple<const char*, QList<int>, QDate, QDate>> cases{
        {"one employee", {2}, from, to},
        {"unsorted, twice, one without days", {7, 5, 2, 5}, from, to},
        {"only one without days", {7}, from, to},
        {"none", {}, from, to},
        {"one day at the range's end", {2, 5, 3}, to, to},
        {"across statements", many, from, to},
    };
    for (DbKind k : TestDb::kinds())
        for (const auto& [name, chosen, f, t] : cases)
            QTest::addRow("%s/%s", qPrintable(TestDb::kindName(k)), name) << int(k) << chosen << f << t;
}

// The chosen employees' days of a range are the database's own rows of the range in its order
// by employee and date, with the others' days and marked rows left out.
void TestTables::chosenEmployeesDays()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, chosen);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    TestDb t{DbKind(kind)};
    Kalender kalender(t.db());
    const QList<int> employees{2, 5, 3, 201, 301, 449};
    QList<KalenderRow> rows;
    // Four rows per date from 1 to 12 March, with the employee moving on at each row, so no
    // employee has two rows on one date.
    for (int i = 0; i < 48; ++i) {
        KalenderRow k;
        k.LfdNr = employees[i % employees.size()];
        k.Datum = QDate(2024, 3, 1).addDays(i / 4);       // days before and after the range too
        k.GrundNr = i % 2;
        k.Grund = i % 2 ? "Krank" : "Urlaub";
        k.Info = i % 5 ? "" : "Messe \"Süd\"";
        k.Wert = i % 3 ? 1.0 : 0.5;
        k.Genehmigt = i % 3 != 1;
        rows << k;
    }
    kalender.upsertMany(rows);
    kalender.remove(2, QDate(2024, 3, 4));
    kalender.remove(5, QDate(2024, 3, 5));       // marked, then written anew
    // Row 19 is employee 5 on 5 March (19 % 6 = 1, 19 / 4 = 4), the very day just removed. It must
    // come back once, with the new reason.
    KalenderRow again = rows[19];
    again.Grund = "Schulung";
    kalender.upsert(again);

    QSqlQuery q = t.db().exec("SELECT " + detail::kalenderColumns()
                                  + " FROM Kalender WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY LfdNr, Datum",
                              {dateValue(from), dateValue(to)});
    QList<KalenderRow> expected;
    while (q.next())
        if (const KalenderRow k = detail::readKalender(q); chosen.contains(k.LfdNr))
            expected << k;
    QCOMPARE(lines(kalender.forEmployees(chosen, from, to)), lines(expected));
}

void TestTables::manyDaysAsOneByOne_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    // One row, just under, at and over a full statement's rows, and several statements.
    for (DbKind k : TestDb::kinds())
        for (int n : {1, 199, 200, 201, 457})
            QTest::newRow(qPrintable(TestDb::kindName(k) + ": " + QString::number(n))) << int(k) << n;
}

// Many days written at once leave the table as writing them one after the other does: existing
// days updated in place, marked ones left alone, a day given twice holding the later version.
void TestTables::manyDaysAsOneByOne()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    const QDate first(2024, 5, 1);
    QList<KalenderRow> rows;
    for (int i = 0; i < count; ++i) {
        KalenderRow k;
        k.LfdNr = 1 + i % 3;
        k.Datum = first.addDays(i / 3);
        // Row 36 repeats row 26, employee 3 on 9 May. With 457 rows, row 406 repeats row 396, so
        // the two versions lie on either side of row 400.
        if (i % 37 == 36) {      // again a day given before in this write
            k.LfdNr = rows[i - 10].LfdNr;
            k.Datum = rows[i - 10].Datum;
        }
        k.GrundNr = i % 4;
        k.Grund = i % 2 ? "Krank" : "Urlaub";
        // Differs from row to row, so it shows which version of a repeated day was kept.
        k.GrundFarbe = i;
        // Quote, semicolon, comment dashes and question mark would break or shift a statement that
        // took the text as SQL or as a placeholder.
        k.Info = i % 5 ? QString::number(i) : "O'Neil; -- \"Süd\"\t?";
        k.Wert = i % 3 ? 1.0 : 0.5;
        k.VertrLfdNr = i % 7 ? 0 : 2;
        k.Genehmigt = i % 3 != 1;
        k.UserName = "Planer";
        rows << k;
    }
    QStringList tables[2];
    // Way 0 writes all rows in one call, way 1 one at a time, each into a new database with the
    // same starting rows.
    for (int way = 0; way < 2; ++way) {
        TestDb t{DbKind(kind)};
        for (const char* name : {"Albers", "Brandt", "Claasen"})
            t.addEmployee(name);
        // Row 0 falls on this day and must update it. The day added next is removed again before
        // the writes, and row 4 falls on it, so a marked row meets a new one.
        t.addDay(1, first, "Schulung");
        t.addDay(2, first.addDays(1), "Schulung");
        Kalender kalender(t.db());
        kalender.remove(2, first.addDays(1));
        if (way == 0)
            kalender.upsertMany(rows);
        else
            for (const KalenderRow& k : rows)
                kalender.upsert(k);
        // Reads marked rows too, as they must match as well. The id is left out because the two
        // ways need not number rows alike; geloescht and Grund in the order keep rows of the same
        // day in a fixed sequence.
        QSqlQuery q = t.db().exec("SELECT LfdNr, Datum, GrundNr, Grund, GrundFarbe, Info, Wert, VertrLfdNr, Genehmigt, "
                                  "UserName, geloescht FROM Kalender ORDER BY LfdNr, Datum, geloescht, Grund");
        while (q.next()) {
            QStringList line;
            // 11 is the number of columns selected above and has to change with them.
            for (int c = 0; c < 11; ++c)
                line << q.value(c).toString();
            tables[way] << line.join('|');
        }
    }
    QCOMPARE(tables[0], tables[1]);
}

// Runs with a core application only, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestTables)
#include "test_tables.moc"
