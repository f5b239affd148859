// The month report's table: which lines the selections and groupings give, in which order, the
// day codes, the total lines with their counts and shares, the headlines, and the read from the
// database on both engines.
#include "domain/dates.h"
#include "domain/rep01.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "support/testdb.h"

#include <QtTest>

using namespace kavendro;
using kavendro::test::TestDb;

namespace {

// Derives the other fields from the name: "Berg" gets first name "VBerg" and short sign "BER".
// Three letters are one more than the report shows, so the cut to two can be checked in lines().
store::MitarbRow mitarb(int nr, const QString& name, const QString& dept, bool hasLeft = false)
{
    store::MitarbRow m;
    m.LfdNr = nr;
    m.Nachname = name;
    m.Vorname = QStringLiteral("V") + name;
    m.Abteilung = dept;
    m.Kuerzel = name.left(3).toUpper();
    m.deAktiv = hasLeft;
    return m;
}

// Employees in surname order: Adler (1, Verkauf), Berg (2, Lager), Cramer (3, Verkauf, has left),
// Dorn (4, Lager). Memberships: Adler in Nord and Süd, Berg in Nord, Cramer in Süd, Dorn in none.
QList<store::MitarbRow> personal()
{
    return {mitarb(1, "Adler", "Verkauf"), mitarb(2, "Berg", "Lager"), mitarb(3, "Cramer", "Verkauf", true),
            mitarb(4, "Dorn", "Lager")};
}

// Adler has two rows here, so he yields two lines wherever the grouping involves groups. The row
// for number 9 has no employee in personal() and must yield no line at all.
QList<store::MitGrpRow> memberships()
{
    return {{0, 1, "Nord"}, {0, 1, QStringLiteral("Süd")}, {0, 2, "Nord"}, {0, 3, QStringLiteral("Süd")},
            {0, 9, "Nord"} /* employee that no longer exists */};
}

// "alle" returns the selection as constructed, which stands for no restriction. Any other text is
// a comma-separated list of the chosen entries.
Rep01Selection selectionOf(const QString& entries)
{
    Rep01Selection l;
    if (entries == QLatin1String("alle"))
        return l;
    l.alle = false;
    // Splitting an empty string would give a list with one empty entry. The explicit empty list
    // makes "" mean that nothing is chosen.
    l.names = entries.isEmpty() ? QStringList{} : entries.split(QLatin1Char(','));
    // value(0) gives an empty string when the list is empty, where an index access would be out of
    // range.
    l.current = l.names.value(0);
    return l;
}

// Days count as approved unless the caller says otherwise; the approval decides between capitals
// ("UR") and small letters ("ur") in the day code.
store::KalenderRow day(int nr, const QDate& d, const QString& reason, bool approved = true)
{
    store::KalenderRow k;
    k.LfdNr = nr;
    k.Datum = d;
    k.Grund = reason;
    k.Genehmigt = approved;
    return k;
}

// "Gruppier|Summe|Nachname" per line; the grouping-4/5 keys with their inner blanks squeezed.
QStringList lineKeys(const Rep01& r)
{
    // simplified() trims the key and reduces each run of blanks to one, so the expected texts can
    // say "Lager Nord" without knowing how wide the report pads the first part. An employee line
    // has an empty middle part, as in "Nord||Adler".
    QStringList out;
    for (const auto& z : r.lines)
        out << z.gruppier().simplified() + QLatin1Char('|') + z.summe() + QLatin1Char('|') + z.nachname();
    return out;
}

} // namespace

// The tests call rep01erzeuge in two ways: most hand it lists built in memory, so order and
// figures can be checked without a database, and the two FromDatabase tests let it read the rows
// itself. The _data slots of those two add the engine as a column, so each runs once per database
// kind.
class TestRep01 : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void germanNameOrder();
    void orderOfTies_data();
    void orderOfTies();
    void dayCodesAndTotals_data();
    void dayCodesAndTotals();
    void dayGivenTwice_data();
    void dayGivenTwice();
    void employeeInTwoGroups();
    void manyReasons();
    void linesOutliveTheirSources();
    void headlines();
    void fromDatabase_data() { TestDb::addKindColumn(); }
    void fromDatabase();
    void tiesFromDatabase_data() { TestDb::addKindColumn(); }
    void tiesFromDatabase();
};

