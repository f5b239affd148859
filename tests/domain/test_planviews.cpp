/*
 * Pins down what the planner shows for a date: the day list, the seven week columns and the texts
 * of the month. Most tests build employee and absence rows by hand and pass them to
 * buildPlanViews, so the order of the rows handed over is part of the test. readDayNames and
 * readBirthdays store employees in a TestDb and go through readPlanViews instead, and
 * readAgreesWithJoinedRows takes both ways over one database and compares the results. Entry texts
 * are parts joined by semicolons, so several tests cut the name out with section() before
 * comparing it.
 */
#include "domain/planviews.h"
#include "store/feiertag.h"
#include "store/planerqueries.h"
#include "support/testdb.h"

#include <QTest>

using namespace kavendro;
using store::AbsenceRow;
using store::MitarbRow;

namespace {

// Uses nr both as row id and as LfdNr. The birth date and deAktiv stay at their defaults, so a
// test about birthdays or departed employees has to set them on the returned row.
MitarbRow staffRow(int nr, const QString& lastName, const QString& firstName, const QString& dept = QStringLiteral("Vertrieb"),
                   const QString& kuerzel = {}, const QString& anrede = {})
{
    MitarbRow m;
    m.id = nr;
    m.LfdNr = nr;
    m.Nachname = lastName;
    m.Vorname = firstName;
    m.Abteilung = dept;
    m.Kuerzel = kuerzel;
    m.Anrede = anrede;
    return m;
}

// The employee is copied into a new shared row, so a later change to m does not reach the absence.
// Tests therefore finish changing an employee before they build its absences.
AbsenceRow absence(const MitarbRow& m, const QDate& d, const QString& reason = QStringLiteral("Urlaub"),
                   bool approved = true, const QString& info = {}, int substitute = 0)
{
    AbsenceRow a;
    a.employee = std::make_shared<MitarbRow>(m);
    a.day.LfdNr = m.LfdNr;
    a.day.Datum = d;
    a.day.Grund = reason;
    a.day.Genehmigt = approved;
    a.day.Info = info;
    a.day.VertrLfdNr = substitute;
    return a;
}

// In the tests that show this date it is column 0 of the week and key 17 of the month texts.
const QDate kMo(2020, 8, 17);   // a Monday

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one of the same name with
// _data appended, once per row. The pairing is by name alone, so renaming one of the two leaves
// QFETCH without its columns.
class TestPlanViews : public QObject {
    Q_OBJECT
private slots:
    void dayEntry_data();
    void dayEntry();
    void birthdays_data();
    void birthdays();
    void dayNames_data();
    void dayNames();
    void dayNamesOfADay();
    void readDayNames();
    void readBirthdays_data();
    void readBirthdays();
    void week_data();
    void week();
    void monthTexts();
    void manyAbsent_data();
    void manyAbsent();
    void filterAppliesToAllViews_data();
    void filterAppliesToAllViews();
    void readAgreesWithJoinedRows_data();
    void readAgreesWithJoinedRows();
};

// The expected text has nine parts: four empty ones, name, reason, substitute, department, and the
// employee number right-aligned to six characters, so 12 becomes four blanks and "12". The columns
// after it are the pictures for approval (4 approved, 3 not) and note (6, or -1 for none), then
// the height and text of the note line.
void TestPlanViews::dayEntry_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("anrede");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("substitute");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("approvalPic");
    QTest::addColumn<int>("notePic");
    QTest::addColumn<int>("subHeight");
    QTest::addColumn<QString>("subText");

    QTest::newRow("salutation, approved, no note")
        << "Hans" << "Herr" << true << "" << 0
        << ";;;;Müller,H. (Herr) ;Urlaub;;Vertrieb;    12" << 4 << -1 << 0 << "";
    // The note loses its outer blanks, and its presence alone switches on picture 6 and height 15.
    // The substitute's last field already ends in a blank, and exactly one blank may stand before
    // the semicolon.
    QTest::newRow("no salutation, not approved, note, substitute")
        << "Hans" << "" << false << "  Arzttermin  " << 30
        << ";;;;Müller,H. ;Urlaub;Frau Weber 0815 ;Vertrieb;    12" << 3 << 6 << 15 << "Arzttermin";
    // Without a first name the comma and the initial disappear together, and the salutation
    // follows the last name directly.
    QTest::newRow("empty first name with salutation")
        << "" << "Gerät" << true << "" << 0
        << ";;;;Müller (Gerät) ;Urlaub;;Vertrieb;    12" << 4 << -1 << 0 << "";
    // With neither initial nor salutation the name ends without the trailing blank the other forms
    // have. A note made only of blanks counts as no note: no picture, no height.
    QTest::newRow("empty first name, no salutation")
        << "" << "" << true << "   " << 0
        << ";;;;Müller;Urlaub;;Vertrieb;    12" << 4 << -1 << 0 << "";
    // Number 99 is not in the substitute table of dayEntry(), which holds only 30. The part must
    // stay empty, without an error and without shifting the parts behind it.
    QTest::newRow("substitute number without employee")
        << "Hans" << "" << true << "" << 99
        << ";;;;Müller,H. ;Urlaub;;Vertrieb;    12" << 4 << -1 << 0 << "";
}

