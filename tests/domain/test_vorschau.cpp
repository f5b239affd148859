// The preview of the coming days built from plain rows: entry texts, the range, birthdays once
// per covered year, the name filter, substitutes outside the filter, the counts.
#include "domain/planviews.h"
#include "domain/vorschau.h"

#include <QtTest>

using namespace kavendro;

namespace {

// Meier (1, Verwaltung, born 03.03.1980), Schulz (2, Lager, born 29.02.1972, Tel "0815"),
// Kraus (3, Verwaltung, departed, born 01.03.1990), Ohne (4, Lager, no first name, no birthday).
QList<store::MitarbRow> staff()
{
    // id and LfdNr get the same number, and the list below is in the order of those numbers.
    // absences() relies on that when it takes employee n from position n - 1.
    auto m = [](int nr, const char* lastName, const char* firstName, const char* dept, QDate birthDate, bool hasLeft = false,
                const char* tel = "") {
        store::MitarbRow r;
        r.id = nr;
        r.LfdNr = nr;
        r.Nachname = QString::fromUtf8(lastName);
        r.Vorname = QString::fromUtf8(firstName);
        r.Abteilung = QString::fromUtf8(dept);
        r.GebDatum = birthDate;
        r.deAktiv = hasLeft;
        r.Tel = QString::fromUtf8(tel);
        return r;
    };
    return {m(1, "Meier", "Anna", "Verwaltung", QDate(1980, 3, 3)),
            m(2, "Schulz", "Bernd", "Lager", QDate(1972, 2, 29), false, "0815"),
            m(3, "Kraus", "Carla", "Verwaltung", QDate(1990, 3, 1), true),
            m(4, "Ohne", "", "Lager", QDate())};
}

// "nr|dd.mm.yyyy|Grund|genehmigt|Info|Vertr" in the read's order (date, department, last name).
QList<store::AbsenceRow> absences(const QStringList& descriptions)
{
    // The employee number must be between 1 and 4, since it serves as an index into the staff
    // list. split() keeps empty parts, so "1|01.03.2024|Urlaub|1||2" still has six parts with an
    // empty Info at position 4.
    const auto all = staff();
    QList<store::AbsenceRow> out;
    for (const QString& s : descriptions) {
        const QStringList p = s.split(u'|');
        store::AbsenceRow a;
        a.day.LfdNr = p[0].toInt();
        a.day.Datum = QDate::fromString(p[1], QStringLiteral("dd.MM.yyyy"));
        a.day.Grund = p[2];
        a.day.Genehmigt = p[3] == u"1";
        a.day.Info = p[4];
        a.day.VertrLfdNr = p[5].toInt();
        a.employee = std::make_shared<store::MitarbRow>(all[a.day.LfdNr - 1]);
        out.append(a);
    }
    return out;
}

// Picks out the display texts in list order, so one comparison covers the wording of the entries
// and their order together.
QStringList texts(const VorschauListe& v)
{
    QStringList out;
    for (const auto& e : v.entries)
        out << e.text;
    return out;
}

} // namespace

// buildVorschau() gets the current day as an argument, along with the absences, the staff and the
// filter, so the expected dates hold whenever the tests run. Absence rows are passed in the order
// the read would give them, and the expected lists rely on that order.
class TestVorschau : public QObject {
    Q_OBJECT
private slots:
    void entries_data();
    void entries();
    void birthdaysOverLongRanges_data();
    void birthdaysOverLongRanges();
    void picturesAndNotes();
};

void TestVorschau::entries_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("counts");   // birthdays, not approved, approved

    // The text is a row of columns split by semicolons. Behind the department stands the
    // employee's number padded to six characters, 1 for Meier; a birthday has 0 there and "!" in
    // the second column. A missing first name leaves just the dot, as in "Ohne,.".
    const QString meier1 = "01.03.2024;;;;;Meier,A.;Urlaub;Schulz 0815;Verwaltung;     1";
    const QString ohne1 = "01.03.2024;;;;;Ohne,.;Krank;;Lager;     4";
    const QString meier2 = "02.03.2024;;;;;Meier,A.;Urlaub;Schulz 0815;Verwaltung;     1";
    const QString meierBirth = "03.03.2024;!;;;;Meier,A.;Geburtstag;;Verwaltung;     0";
    // A range of one day is the current day itself. Kraus has both an absence and his birthday on
    // 01.03., and neither appears because he has left. Ohne comes before Meier because the rows
    // arrive with Lager before Verwaltung.
    QTest::newRow("one day: today only; departed Kraus hidden") << 1 << "" << "" << QStringList{ohne1, meier1} << QList<int>{0, 1, 1};
    QTest::newRow("three days, absences before birthdays")
        << 3 << "" << "" << QStringList{ohne1, meier1, meier2, meierBirth} << QList<int>{1, 1, 2};
    // The name filter compares the start of the last name, ignoring case and trailing blanks, so
    // "mEi  " finds Meier. The counts follow what is shown: the entry of Ohne is hidden, and the
    // number not approved drops to 0.
    QTest::newRow("name filter hides absences, not birthdays")
        << 3 << "mEi  " << "" << QStringList{meier1, meier2, meierBirth} << QList<int>{1, 0, 2};
    QTest::newRow("name filter matching nobody") << 3 << "xyz" << "" << QStringList{meierBirth} << QList<int>{1, 0, 0};
    // Schulz belongs to Lager and is filtered out as an employee, yet his name and phone number
    // still stand in Meier's entries as the substitute.
    QTest::newRow("department filter; substitute from outside still shown")
        << 3 << "" << "Verwaltung" << QStringList{meier1, meier2, meierBirth} << QList<int>{1, 0, 2};
    QTest::newRow("yesterday's absence and Schulz's leap-day birthday are outside")
        << 2 << "" << "Lager" << QStringList{ohne1} << QList<int>{0, 1, 0};
}