void TestRep01::lines_data()
{
    QTest::addColumn<int>("grouping");
    QTest::addColumn<QString>("departments");
    QTest::addColumn<QString>("groups");
    QTest::addColumn<bool>("hasLeft");
    QTest::addColumn<QStringList>("expected");

    // The first total line carries 30 underscores in the name column, as a rule between the
    // employees and their figures.
    const QString u = QString(30, QLatin1Char('_'));
    // Each group closes with three lines: the rule, the count of absent employees with the group's
    // size in its text, and the percentage. For two employees in Lager the middle one reads
    // "Lager|SUMME2|Abwesend von 2".
    const auto totals = [&](const QString& g, int n) {
        return QStringList{g + "|SUMME1|" + u, g + "|SUMME2|Abwesend von " + QString::number(n),
                           g + "|SUMME3|Abwesenheit in %"};
    };
    // Cramer has left and is missing here; the next row sets hasLeft, which brings the line back
    // and raises the size in the total from 3 to 4.
    QTest::newRow("alle, keine Gruppierung") << 1 << "alle" << "alle" << false
        << (QStringList{"||Adler", "||Berg", "||Dorn"} + totals("", 3));
    QTest::newRow("mit ausgeschiedenen") << 1 << "alle" << "alle" << true
        << (QStringList{"||Adler", "||Berg", "||Cramer", "||Dorn"} + totals("", 4));
    QTest::newRow("nach Abteilung") << 2 << "alle" << "alle" << false
        << (QStringList{"Lager||Berg", "Lager||Dorn"} + totals("Lager", 2) + QStringList{"Verkauf||Adler"} + totals("Verkauf", 1));
    // The selection "lager  " has to match the department "Lager": neither case nor trailing
    // blanks may matter.
    QTest::newRow("Abteilung, Gross/klein und Blanks egal") << 1 << "lager  " << "alle" << false
        << (QStringList{"||Berg", "||Dorn"} + totals("", 2));
    // A group selection also filters when the lines are not grouped by it. Cramer is in Süd only
    // and Dorn in no group, so Adler and Berg remain, and the key stays empty.
    QTest::newRow("nur Mitglieder der Gruppe") << 1 << "alle" << "nord" << false
        << (QStringList{"||Adler", "||Berg"} + totals("", 2));
    // Adler belongs to both groups and appears under each, so each total says 2 although only
    // three different people are listed.
    QTest::newRow("nach Gruppe, zwei Gruppen") << 3 << "alle" << QStringLiteral("Nord,Süd") << true
        << (QStringList{"Nord||Adler", "Nord||Berg"} + totals("Nord", 2) + QStringList{QStringLiteral("Süd||Adler"), QStringLiteral("Süd||Cramer")}
            + totals(QStringLiteral("Süd"), 2));
    // With a grouping that involves groups, an employee without any membership drops out even if
    // all groups are chosen: Dorn has a line in grouping 2 but none here. The key joins both
    // names, department first.
    QTest::newRow("Abteilung, dann Gruppe") << 4 << "alle" << "alle" << false
        << (QStringList{"Lager Nord||Berg"} + totals("Lager Nord", 1) + QStringList{"Verkauf Nord||Adler"} + totals("Verkauf Nord", 1)
            + QStringList{QStringLiteral("Verkauf Süd||Adler")} + totals(QStringLiteral("Verkauf Süd"), 1));
    // The same key the other way round, so the lines sort by group before department. The
    // department selection still applies and leaves Adler, once per group.
    QTest::newRow("Gruppe, dann Abteilung") << 5 << "Verkauf" << "alle" << false
        << (QStringList{"Nord Verkauf||Adler"} + totals("Nord Verkauf", 1) + QStringList{QStringLiteral("Süd Verkauf||Adler")}
            + totals(QStringLiteral("Süd Verkauf"), 1));
    // With nobody to list, the report holds a single blank line and no totals, so r.lines is not
    // empty even then.
    QTest::newRow("niemand passt: eine leere Zeile") << 1 << "Einkauf" << "alle" << false << QStringList{"||"};
    QTest::newRow("nichts gewählt: eine leere Zeile") << 3 << "alle" << "" << false << QStringList{"||"};
}