void TestPlanViews::dayEntry()
{
    QFETCH(QString, firstName);
    QFETCH(QString, anrede);
    QFETCH(bool, approved);
    QFETCH(QString, info);
    QFETCH(int, substitute);
    const MitarbRow m = staffRow(12, QStringLiteral("Müller"), firstName, QStringLiteral("Vertrieb"), {}, anrede);
    // Keyed by employee number; the absence carries only VertrLfdNr, and the name shown comes from
    // this table.
    const QHash<int, Substitute> subst{{30, Substitute{QStringLiteral("Frau"), QStringLiteral("Weber"), QStringLiteral("0815 ")}}};
    const auto v = buildPlanViews(kMo, {absence(m, kMo, QStringLiteral("Urlaub"), approved, info, substitute)}, {}, {},
                                  subst, MitInFilt());
    QCOMPARE(v.day.count(), 1);
    const DayEntry e = v.day.entry(0);
    QTEST(e.text, "text");
    // split() keeps empty parts, so the four leading semicolons count as four parts. A missing or
    // an extra separator would move the department and the number for whoever reads the text by
    // position.
    QCOMPARE(e.text.split(QLatin1Char(';')).size(), 9);
    QTEST(e.approvalPicture, "approvalPic");
    QTEST(e.notePicture, "notePic");
    QTEST(e.subHeight, "subHeight");
    QTEST(e.subText, "subText");
    QVERIFY(!e.birthday);
    QCOMPARE(v.shownDateTitle, QStringLiteral("Montag 17.08.2020"));
}

// A birthday text starts with "!" and carries number 0, padded to six characters like an employee
// number. An empty expected text means that the day has no birthday entry.
void TestPlanViews::birthdays_data()
{
    QTest::addColumn<QDate>("current");
    QTest::addColumn<QDate>("birthDate");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("text");   // empty: no birthday entry

    QTest::newRow("29 February on 29 February")
        << QDate(2024, 2, 29) << QDate(1980, 2, 29) << "Eva" << "!;;;;Kern,E. ;Geburtstag;;Lager;     0";
    QTest::newRow("29 February not on 28 February")
        << QDate(2023, 2, 28) << QDate(1980, 2, 29) << "Eva" << "";
    QTest::newRow("29 February not on 1 March")
        << QDate(2023, 3, 1) << QDate(1980, 2, 29) << "Eva" << "";
    // Unlike an absence entry, a birthday entry keeps the comma and the dot when the first name is
    // empty: "Kern,. " here, against plain "Müller" in dayEntry_data().
    QTest::newRow("empty first name")
        << QDate(2020, 8, 17) << QDate(1970, 8, 17) << "" << "!;;;;Kern,. ;Geburtstag;;Lager;     0";
    QTest::newRow("other day") << QDate(2020, 8, 18) << QDate(1970, 8, 17) << "Eva" << "";
}

void TestPlanViews::birthdays()
{
    QFETCH(QDate, current);
    QFETCH(QDate, birthDate);
    QFETCH(QString, firstName);
    QFETCH(QString, text);
    MitarbRow m = staffRow(7, QStringLiteral("Kern"), firstName, QStringLiteral("Lager"));
    m.GebDatum = birthDate;
    // Someone else is absent in each row, so entry 0 exists even when no birthday is expected, and
    // the count tells the two cases apart: 1 without, 2 with a birthday.
    MitarbRow absent = staffRow(3, QStringLiteral("Abel"), QStringLiteral("Ida"), QStringLiteral("Lager"));
    // Kern is handed over as a birthday employee even in the rows where the date does not match.
    // buildPlanViews therefore has to compare month and day itself and must not rely on a list
    // already narrowed to the day.
    const auto v = buildPlanViews(current, {absence(absent, current)}, {}, {m}, {}, MitInFilt());
    // The absence first, then the birthday (red, number 0).
    QCOMPARE(v.day.count(), text.isEmpty() ? 1 : 2);
    QVERIFY(!v.day.entry(0).birthday);
    if (!text.isEmpty()) {
        const DayEntry last = v.day.entry(1);
        QCOMPARE(last.text, text);
        QVERIFY(last.birthday);
        QCOMPARE(last.approvalPicture, -1);
        QCOMPARE(last.notePicture, -1);
    }
}