void TestVorschau::entries()
{
    QFETCH(int, days);
    QFETCH(QString, name);
    QFETCH(QString, department);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, counts);

    // The first row lies one day before the range and the last one on 05.03., past the longest
    // range of three days. Neither may appear in an expected list.
    const auto rows = absences({"1|29.02.2024|Urlaub|1||2", "4|01.03.2024|Krank|0||0",
                                "3|01.03.2024|Urlaub|1||0", "1|01.03.2024|Urlaub|1||2",
                                "1|02.03.2024|Urlaub|1||2", "2|05.03.2024|Urlaub|1||0"});
    MitFilter f;
    f.abteilung = department;
    const auto v = buildVorschau(QDate(2024, 3, 1), days, name, rows, staff(), MitInFilt(f, {}));
    QCOMPARE(texts(v), expected);
    QCOMPARE((QList<int>{v.birthdays, v.notApproved, v.approved}), counts);
}

void TestVorschau::birthdaysOverLongRanges_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("days");
    QTest::addColumn<QStringList>("expected");   // the birthday dates in order

    // The 365 days from 01.03.2022 end on 28.02.2023. No 29 February lies in them, and the
    // birthday is not moved to a neighbouring day, so Schulz has no entry.
    QTest::newRow("a year without 29 February: each once, Schulz missing")
        << QDate(2022, 3, 1) << 365 << QStringList{"03.03.2022;Meier"};
    // The 365th day from 02.03.2023 is 29.02.2024 itself, so this row also shows that the last day
    // belongs to the range.
    QTest::newRow("a year with 29 February: each once")
        << QDate(2023, 3, 2) << 365 << QStringList{"03.03.2023;Meier", "29.02.2024;Schulz"};
    // The range runs from 04.03.2023 to 26.11.2025. Meier's birthday in 2023 was the day before,
    // so it appears for 2024 and 2025; Schulz appears in 2024, the one leap year covered.
    QTest::newRow("999 days: once per covered year")
        << QDate(2023, 3, 4) << 999
        << QStringList{"29.02.2024;Schulz", "03.03.2024;Meier", "03.03.2025;Meier"};
    // The start day is Meier's birthday, so an entry here would mean that a range of zero days
    // still covers the current one.
    QTest::newRow("zero days: nothing") << QDate(2024, 3, 3) << 0 << QStringList{};
}

void TestVorschau::birthdaysOverLongRanges()
{
    QFETCH(QDate, today);
    QFETCH(int, days);
    QFETCH(QStringList, expected);
    const auto v = buildVorschau(today, days, {}, {}, staff(), MitInFilt(MitFilter{}, {}));
    QStringList got;
    // Cuts the text down to its date (column 0) and the last name (column 5, up to the comma).
    // "03.03.2024;!;;;;Meier,A.;..." becomes "03.03.2024;Meier".
    for (const auto& e : v.entries)
        got << e.text.section(u';', 0, 0) + u';' + e.text.section(u';', 5, 5).section(u',', 0, 0);
    QCOMPARE(got, expected);
    QCOMPARE(v.birthdays, int(expected.size()));
}

void TestVorschau::picturesAndNotes()
{
    // The two absences have opposite settings: Meier is not approved and has a note with blanks
    // around it, Ohne is approved and has none. The third entry is Meier's birthday on 03.03., the
    // last day of the range.
    const auto rows = absences({"1|01.03.2024|Urlaub|0|  Arzt um 9  |0", "4|01.03.2024|Krank|1||0"});
    const auto v = buildVorschau(QDate(2024, 3, 1), 3, {}, rows, staff(), MitInFilt(MitFilter{}, {}));
    QCOMPARE(v.entries.size(), 3);
    QCOMPARE(v.entries[0].picture, int(PicNotApproved));
    QCOMPARE(v.entries[0].notePicture, int(PicNote));
    QCOMPARE(v.entries[0].subText, QStringLiteral("Arzt um 9"));
    QCOMPARE(v.entries[0].subHeight, 15);
    QVERIFY(!v.entries[0].birthday);
    QCOMPARE(v.entries[1].picture, int(PicApproved));
    // -1 stands for no note picture, and without a note the line below takes no height, against 15
    // with one.
    QCOMPARE(v.entries[1].notePicture, -1);
    QCOMPARE(v.entries[1].subHeight, 0);
    QCOMPARE(v.entries[2].picture, int(PicBirthday));
    QVERIFY(v.entries[2].birthday);
    QCOMPARE(previewCount(12), QStringLiteral("    12"));
}

QTEST_GUILESS_MAIN(TestVorschau)
#include "test_vorschau.moc"