void TestRep01::lines()
{
    QFETCH(int, grouping);
    QFETCH(QString, departments);
    QFETCH(QString, groups);
    QFETCH(bool, hasLeft);
    QFETCH(QStringList, expected);
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.hGruppierung = grouping;
    a.hDeaktiv = hasLeft;
    a.department = selectionOf(departments);
    a.group = selectionOf(groups);
    // No calendar rows are passed, since this test is about which lines appear and in which order.
    const Rep01 r = rep01erzeuge(a, personal(), memberships(), {});
    QCOMPARE(lineKeys(r), expected);
    // Berg's "BER" from mitarb() must show as "BE". Rows in which Berg does not appear simply find
    // no line to check, and the test on summe() keeps total lines out.
    for (const auto& z : r.lines)
        if (z.summe().isEmpty() && z.lfdNr() == 2)
            QCOMPARE(z.kuerzel(), QStringLiteral("BE"));
}

// Names in the order of the tree and the lists: umlauts with their base letter, any case.
void TestRep01::germanNameOrder()
{
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.hGruppierung = 2;
    // The list is deliberately out of order, so the sorting must come from the report. By
    // character code "Ü" would come after "V", and "adler" and "Ängeby" after "Zimmermann"; the
    // expected order is the reverse in both cases.
    const QList<store::MitarbRow> people{mitarb(1, "Zimmermann", QStringLiteral("Übersetzung")),
                                        mitarb(2, QStringLiteral("Ängeby"), QStringLiteral("Übersetzung")),
                                        mitarb(3, "adler", QStringLiteral("Übersetzung")),
                                        mitarb(4, "Berg", "Vertrieb")};
    const QStringList names = lineKeys(rep01erzeuge(a, people, {}, {}));
    QCOMPARE(names.mid(0, 3), (QStringList{QStringLiteral("Übersetzung||adler"), QStringLiteral("Übersetzung||Ängeby"),
                                           QStringLiteral("Übersetzung||Zimmermann")}));
    QCOMPARE(names.at(3), QStringLiteral("Übersetzung|SUMME1|") + QString(30, u'_'));
    QCOMPARE(names.at(6), QStringLiteral("Vertrieb||Berg"));
}

// Lines whose keys tie keep the order they came in (the employees' last-name order): the same
// name in other letters, names alike in their first 30 characters, departments that differ
// only in case. The totals of such departments follow their lines as the index orders them.
void TestRep01::orderOfTies_data()
{
    QTest::addColumn<int>("grouping");
    QTest::addColumn<QStringList>("people");      // "number:last name:department" in the order given
    QTest::addColumn<QStringList>("expected");

    // The length has to be exactly 30: the row below adds one letter to reach a difference the
    // sort no longer sees, and cuts one off to get a difference it does see.
    const QString long30 = QStringLiteral("Abcdefghijklmnopqrstuvwxyzabcd");   // 30 characters
    const QString u = QString(30, QLatin1Char('_'));
    const auto totals = [&](const QString& g, int n) {
        return QStringList{g + "|SUMME1|" + u, g + "|SUMME2|Abwesend von " + QString::number(n),
                           g + "|SUMME3|Abwesenheit in %"};
    };
    // Berg and berg tie, as do Müller and Muller. The numbers run against the given order (2
    // before 1, 7 before 5), so a sort that fell back on the number would fail here.
    QTest::newRow("gleicher Schlüssel: wie gegeben") << 1
        << QStringList{"2:Berg:A", "1:berg:A", QStringLiteral("7:Müller:A"), "5:Muller:A", "3:Adler:A"}
        << (QStringList{"||Adler", "||Berg", "||berg", QStringLiteral("||Müller"), "||Muller"} + totals("", 5));
    // "...Z" stays ahead of "...A" because they differ first in the 31st character. The
    // 29-character name was given last but sorts first, being a prefix of the others. The names
    // are still shown in full.
    QTest::newRow("gleich in den ersten 30 Zeichen") << 1
        << QStringList{"1:" + long30 + "Z:A", "2:" + long30 + "A:A", "3:" + long30.left(29) + ":A"}
        << (QStringList{"||" + long30.left(29), "||" + long30 + "Z", "||" + long30 + "A"} + totals("", 3));
    // Lager and lager tie as sort keys, so their employees mix by surname, yet they are counted
    // apart: 2 and 1. Their total lines mix as well, first by SUMME number, then by text.
    // "Abwesend von 1" therefore precedes "Abwesend von 2", while the equal texts of SUMME1 and
    // SUMME3 keep Lager first.
    QTest::newRow("Abteilungen nur in Gross/klein verschieden") << 2
        << QStringList{"1:Adler:Lager", "2:Berg:lager", "3:Cramer:Lager", "4:Dorn:Verkauf"}
        << (QStringList{"Lager||Adler", "lager||Berg", "Lager||Cramer", "Lager|SUMME1|" + u, "lager|SUMME1|" + u,
                        "lager|SUMME2|Abwesend von 1", "Lager|SUMME2|Abwesend von 2", "Lager|SUMME3|Abwesenheit in %",
                        "lager|SUMME3|Abwesenheit in %", "Verkauf||Dorn"}
            + totals("Verkauf", 1));
}