void TestPlanViews::dayNames_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("anrede");

    QTest::newRow("full name") << "Müller " << "Hans" << "Herr ";
    QTest::newRow("no first name") << "Müller" << "" << "Frau";
    QTest::newRow("no first name, no salutation") << "Müller" << "" << "";
    // The expected name is what section() finds between two semicolons of the entry text. A
    // semicolon typed into a name must therefore give the same piece in names() as in the entry,
    // or the list would sort by something it does not show.
    QTest::newRow("separator in the last name") << "Mül;ler" << "Hans" << "";
    QTest::newRow("separator in the salutation") << "Müller" << "Hans" << "Dr.;med";
}

// The names the day list sorts by are the names its entries show, absences and birthdays, also
// of employees whose rows share their texts.
void TestPlanViews::dayNames()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(QString, anrede);
    MitarbRow m = staffRow(12, lastName, firstName, QStringLiteral("Vertrieb"), {}, anrede);
    m.GebDatum = QDate(1970, kMo.month(), kMo.day());
    // Copied after the birth date is set, but only m is passed as a birthday employee below. That
    // gives three absences and one birthday, four entries. Number 13 has the same name text as 12,
    // while 14 differs by its initial.
    MitarbRow sameName = m, otherFirst = m;
    sameName.id = sameName.LfdNr = 13;
    otherFirst.id = otherFirst.LfdNr = 14;
    otherFirst.Vorname = QStringLiteral("Xaver");
    const auto v = buildPlanViews(kMo, {absence(m, kMo), absence(sameName, kMo), absence(otherFirst, kMo)}, {}, {m}, {},
                                  MitInFilt());
    QCOMPARE(v.day.count(), 4);
    // names() holds the distinct texts once in texts; of has one element per list entry, in list
    // order, and that element is the index of its text. Hence the double lookup in the loop.
    const DayList::Names names = v.day.names();
    QCOMPARE(int(names.of.size()), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(names.texts[size_t(names.of[size_t(i)])],
                 v.day.entry(i).text.section(QLatin1Char(';'), DayList::NamePart, DayList::NamePart));
}

// A day of many: last names that share their text or only their sort key, that begin another
// one, first names with one initial, salutations and none. Every entry names its own text.
void TestPlanViews::dayNamesOfADay()
{
    const QStringList lastNames{"Müller", "Muller", "müller", "Berg", "Berg-Meier", "Bergmann", "Ängeby", "Angeby"};
    const QStringList firstNames{"Anna", "Albert", "", "Bernd", "anton"};
    const QStringList anreden{"Herr", "Frau", "", "Herr "};
    QList<AbsenceRow> absences;
    QList<MitarbRow> born;
    // The different divisors mix the names: last names change with each step, first names after
    // three, salutations after five. Numbers fall from 100 to 41, so the order handed over runs
    // against the employee numbers.
    for (int i = 0; i < 60; ++i) {
        MitarbRow m = staffRow(100 - i, lastNames[i % lastNames.size()], firstNames[(i / 3) % firstNames.size()],
                               i % 2 ? QStringLiteral("Vertrieb") : QStringLiteral("Einkauf"), {},
                               anreden[(i / 5) % anreden.size()]);
        absences << absence(m, kMo);
        // True for i = 0, 17, 34 and 51, so four birthdays join the sixty absences and the list
        // has 64 entries.
        if (i % 17 == 0) {
            m.GebDatum = QDate(1980, kMo.month(), kMo.day());
            born << m;
        }
    }
    // The loop collected the numbers 100, 83, 66 and 49; they are handed over ascending, 49 first.
    std::sort(born.begin(), born.end(), [](const MitarbRow& a, const MitarbRow& b) { return a.LfdNr < b.LfdNr; });
    const auto v = buildPlanViews(kMo, absences, {}, born, {}, MitInFilt());
    QCOMPARE(v.day.count(), 60 + int(born.size()));
    const DayList::Names names = v.day.names();
    QCOMPARE(int(names.of.size()), v.day.count());
    QSet<QString> texts;
    for (int i = 0; i < v.day.count(); ++i) {
        const QString shown = v.day.entry(i).text.section(QLatin1Char(';'), DayList::NamePart, DayList::NamePart);
        QCOMPARE(names.texts[size_t(names.of[size_t(i)])], shown);
        texts.insert(shown);
    }
    // Employees of one name share its text.
    QVERIFY(names.texts.size() < size_t(v.day.count()));
    // Comparing the sets also finds a text in names.texts that no entry uses, which the loop above
    // cannot notice because it only follows the indexes of existing entries.
    QCOMPARE(QSet<QString>(names.texts.cbegin(), names.texts.cend()), texts);
}

// The names of a day as read: birthdays among the absences, of employees with and without first
// name, and last names that share their sort key.
void TestPlanViews::readDayNames()
{
    test::TestDb t;
    struct Person {
        const char *last, *first;
        bool absent, born;
    };
    // Seven of the eight are absent and four have their birthday, which makes the eleven entries
    // expected below. The third Kern has only a birthday, and two others named Kern have both, so
    // birthday and absence names of one employee occur side by side.
    const Person people[] = {{"Kern", "", true, true},     {"Kern", "Eva", true, true}, {"Kern", "", false, true},
                             {"Kühn", "Anna", true, false}, {"Kuhn", "Bert", true, true}, {"Kuhn", "", true, false},
                             {"KUHN", "Anna", true, false}, {"Abel", "Ida", true, false}};
    for (const Person& p : people) {
        const int nr = t.addEmployee(QString::fromUtf8(p.last), QString::fromUtf8(p.first), QStringLiteral("Lager"));
        if (p.absent)
            t.addDay(nr, kMo, QStringLiteral("Urlaub"), true);
        if (p.born) {
            // addEmployee() takes no birth date, so the stored row is fetched, changed and written
            // back. The dereference relies on the number having just come from addEmployee().
            store::MitarbRow m = *store::Mitarb(t.db()).get(nr);
            m.GebDatum = QDate(1975, kMo.month(), kMo.day());
            store::Mitarb(t.db()).update(m);
        }
    }
    const PlanViews v = readPlanViews(t.db(), kMo, MitFilter());
    QCOMPARE(v.day.count(), 11);
    const DayList::Names names = v.day.names();
    QCOMPARE(int(names.of.size()), v.day.count());
    for (int i = 0; i < v.day.count(); ++i)
        QCOMPARE(names.texts[size_t(names.of[size_t(i)])],
                 v.day.entry(i).text.section(QLatin1Char(';'), DayList::NamePart, DayList::NamePart));
}

void TestPlanViews::readBirthdays_data()
{
    QTest::addColumn<QDate>("current");
    QTest::addColumn<QDate>("birthDate");
    QTest::addColumn<bool>("shown");
    QTest::newRow("29 February on 29 February") << QDate(2024, 2, 29) << QDate(1980, 2, 29) << true;
    QTest::newRow("29 February not on 28 February") << QDate(2023, 2, 28) << QDate(1980, 2, 29) << false;
    QTest::newRow("29 February not on 1 March") << QDate(2023, 3, 1) << QDate(1980, 2, 29) << false;
    QTest::newRow("28 February in a leap year") << QDate(2024, 2, 28) << QDate(1981, 2, 28) << true;
    QTest::newRow("other day") << QDate(2020, 8, 17) << QDate(1970, 8, 18) << false;
    QTest::newRow("other month") << QDate(2020, 8, 17) << QDate(1970, 9, 17) << false;
    // Only month and day decide, so the year of birth must not narrow the search. The rows from
    // here on use years far before and far after the shown date, each kind also with a
    // neighbouring day that must not match.
    QTest::newRow("born long ago") << QDate(2020, 8, 17) << QDate(1850, 8, 17) << true;
    QTest::newRow("long ago, other day") << QDate(2020, 8, 17) << QDate(1850, 8, 16) << false;
    QTest::newRow("first day of 1870") << QDate(2021, 1, 1) << QDate(1870, 1, 1) << true;
    // A birth year later than the year shown still counts as a birthday; nothing in the match may
    // demand an age of zero or more.
    QTest::newRow("last day of 2130") << QDate(2021, 12, 31) << QDate(2130, 12, 31) << true;
    QTest::newRow("typed far ahead") << QDate(2021, 12, 31) << QDate(2201, 12, 31) << true;
    // One day past 31 December: the birthday becomes 1 January, so a match by a range of days that
    // runs over the end of the year would show it wrongly.
    QTest::newRow("far ahead, other day") << QDate(2021, 12, 31) << QDate(2202, 1, 1) << false;
}