void TestRep01::orderOfTies()
{
    QFETCH(int, grouping);
    QFETCH(QStringList, people);
    QFETCH(QStringList, expected);
    QList<store::MitarbRow> employees;
    for (const QString& l : people) {
        // The colon separates number, last name and department, so none of the three may contain
        // one.
        const QStringList f = l.split(QLatin1Char(':'));
        employees << mitarb(f[0].toInt(), f[1], f[2]);
    }
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.hGruppierung = grouping;
    QCOMPARE(lineKeys(rep01erzeuge(a, employees, {}, {})), expected);
}

void TestRep01::dayCodesAndTotals_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("absent");       // of the first `absent` employees on day 1 (approved Urlaub)
    QTest::addColumn<int>("members");        // employees in the group
    QTest::addColumn<QString>("reasons");    // reason selection
    QTest::addColumn<QString>("firstCode");
    QTest::addColumn<QString>("absolute");
    QTest::addColumn<QString>("prozent");

    // 100 percent does not fit the two characters of a day column and is shown as "**", whereas
    // the count 4 fits.
    QTest::newRow("alle vier von vier") << 3 << 4 << 4 << "alle" << "UR" << "4" << "**";
    QTest::newRow("einer von drei") << 3 << 1 << 3 << "alle" << "UR" << "1" << "33";
    QTest::newRow("zwei von drei") << 3 << 2 << 3 << "alle" << "UR" << "2" << "67";
    // 1 of 8 is 12.5 percent and must give 13. Cutting off would give 12, and so would rounding
    // halves to the even number.
    QTest::newRow("einer von acht: halbe aufwärts") << 3 << 1 << 8 << "alle" << "UR" << "1" << "13";
    // Days whose reason is not selected leave the code empty and are missing from both totals.
    QTest::newRow("Grund nicht gewählt") << 3 << 2 << 3 << "Krank" << "" << "" << "";
    // February 2024 has 29 days, so this row also checks that the columns for days 30 and 31 stay
    // empty.
    QTest::newRow("Februar") << 2 << 1 << 2 << "alle" << "UR" << "1" << "50";
}

void TestRep01::dayCodesAndTotals()
{
    QFETCH(int, month);
    QFETCH(int, absent);
    QFETCH(int, members);
    QFETCH(QString, reasons);
    QFETCH(QString, firstCode);
    QFETCH(QString, absolute);
    QFETCH(QString, prozent);

    QList<store::MitarbRow> people;
    QList<store::KalenderRow> days;
    // The first `absent` employees get an approved Urlaub on day 1, so that day's count and
    // percentage follow directly from the two numbers of the data row.
    for (int i = 1; i <= members; ++i) {
        people << mitarb(i, QStringLiteral("N%1").arg(i), "A");
        if (i <= absent)
            days << day(i, QDate(2024, month, 1), "Urlaub");
    }
    // Employee 1 besides: not approved on day 2, the last day of the month before and the first of
    // the month after; day 3 of an employee without a line.
    days << day(1, QDate(2024, month, 2), "Urlaub", false) << day(1, QDate(2024, month, 1).addDays(-1), "Krank")
         << day(1, QDate(2024, month, 1).addMonths(1), "Krank") << day(99, QDate(2024, month, 3), "Urlaub");
    Rep01Choices a;
    a.hMonat = month;
    a.hJahr = 2024;
    a.reason = selectionOf(reasons);
    const Rep01 r = rep01erzeuge(a, people, {}, days);
    // One department and no grouping give one set of three total lines. Employee 99 has a calendar
    // row but no line, so the size does not grow.
    QCOMPARE(r.lines.size(), members + 3);
    // tag() counts from 0, so tag(0) is day 1. The row for the first of the next month comes later
    // in the list; if it were taken for this month, it would replace the "UR" with its own code.
    QCOMPARE(r.lines[0].tag(0), firstCode);
    // A day not yet approved is shown in small letters. It still has to pass the reason selection,
    // so it vanishes when only Krank is chosen.
    QCOMPARE(r.lines[0].tag(1), reasons == QLatin1String("alle") ? QStringLiteral("ur") : QString());
    // Index 2 is day 3, on which only employee 99 is absent: that absence may show neither on a
    // line nor in the totals.
    for (const auto& z : r.lines) {
        QVERIFY(z.tag(2).isEmpty());
        // The last day of the month, taken as a 0-based index, is the first column past it. In
        // February 2024 the loop covers indexes 29 and 30; for March it does not run.
        for (int t = LastDayOfMonth(month, 2024); t < 31; ++t)
            QVERIFY2(z.tag(size_t(t)).isEmpty(), qPrintable(QStringLiteral("Tag%1").arg(t + 1)));
    }
    // The rule stands at index `members`, followed by the count and then the percentage.
    const Rep01Line& absentLine = r.lines[members + 1];
    const Rep01Line& percentLine = r.lines[members + 2];
    QCOMPARE(absentLine.summe(), QStringLiteral("SUMME2"));
    QCOMPARE(absentLine.nachname(), QStringLiteral("Abwesend von %1").arg(members));
    QCOMPARE(absentLine.tag(0), absolute);
    QCOMPARE(percentLine.tag(0), prozent);
    QCOMPARE(absentLine.tag(4), QString());     // nobody absent: empty, never "0"
}

// An employee's day given twice: the later row the selection lets pass decides the day's code
// and whether the totals count it.
void TestRep01::dayGivenTwice_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("secondApproved");
    QTest::addColumn<QString>("reasons");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("absent");

    // The later row wins even though it has no reason: it blanks the code and takes Adler out of
    // the count.
    QTest::newRow("leerer Grund danach: zählt nicht") << "Urlaub" << "" << true << "alle" << "" << "";
    QTest::newRow("leerer Grund davor: zählt") << "" << "Urlaub" << true << "alle" << "UR" << "1";
    // An absence without approval counts in the totals like an approved one; only the letters of
    // the code differ.
    QTest::newRow("nicht genehmigt danach") << "Krank" << "Urlaub" << false << "alle" << "ur" << "1";
    // The selection is applied before the later row wins, so a row filtered out cannot replace an
    // earlier one that passed.
    QTest::newRow("nicht gewählter danach bleibt unbeachtet") << "Urlaub" << "Krank" << true << "Urlaub" << "UR" << "1";
    QTest::newRow("nur der gewählte danach") << "Krank" << "Urlaub" << true << "Urlaub" << "UR" << "1";
}