// Whose birthday a day is, as the rebuild finds it in the staff.
void TestPlanViews::readBirthdays()
{
    QFETCH(QDate, current);
    QFETCH(QDate, birthDate);
    QFETCH(bool, shown);
    test::TestDb t;
    const int nr = t.addEmployee(QStringLiteral("Kern"), QStringLiteral("Eva"), QStringLiteral("Lager"));
    // Nobody is absent and this second employee is given no birth date, so the count checked below
    // is 0 or 1 and depends on Kern alone.
    t.addEmployee(QStringLiteral("Abel"), QStringLiteral("Ida"), QStringLiteral("Lager"));
    store::MitarbRow m = *store::Mitarb(t.db()).get(nr);
    m.GebDatum = birthDate;
    store::Mitarb(t.db()).update(m);
    const PlanViews v = readPlanViews(t.db(), current, MitFilter());
    QCOMPARE(v.day.count(), shown ? 1 : 0);
    if (shown)
        QVERIFY(v.day.entry(0).birthday);
}

void TestPlanViews::week_data()
{
    QTest::addColumn<QDate>("current");
    QTest::addColumn<QDate>("monday");
    QTest::addColumn<QString>("firstHeader");
    QTest::addColumn<QString>("lastHeader");

    QTest::newRow("Monday") << kMo << kMo << "Mo.17.08.2020" << "So.23.08.2020";
    QTest::newRow("Sunday ends its week") << QDate(2020, 8, 23) << kMo << "Mo.17.08.2020" << "So.23.08.2020";
    // 3 January 2021 is a Sunday; seven days back is Sunday 27 December, which still belongs to
    // the week that began on Monday the 21st.
    QTest::newRow("week back from 3 January")
        << QDate(2021, 1, 3).addDays(-7) << QDate(2020, 12, 21) << "Mo.21.12.2020" << "So.27.12.2020";
    // The headers carry the year of their own day, so one week shows 2020 in its first column and
    // 2021 in its last.
    QTest::newRow("week across the new year")
        << QDate(2021, 1, 3) << QDate(2020, 12, 28) << "Mo.28.12.2020" << "So.03.01.2021";
}

void TestPlanViews::week()
{
    QFETCH(QDate, current);
    QFETCH(QDate, monday);
    const MitarbRow zorn = staffRow(1, QStringLiteral("Zorn"), QStringLiteral("Uwe"), QStringLiteral("A"));
    const MitarbRow adler = staffRow(2, QStringLiteral("Adler"), QStringLiteral("Bea"), QStringLiteral("B"));
    // Read order is by department: Zorn (A) before Adler (B); the week orders by last name.
    const QList<AbsenceRow> rows{absence(zorn, monday), absence(adler, monday, QStringLiteral("Krank"), true, QStringLiteral(" Notiz "))};
    const auto v = buildPlanViews(current, rows, {}, {}, {}, MitInFilt());
    QTEST(v.week[0].header, "firstHeader");
    QTEST(v.week[6].header, "lastHeader");
    for (int n = 0; n < 7; ++n)
        QCOMPARE(v.week[n].date, monday.addDays(n));
    // Both absences lie on the Monday, so they meet in column 0. The texts there are shorter than
    // in the day list: name, reason and the number padded to six characters; the note goes trimmed
    // into subText.
    QCOMPARE(v.week[0].count(), 2);
    QCOMPARE(v.week[0].entry(0).text, QStringLiteral("Adler,B. Krank;     2"));
    QCOMPARE(v.week[0].entry(0).subText, QStringLiteral("Notiz"));
    QCOMPARE(v.week[0].entry(1).text, QStringLiteral("Zorn,U. Urlaub;     1"));
    QCOMPARE(v.week[0].entry(1).subText, QString());
    // The span read covers the week and the month of the current date.
    const PlanSpan span = planSpan(current);
    // A span of the week or of the month alone would not do. For 3 January 2021 it has to begin by
    // 28 December, for the week, and to reach 31 January, for the month.
    QVERIFY(span.from <= monday && span.from <= QDate(current.year(), current.month(), 1));
    QVERIFY(span.to >= monday.addDays(6) && span.to >= QDate(current.year(), current.month(), current.daysInMonth()));
}

void TestPlanViews::monthTexts()
{
    const MitarbRow a = staffRow(1, QStringLiteral("Berg"), QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("BE"));
    const MitarbRow b = staffRow(2, QStringLiteral("Adam"), QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("ADAMS"));
    const MitarbRow c = staffRow(3, QStringLiteral("Cord"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("C"));
    const QDate d3(2020, 8, 3), d15(2020, 8, 15), d20(2020, 8, 20);
    QList<store::FeiertagRow> holidays;
    holidays.append(store::FeiertagRow{1, d15, QStringLiteral("Mariä Himmelfahrt "), 0});
    holidays.append(store::FeiertagRow{2, d20, QStringLiteral("Erster"), 0});
    holidays.append(store::FeiertagRow{3, d20, QStringLiteral("Zweiter"), 0});
    // This holiday and the last absence below fall on 1 September. The month texts are keyed by
    // the day number alone, so without a check of the month both would turn up under key 1 of
    // August.
    holidays.append(store::FeiertagRow{4, QDate(2020, 9, 1), QStringLiteral("Anderer Monat"), 0});
    const QList<AbsenceRow> rows{absence(c, d3), absence(a, d3), absence(b, d3), absence(a, d15),
                                 absence(a, QDate(2020, 9, 1))};
    // The field is six characters wide: "ADAMS" gets one blank, "BE" four and "C" five. The rows
    // came in as Cord, Berg, Adam, so the expected order proves the sort by last name.
    const auto v = buildPlanViews(kMo, rows, holidays, {}, {}, MitInFilt());
    // Three absent: their abbreviations in last-name order, each padded to the field width.
    QCOMPARE(v.monthTexts.value(3), QStringLiteral("(3) ADAMS BE    C     "));
    // A holiday with absences shows the absence text.
    QCOMPARE(v.monthTexts.value(15), QStringLiteral("(1) BE    "));
    // Two holidays on one day: the one read last.
    QCOMPARE(v.monthTexts.value(20), QStringLiteral("Zweiter"));
    QVERIFY(!v.monthTexts.contains(1));
    // Only days with something to show have a key, here 3, 15 and 20.
    QCOMPARE(v.monthTexts.size(), 3);
}

void TestPlanViews::manyAbsent_data()
{
    QTest::addColumn<bool>("twice");
    QTest::newRow("each once") << false;
    QTest::newRow("one absent twice") << true;
}

// A day with many absences: the week and the month show them in last-name order, the same
// employee's in the order read.
void TestPlanViews::manyAbsent()
{
    QFETCH(bool, twice);
    constexpr int n = 100, repeated = 41;
    // Names run against the numbers: employee 1 is N100 and employee 100 is N001. Zero-padding to
    // three digits makes text order equal number order, so a list left in reading order cannot
    // pass.
    const auto name = [](int i) { return QStringLiteral("N%1").arg(n + 1 - i, 3, 10, QLatin1Char('0')); };
    QList<AbsenceRow> rows;
    for (int i = 1; i <= n; ++i) {
        const MitarbRow m = staffRow(i, name(i), QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("K") + name(i));
        rows << absence(m, kMo);
        // The second absence comes directly after the first in reading order. Both have the same
        // last name, so the sort by name must be stable to keep "Urlaub" before "Krank" for
        // employee 41, whose name is N060.
        if (twice && i == repeated)
            rows << absence(m, kMo, QStringLiteral("Krank"));
    }
    QStringList week;
    // The number in front counts absences, not employees: 101 when one of the hundred is absent
    // twice.
    QString month = QStringLiteral("(%1) ").arg(n + (twice ? 1 : 0));
    for (int i = n; i >= 1; --i) {
        week << QStringLiteral("%1,A. Urlaub;%2").arg(name(i)).arg(i, 6);
        // The abbreviation is "K" plus the four characters of the name, five in all, so a single
        // blank fills the field of six. For the employee absent twice it appears twice.
        month += QStringLiteral("K%1 ").arg(name(i));
        if (twice && i == repeated) {
            week << QStringLiteral("%1,A. Krank;%2").arg(name(i)).arg(i, 6);
            month += QStringLiteral("K%1 ").arg(name(i));
        }
    }
    const auto v = buildPlanViews(kMo, rows, {}, {}, {}, MitInFilt());
    QStringList shown;
    for (int i = 0; i < v.week[0].count(); ++i)
        shown << v.week[0].entry(i).text;
    QCOMPARE(shown, week);
    QCOMPARE(v.monthTexts.value(kMo.day()), month);
}

void TestPlanViews::filterAppliesToAllViews_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<bool>("groupFilter");
    QTest::addColumn<bool>("hasLeft");
    QTest::addColumn<QStringList>("shown");   // last names in the day list

    QTest::newRow("no filter, departed hidden") << "" << false << false << QStringList{"Nord", "Vertr"};
    QTest::newRow("departed shown") << "" << false << true << QStringList{"Nord", "Vertr", "Weg"};
    // The department is compared without regard to case and outer blanks, but as a whole:
    // "Vertrieb Nord" must not match "vertrieb ".
    QTest::newRow("exact department only") << "vertrieb " << false << true << QStringList{"Vertr", "Weg"};
    QTest::newRow("group members only") << "" << true << true << QStringList{"Nord"};
}