// Adler's two rows are handed over with Berg's row between them, so the rows of one day need not
// be adjacent. Berg's reason is Kur, or the selected one where there is a selection, so his row
// always passes and the count never drops below 1.
void TestRep01::dayGivenTwice()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, secondApproved);
    QFETCH(QString, reasons);
    QFETCH(QString, code);
    QFETCH(QString, absent);
    const QDate d(2024, 3, 4);
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.reason = selectionOf(reasons);
    // Berg is absent on the 4th too, by a reason of his own, and counted whatever Adler's day is.
    const Rep01 r = rep01erzeuge(a, personal(), {},
                                 {day(1, d, first), day(2, d, reasons == QLatin1String("alle") ? QStringLiteral("Kur") : reasons),
                                  day(1, d, second, secondApproved)});
    QCOMPARE(lineKeys(r).at(4), QStringLiteral("|SUMME2|Abwesend von 3"));
    QCOMPARE(r.lines[0].tag(3), code);
    // An empty `absent` converts to 0, so the expected count is Berg alone, or 2 when Adler's day
    // counts.
    QCOMPARE(r.lines[4].tag(3), QString::number(absent.toInt() + 1));
    QCOMPARE(r.lines[4].anzahl(3), absent.toInt() + 1);
    // Percent of three employees in whole numbers, halves rounded up: one absent gives 203 / 6 =
    // 33, two give 403 / 6 = 67.
    QCOMPARE(r.lines[5].tag(3), QString::number(((absent.toInt() + 1) * 200 + 3) / 6));
}

// An employee in two groups is counted in both; his day codes are the same on both lines.
void TestRep01::employeeInTwoGroups()
{
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.hGruppierung = 3;
    a.hDeaktiv = true;
    // On day 2 Adler's unapproved Krank and Berg's Urlaub make Nord fully absent. In Süd the same
    // day has only Adler, and day 31 only Cramer, so a mix-up of the groups' figures would show.
    const Rep01 r = rep01erzeuge(a, personal(), memberships(),
                                 {day(1, QDate(2024, 3, 1), "Urlaub"), day(1, QDate(2024, 3, 2), "Krank", false),
                                  day(2, QDate(2024, 3, 2), "Urlaub"), day(3, QDate(2024, 3, 31), "Urlaub")});
    QCOMPARE(lineKeys(r), (QStringList{"Nord||Adler", "Nord||Berg", "Nord|SUMME1|" + QString(30, u'_'),
                                       "Nord|SUMME2|Abwesend von 2", "Nord|SUMME3|Abwesenheit in %",
                                       QStringLiteral("Süd||Adler"), QStringLiteral("Süd||Cramer"),
                                       QStringLiteral("Süd|SUMME1|") + QString(30, u'_'),
                                       QStringLiteral("Süd|SUMME2|Abwesend von 2"),
                                       QStringLiteral("Süd|SUMME3|Abwesenheit in %")}));
    // Per line: Gruppe, days 1, 2 and 31.
    const auto days = [&](int line) {
        const Rep01Line z = r.lines[line];
        return QStringList{z.gruppe(), z.tag(0), z.tag(1), z.tag(30)};
    };
    QCOMPARE(days(0), (QStringList{"Nord", "UR", "kr", ""}));
    QCOMPARE(days(5), (QStringList{QStringLiteral("Süd"), "UR", "kr", ""}));
    // A total line leaves gruppe() empty although its gruppier() says Nord. Day 1 has Adler alone,
    // day 2 both, hence 1 and 2, and below them 50 and "**".
    QCOMPARE(days(3), (QStringList{"", "1", "2", ""}));
    QCOMPARE(days(4), (QStringList{"", "50", "**", ""}));
    QCOMPARE(days(8), (QStringList{"", "1", "1", "1"}));
    QCOMPARE(days(9), (QStringList{"", "50", "50", "50"}));
    // Besides the texts, a total line gives its figures as numbers: the size of the group and the
    // count for each day.
    QCOMPARE(r.lines[8].groupSize(), 2);
    QCOMPARE(r.lines[8].anzahl(30), 1);
    QCOMPARE(r.lines[5].anzahl(0), 0);   // only the total lines have figures
    QCOMPARE(r.lines[5].groupSize(), 0);
}