void TestPlanViews::filterAppliesToAllViews()
{
    QFETCH(QString, department);
    QFETCH(bool, groupFilter);
    QFETCH(bool, hasLeft);
    QFETCH(QStringList, shown);
    MitarbRow nord = staffRow(1, QStringLiteral("Nord"), QStringLiteral("N"), QStringLiteral("Vertrieb Nord"), QStringLiteral("NO"));
    MitarbRow substitute = staffRow(2, QStringLiteral("Vertr"), QStringLiteral("V"), QStringLiteral("Vertrieb"), QStringLiteral("VE"));
    MitarbRow removed = staffRow(3, QStringLiteral("Weg"), QStringLiteral("W"), QStringLiteral("Vertrieb"), QStringLiteral("WE"));
    removed.deAktiv = true;
    MitarbRow ghost;   // an absence whose employee no longer exists
    // No row expects this employee, not even the one that shows the departed. If it got through,
    // it would add an empty name to the day list and raise the counts of week and month.
    ghost.LfdNr = 9;
    // All three are born on the month and day of kMo, so each one that passes the filter appears
    // twice in the day list, once absent and once with a birthday.
    nord.GebDatum = substitute.GebDatum = removed.GebDatum = QDate(1990, 8, 17);

    MitFilter f;
    f.abteilung = department;
    f.deaktiv = hasLeft;
    if (groupFilter)
        f.gruppe = QStringLiteral("Team");
    // The member numbers are passed in each row, but they count only when f.gruppe is set: without
    // a group, employee 2 is shown although the set holds only 1.
    const MitInFilt filt(f, {1});
    const QList<AbsenceRow> rows{absence(nord, kMo), absence(substitute, kMo), absence(removed, kMo), absence(ghost, kMo)};
    const auto v = buildPlanViews(kMo, rows, {}, {nord, substitute, removed}, {}, filt);

    // Absences and birthdays are collected apart, so a filter applied to only one of them is
    // noticed. The name is the part at index 4, cut at the comma.
    QStringList absent, born;
    for (int i = 0; i < v.day.count(); ++i) {
        const DayEntry e = v.day.entry(i);
        (e.birthday ? born : absent) << e.text.section(QLatin1Char(';'), 4, 4).section(QLatin1Char(','), 0, 0);
    }
    QCOMPARE(absent, shown);
    QCOMPARE(born, shown);
    // The week column counts absences only; the birthdays of the same day are not in it.
    QCOMPARE(v.week[0].count(), shown.size());
    // Four characters hold the bracketed count and its blank as long as the count has one digit.
    QCOMPARE(v.monthTexts.value(17).left(4), QStringLiteral("(%1) ").arg(shown.size()));
}

// One row per database engine and date. The engine travels as an int, and the test casts it back
// to DbKind.
void TestPlanViews::readAgreesWithJoinedRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDate>("shownDate");
    for (test::DbKind k : test::TestDb::kinds()) {
        const QString engine = test::TestDb::kindName(k);
        // Weeks inside a month, reaching back into the last and on into the next one.
        for (const QDate& d : {QDate(2020, 8, 19), QDate(2020, 9, 1), QDate(2020, 8, 31), QDate(2020, 8, 3)})
            QTest::addRow("%s %s", qPrintable(engine), qPrintable(d.toString(Qt::ISODate))) << int(k) << d;
    }
}

// The lean reads of a rebuild (staff snapshot, the week's rows, the month's other days as
// numbers) give the views the joined absence rows give.
void TestPlanViews::readAgreesWithJoinedRows()
{
    QFETCH(int, kind);
    QFETCH(QDate, shownDate);
    test::TestDb t{test::DbKind(kind)};
    QList<int> staff;
    const QStringList names{"Zorn", "Adler", "Ängeby", "Berg", "Adler"};
    for (int i = 0; i < 10; ++i)
        staff << t.addEmployee(names[i % names.size()], QString(QChar(u'A' + i)), i % 3 ? "Vertrieb" : "Einkauf");
    // Covers the weeks that reach out of August at both ends. On a given day two or three of the
    // ten are absent, picked by day and index: on the 19th these are 1, 5 and 9.
    for (QDate d(2020, 7, 27); d <= QDate(2020, 9, 13); d = d.addDays(1))
        for (int i = 0; i < staff.size(); ++i)
            if ((d.day() + i) % 4 == 0)
                t.addDay(staff[i], d, i % 2 ? "Urlaub" : "Krank", i % 3 == 0);
    // Born on the day shown (one of them removed below), and on the day before.
    for (const int i : {1, 4, 7, 9}) {
        store::MitarbRow m = *store::Mitarb(t.db()).get(staff[i]);
        // Employee 9 is moved back one day. For 1 September that is 31 August, so month and day
        // both differ from the date shown.
        m.GebDatum = QDate(1980 + i, shownDate.month(), shownDate.day()).addDays(i == 9 ? -1 : 0);
        store::Mitarb(t.db()).update(m);
    }
    // Of the three born on the shown day this one must drop out, which leaves the two birthdays
    // counted below.
    store::Mitarb(t.db()).markDeleted(staff[7]);

    const PlanViews read = readPlanViews(t.db(), shownDate, MitFilter());
    const PlanSpan span = planSpan(shownDate);
    const auto holidays = store::Feiertag(t.db()).between(QDate(shownDate.year(), shownDate.month(), 1),
                                                          QDate(shownDate.year(), shownDate.month(), shownDate.daysInMonth()));
    // The reference side: joined absences over the whole span, holidays of the month, birthdays of
    // the day. Both calls use a default filter, and no substitute was entered, so an empty table
    // is enough here.
    const PlanViews joined = buildPlanViews(shownDate, store::absencesBetween(t.db(), span.from, span.to), holidays,
                                            store::employeesBornOn(t.db(), shownDate.month(), shownDate.day()), {},
                                            MitInFilt());
    QStringList readDay, joinedDay;
    for (int i = 0; i < read.day.count(); ++i)
        readDay << read.day.entry(i).text;
    for (int i = 0; i < joined.day.count(); ++i)
        joinedDay << joined.day.entry(i).text;
    // Two empty lists would compare equal, so this makes sure that there is something to compare;
    // the size check on the month texts further down does the same for the month.
    QVERIFY(!readDay.isEmpty());
    QCOMPARE(readDay.filter(QStringLiteral("Geburtstag")).size(), 2);
    QCOMPARE(readDay, joinedDay);
    // The names the list sorts by, the birthdays' among the absences' (both views).
    for (const PlanViews* v : {&read, &joined}) {
        const DayList::Names names = v->day.names();
        QCOMPARE(int(names.of.size()), v->day.count());
        for (int i = 0; i < v->day.count(); ++i)
            QCOMPARE(names.texts[size_t(names.of[size_t(i)])],
                     v->day.entry(i).text.section(QLatin1Char(';'), DayList::NamePart, DayList::NamePart));
    }
    for (int n = 0; n < 7; ++n) {
        QStringList a, b;
        for (int i = 0; i < read.week[n].count(); ++i)
            a << read.week[n].entry(i).text;
        for (int i = 0; i < joined.week[n].count(); ++i)
            b << joined.week[n].entry(i).text;
        QCOMPARE(a, b);
    }
    QVERIFY(read.monthTexts.size() > 10);
    QCOMPARE(read.monthTexts, joined.monthTexts);
}

// Runs the tests with a QCoreApplication and needs no display. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPlanViews)
#include "test_planviews.moc"