// A month with more reasons than a line's day codes usually tell apart: each day keeps its own.
void TestRep01::manyReasons()
{
    constexpr int employees = 1100, monthDays = 31;
    // k is different for each pair of employee and day, and its quotient and remainder by 200
    // become the first two characters. So all 34,100 reasons differ within the two characters a
    // code shows. These characters have no upper or lower case, so the approval does not change
    // them.
    const auto reasonOf = [](int nr, int t) {
        const int k = nr * monthDays + t;
        return QString(QChar(0x4e00 + k / 200)) + QChar(0x4e00 + k % 200) + QStringLiteral("grund");
    };
    QList<store::MitarbRow> people;
    QList<store::KalenderRow> days;
    for (int nr = 1; nr <= employees; ++nr) {
        // The padding to four digits makes name order equal number order: "N0002" sorts before
        // "N0010", but "N2" would not sort before "N10". The check below relies on line nr - 1
        // belonging to employee nr.
        people << mitarb(nr, QStringLiteral("N%1").arg(nr, 4, 10, QLatin1Char('0')), "A");
        for (int t = 0; t < monthDays; ++t)
            days << day(nr, QDate(2024, 3, 1 + t), reasonOf(nr, t), t % 2 == 0);
    }
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    const Rep01 r = rep01erzeuge(a, people, {}, days);
    QCOMPARE(r.lines.size(), employees + 3);
    for (int nr = 1; nr <= employees; ++nr)
        for (int t = 0; t < monthDays; ++t)
            QCOMPARE(r.lines[nr - 1].tag(size_t(t)), reasonOf(nr, t).left(2));
    // This is the count line, not the percentage: 1100 absent employees do not fit two characters
    // either, so a count that is too wide also becomes "**".
    QCOMPARE(r.lines[employees + 1].tag(30), QStringLiteral("**"));
}

// The lines keep what they show when the report and the lists they were made from are gone
// or changed.
void TestRep01::linesOutliveTheirSources()
{
    // Declared outside the block so that the lines outlive the report, the employees and the
    // memberships, which all end with it.
    Rep01Lines lines;
    {
        Rep01Choices a;
        a.hMonat = 3;
        a.hJahr = 2024;
        a.hGruppierung = 3;
        QList<store::MitarbRow> people = personal();
        // A short sign of one letter must come through as it is, without being filled up to two.
        people[1].Kuerzel = QStringLiteral("B");
        QList<store::MitGrpRow> groups = memberships();
        Rep01 r = rep01erzeuge(a, people, groups, {day(2, QDate(2024, 3, 9), "Urlaub")});
        // These changes come after the report is made but before its lines are taken, and touch
        // Berg's name and his Nord membership. None may show in the checks below.
        people[1].Nachname = QStringLiteral("Anders");
        people[1].Vorname.clear();
        groups[2].Gruppe = QStringLiteral("West");
        lines = r.lines;
    }
    // Nord has Adler and Berg, Süd only Adler since Cramer is left out by default; with three
    // total lines each that makes 5 + 4.
    QCOMPARE(lines.size(), 9);
    const Rep01Line berg = lines[1];
    QCOMPARE((QStringList{berg.gruppier(), berg.nachname(), berg.vorname(), berg.abteilung(), berg.gruppe(),
                          berg.kuerzel(), berg.tag(8), QString::number(berg.lfdNr())}),
             (QStringList{"Nord", "Berg", "VBerg", "Lager", "Nord", "B", "UR", "2"}));
    // The value list starts with key, total mark, number and name; a total line has the number 0.
    QCOMPARE(Rep01::values(lines[3]).mid(0, 4), (QVariantList{"Nord", "SUMME2", 0, "Abwesend von 2"}));
    QCOMPARE(lines[3].tag(8), QStringLiteral("1"));
}

void TestRep01::headlines()
{
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.group = selectionOf(QStringLiteral("Nord,Süd"));
    // The headline takes the selection's current entry, not the list: both groups are chosen, but
    // only Süd is named, in capitals and without the trailing blanks.
    a.group.current = QStringLiteral("Süd  ");
    Rep01 r = rep01erzeuge(a, personal(), memberships(), {});
    QCOMPARE(r.hHeadline1, QStringLiteral("März 2024"));
    QCOMPARE(r.hHeadline2, QStringLiteral("Abteilung: ALLE  Gruppe: SÜD  Grund: ALLE"));
    QCOMPARE(r.report, QStringLiteral("rep01"));
    // Eight fixed columns and one per possible day. There are always 31, whatever the month, and
    // columns() and values() must agree in length.
    QCOMPARE(Rep01::columns().size(), 8 + 31);
    QCOMPARE(Rep01::values(r.lines[0]).size(), 8 + 31);
}

void TestRep01::fromDatabase()
{
    QFETCH(int, kind);
    TestDb tdb(static_cast<test::DbKind>(kind));
    // Bauer is stored before Arndt, so the surname order checked below cannot come from the order
    // of insertion.
    const int b = tdb.addEmployee("Bauer", "Bea", "Lager");
    const int a = tdb.addEmployee("Arndt", "Ali", "Lager");
    const int removed = tdb.addEmployee("Weg", "Wim", "Lager");
    store::MitGrp(tdb.db()).add(a, "Nord");
    store::MitGrp(tdb.db()).add(b, "Nord");
    tdb.addDay(a, QDate(2024, 3, 31), "Urlaub", true);
    tdb.addDay(b, QDate(2024, 3, 1), "Krank", false);
    // If the first of April were read into March, it would land on day 1 and turn the expected
    // "kr" into "KR".
    tdb.addDay(b, QDate(2024, 4, 1), "Krank", true);
    tdb.addDay(b, QDate(2024, 3, 5), "Krank", true);
    // A day entered and then removed must leave its column empty, which tag(4) checks below.
    store::Kalender(tdb.db()).remove(b, QDate(2024, 3, 5));
    store::Mitarb(tdb.db()).markDeleted(removed);

    Rep01Choices choices;
    choices.hMonat = 3;
    choices.hJahr = 2024;
    choices.hGruppierung = 3;
    int steps = 0;
    // Only the last progress call counts: `steps` ends at n if that call reports s == n, and at 0
    // if the report stops short of its last step.
    const Rep01 r = rep01erzeuge(tdb.db(), choices, [&](int s, int n) { steps = s == n ? n : 0; });
    QCOMPARE(steps, 4);
    QCOMPARE(lineKeys(r).mid(0, 2), (QStringList{"Nord||Arndt", "Nord||Bauer"}));
    QCOMPARE(r.lines.size(), 5);
    QCOMPARE(r.lines[0].tag(30), QStringLiteral("UR"));
    QCOMPARE(r.lines[1].tag(0), QStringLiteral("kr"));
    QCOMPARE(r.lines[1].tag(4), QString());
    QCOMPARE(r.lines[0].gruppe(), QStringLiteral("Nord"));
}

// Employees of one last name come by their rows' ids, also where the ids run against their
// numbers (rows written with numbers taken before); the others by name.
void TestRep01::tiesFromDatabase()
{
    QFETCH(int, kind);
    TestDb tdb(static_cast<test::DbKind>(kind));
    int first = 0;
    tdb.db().transaction([&] {
        // Takes three consecutive numbers and returns the first; the rows below use them out of
        // order, with the higher number for the Meier written first.
        first = tdb.db().nextNumber(store::Numbered::Mitarb, 3);
        QList<store::MitarbRow> rows;
        for (const auto& [nr, name] : {std::pair{first + 2, "Meier"}, std::pair{first, "Albers"}, std::pair{first + 1, "meier"}})
            rows << mitarb(nr, QString::fromUtf8(name), "Lager");
        store::Mitarb(tdb.db()).addMany(rows);
    });
    tdb.addDay(first + 1, QDate(2024, 3, 2), "Urlaub", true);
    // All three are in the same department, so grouping by department must give the same order as
    // no grouping.
    for (const int grouping : {1, 2}) {
        Rep01Choices a;
        a.hMonat = 3;
        a.hJahr = 2024;
        a.hGruppierung = grouping;
        const Rep01 r = rep01erzeuge(tdb.db(), a);
        QStringList order;
        // Numbers are taken relative to `first`, since the database assigns them. The code of day
        // 2 is added to show that the absence stays with its own employee: "1meierUR" is the
        // second Meier written, not the first.
        for (int i = 0; i < 3; ++i)
            order << QString::number(r.lines[i].lfdNr() - first) + r.lines[i].nachname() + r.lines[i].tag(1);
        QCOMPARE(order, (QStringList{"0Albers", "2Meier", "1meierUR"}));
    }
}

// Runs without a GUI application. The moc file below is needed because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRep01)
#include "test_rep01.moc"
