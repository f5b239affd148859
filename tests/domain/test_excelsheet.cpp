// The six-month calendar sheet: column letters, the period and its page breaks, which employees
// take part and in which order, and what each day cell shows.
#include "domain/excelsheet.h"

#include <QtTest>

using namespace kavendro;

namespace {

// Builds one employee row. Texts are stored exactly as passed, trailing blanks included, so a test
// can check that the sheet trims them. The defaults stand for a full-time, active employee with no
// birth date, as a default QDate is null.
store::MitarbRow mit(int nr, const QString& nach, const QString& vor, const QString& abt, double besch = 1.0,
                     const QDate& geb = {}, bool deaktiv = false)
{
    store::MitarbRow m;
    m.LfdNr = nr;
    m.Nachname = nach;
    m.Vorname = vor;
    m.Abteilung = abt;
    m.Kuerzel = nach.left(2);
    m.BeschArt = besch;
    m.GebDatum = geb;
    m.deAktiv = deaktiv;
    return m;
}

// Builds one calendar day for employee `nr`. Employee number and date together decide which cell
// the day can reach, and `genehmigt` decides between capitals and small letters there.
store::KalenderRow tag(int nr, const QDate& d, const QString& grund, bool genehmigt, const QString& info = {})
{
    store::KalenderRow k;
    k.LfdNr = nr;
    k.Datum = d;
    k.Grund = grund;
    k.Genehmigt = genehmigt;
    k.Info = info;
    return k;
}

// Options for the six months that begin at `monat`. Departments and reasons both start as "alle",
// which means no filtering; an empty list is something else and selects nothing. employees()
// replaces the departments afterwards.
ExcelOptions options(int monat, int jahr, bool beschArt = true, QStringList gruende = {"alle"})
{
    ExcelOptions o;
    o.hMonat = monat;
    o.hJahr = jahr;
    o.employmentKind = beschArt;
    o.choice.departments = {QStringLiteral("alle")};
    o.choice.reasons = gruende;
    return o;
}

// Day columns follow the dates without gaps, so the distance from the first day is the offset.
// With October 2020 as the start, 12.10.2020 lies 11 days on and lands in column 5 + 11 = 16. The
// date is not checked: one outside the period gives a column that belongs to no day.
int spalte(const ExcelSheet& s, const QDate& d)
{
    return ExcelSheet::FirstDayColumn + int(s.from.daysTo(d));
}

} // namespace

// Qt Test runs each slot once per row of the `_data()` slot with the same name, while comment()
// has no such table and runs once. Every test builds its own sheet, so none depends on the order
// of the others.
class TestExcelSheet : public QObject {
    Q_OBJECT
private slots:
    void letters_data();
    void letters();
    void period_data();
    void period();
    void employees_data();
    void employees();
    void dayCells_data();
    void dayCells();
    void comment();
};

void TestExcelSheet::letters_data()
{
    // Columns count from 1 and the letters have no zero digit, so each power of 26 needs care at
    // its edge: 26 is still "Z", 27 is "AA", and 702 = 26 * 26 + 26 is the last with two letters.
    // 186 = 7 * 26 + 4 gives "G" and "D".
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("letters");
    QTest::newRow("1") << 1 << "A";
    QTest::newRow("5") << 5 << "E";
    QTest::newRow("26") << 26 << "Z";
    QTest::newRow("27") << 27 << "AA";
    QTest::newRow("52") << 52 << "AZ";
    QTest::newRow("53") << 53 << "BA";
    QTest::newRow("186") << 186 << "GD";
    QTest::newRow("188") << 188 << "GF";
    QTest::newRow("702") << 702 << "ZZ";
    QTest::newRow("703") << 703 << "AAA";
}

void TestExcelSheet::letters()
{
    QFETCH(int, column);
    QFETCH(QString, letters);
    QCOMPARE(columnLetters(column), letters);
}

void TestExcelSheet::period_data()
{
    QTest::addColumn<int>("monat");
    QTest::addColumn<int>("jahr");
    QTest::addColumn<int>("tage");
    QTest::addColumn<QString>("letzteSpalte");
    QTest::addColumn<QStringList>("umbrueche");      // first days after which a page begins
    QTest::addColumn<QStringList>("titel");
    // 31 + 30 + 31 + 31 + 28 + 31 = 182 days, and with the four columns before them the last one
    // is 186, "GD". The period crosses the year's end, so the titles must change year as well.
    QTest::newRow("October 2020") << 10 << 2020 << 182 << "GD"
                                  << QStringList{"01.11.2020", "01.12.2020", "01.01.2021", "01.02.2021", "01.03.2021"}
                                  << QStringList{"Oktober 2020", "November 2020", "Dezember 2020", "Januar 2021",
                                                 "Februar 2021", "März 2021"};
    // February with 28 days and two months of 30 make 181 days, so the sheet ends at column 185.
    QTest::newRow("January 2021, 181 days") << 1 << 2021 << 181 << "GC"
                                            << QStringList{"01.02.2021", "01.03.2021", "01.04.2021", "01.05.2021", "01.06.2021"}
                                            << QStringList{"Januar 2021", "Februar 2021", "März 2021", "April 2021",
                                                           "Mai 2021", "Juni 2021"};
    // July and August both have 31 days and February is not among the six months, which gives 184
    // days and column 188.
    QTest::newRow("July 2024, 184 days") << 7 << 2024 << 184 << "GF"
                                         << QStringList{"01.08.2024", "01.09.2024", "01.10.2024", "01.11.2024", "01.12.2024"}
                                         << QStringList{"Juli 2024", "August 2024", "September 2024", "Oktober 2024",
                                                        "November 2024", "Dezember 2024"};
}

void TestExcelSheet::period()
{
    QFETCH(int, monat);
    QFETCH(int, jahr);
    QFETCH(int, tage);
    QFETCH(QString, letzteSpalte);
    QFETCH(QStringList, umbrueche);
    QFETCH(QStringList, titel);

    // No employee selected: headings and day columns only.
    const ExcelSheet s = buildExcelSheet(options(monat, jahr), {}, {}, {});
    // Row 1 holds the months and row 2 the column headings, so a sheet without employees still has
    // two rows.
    QCOMPARE(s.rowCount(), 2);
    QCOMPARE(s.columnCount(), 4 + tage);
    QCOMPARE(columnLetters(s.columnCount()), letzteSpalte);
    QCOMPARE(s.from, QDate(jahr, monat, 1));
    QCOMPARE(s.cell(2, 1).text, QStringLiteral("Name"));
    QCOMPARE(s.cell(2, 4).text, QStringLiteral("Geb"));
    QCOMPARE(s.cell(2, 5).text, QStringLiteral("1"));
    // The heading shows the day of the month, not a running number. The line below makes sure that
    // the period ends on the last day of a month, as the day after it must be a first.
    QCOMPARE(s.cell(2, s.columnCount()).text, QString::number(s.to.day()));
    QCOMPARE(s.to.addDays(1).day(), 1);

    // Page breaks are column numbers. They are turned back into dates by the reverse of spalte(),
    // so a failure shows a readable date. Six months have five breaks, as the first page needs
    // none.
    QStringList breaks;
    for (int c : s.pageBreaks)
        breaks << s.from.addDays(c - ExcelSheet::FirstDayColumn).toString(QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(breaks, umbrueche);
    QStringList heads;
    // `next` carries the column where the following month must begin. Together with the check
    // after the loop it proves that the months cover the day columns exactly, from the first to
    // the last.
    int next = ExcelSheet::FirstDayColumn;
    for (const auto& m : s.months) {
        heads << m.text;
        QCOMPARE(m.firstColumn, next);                    // months follow without gaps
        QCOMPARE(s.cell(1, m.lastColumn).fill, excelfill::PaleBlue);
        next = m.lastColumn + 1;
    }
    QCOMPARE(heads, titel);
    QCOMPARE(next, s.columnCount() + 1);
    // Weekend columns are light yellow from the heading row down.
    for (int c = ExcelSheet::FirstDayColumn; c <= s.columnCount(); ++c) {
        // Qt counts Monday as 1, so 6 and 7 are Saturday and Sunday. Comparing with `we` tests
        // both directions: a weekday that is marked fails just like a weekend that is not.
        const bool we = s.from.addDays(c - ExcelSheet::FirstDayColumn).dayOfWeek() >= 6;
        QCOMPARE(s.weekendColumns.contains(c), we);
        QCOMPARE(s.cell(2, c).fill == excelfill::LightYellow, we);
    }
}

void TestExcelSheet::employees_data()
{
    QTest::addColumn<QStringList>("abteilungen");
    QTest::addColumn<bool>("deaktiv");
    QTest::addColumn<QStringList>("namen");
    // Einkauf comes before Verkauf, so Zander leads although his name sorts last. Ähren stands
    // before Berg, which a comparison by character code would reverse, and Bea precedes Carl
    // because the last names are equal.
    QTest::newRow("alle, sorted by department, last name, first name")
        << QStringList{"alle"} << false << QStringList{"Zander,Otto", "Ähren,Bea", "Ähren,Carl", "Berg,Uwe"};
    // Alt comes after Ähren: the umlaut sorts like a plain A, so the second letters decide, h
    // before l.
    QTest::newRow("departed too") << QStringList{"alle"} << true
                                  << QStringList{"Zander,Otto", "Ähren,Bea", "Ähren,Carl", "Alt,Ina", "Berg,Uwe"};
    QTest::newRow("one department, any case and trailing blanks")
        << QStringList{"verkauf  "} << false << QStringList{"Ähren,Bea", "Ähren,Carl", "Berg,Uwe"};
    QTest::newRow("two departments") << QStringList{"Einkauf", "Verkauf"} << false
                                     << QStringList{"Zander,Otto", "Ähren,Bea", "Ähren,Carl", "Berg,Uwe"};
    // An empty department list means nobody, not everybody, even when departed employees are
    // admitted.
    QTest::newRow("nothing selected") << QStringList{} << true << QStringList{};
}

void TestExcelSheet::employees()
{
    QFETCH(QStringList, abteilungen);
    QFETCH(bool, deaktiv);
    QFETCH(QStringList, namen);
    // The rows are deliberately out of order, and Berg carries trailing blanks in both names that
    // must not reach the "Berg,Uwe" in the sheet. Only Alt is deactivated.
    const QList<store::MitarbRow> alle = {
        mit(1, "Berg   ", "Uwe ", "Verkauf"), mit(2, "Ähren", "Carl", "Verkauf"), mit(3, "Ähren", "Bea", "Verkauf"),
        mit(4, "Zander", "Otto", "Einkauf"), mit(5, "Alt", "Ina", "Verkauf", 1.0, {}, true)};
    ExcelOptions o = options(10, 2020);
    o.choice.departments = abteilungen;
    o.choice.hDeaktiv = deaktiv;
    const ExcelSheet s = buildExcelSheet(o, alle, {}, {});
    QStringList got;
    // With nobody selected rowCount() is 2, so the loop does not run and `got` stays empty, as the
    // last data row expects.
    for (int r = ExcelSheet::FirstEmployeeRow; r <= s.rowCount(); ++r)
        got << s.cell(r, 1).text;
    QCOMPARE(got, namen);
    QCOMPARE(s.employees.size(), namen.size());
}

void TestExcelSheet::dayCells_data()
{
    QTest::addColumn<bool>("beschArt");
    QTest::addColumn<QStringList>("gruende");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QString>("text");
    // The cell's number is optional, so the table needs a value that no employment kind takes;
    // dayCells() reads anything below zero as "must have no number".
    QTest::addColumn<double>("zahl");        // -1: no number
    QTest::addColumn<int>("farbe");

    const QStringList alle{"alle"};
    // Fixture (see dayCells): Kurz works half time, born 03.02.1980; holidays 03.10.2020
    // (Saturday), 25.12.2020 and 01.01.2021 (Fridays); Urlaub approved 12.10.2020, not approved
    // 13.10.2020, Krank 14.10.2020, Urlaub on the holiday 25.12.2020 and on the birthday 03.02.2021.
    QTest::newRow("approved Urlaub") << true << alle << QDate(2020, 10, 12) << "UR" << -1.0 << excelfill::Green;
    // Approval changes only the case of the letters, not the colour.
    QTest::newRow("unapproved Urlaub") << true << alle << QDate(2020, 10, 13) << "ur" << -1.0 << excelfill::Green;
    // The number is the employee's employment kind, here 0.5, and stands only on days without an
    // absence. A colour of 0 means that the cell has no fill.
    QTest::newRow("plain weekday: employment kind") << true << alle << QDate(2020, 10, 15) << "" << 0.5 << 0;
    QTest::newRow("plain weekday without the option") << false << alle << QDate(2020, 10, 15) << "" << -1.0 << 0;
    QTest::newRow("weekend") << true << alle << QDate(2020, 10, 17) << "" << -1.0 << excelfill::LightYellow;
    // Red wins over the weekend's yellow, and as a weekend shows no employment kind, the "F" is
    // written even with the option on.
    QTest::newRow("holiday on a Saturday") << true << alle << QDate(2020, 10, 3) << "F" << -1.0 << excelfill::Red;
    // On a weekday the number takes the place of the "F", so only the colour still tells that it
    // is a holiday.
    QTest::newRow("weekday holiday: employment kind on red") << true << alle << QDate(2021, 1, 1) << "" << 0.5 << excelfill::Red;
    QTest::newRow("weekday holiday without the option") << false << alle << QDate(2021, 1, 1) << "F" << -1.0 << excelfill::Red;
    // The absence replaces both the holiday's colour and the number.
    QTest::newRow("absence over holiday") << true << alle << QDate(2020, 12, 25) << "UR" << -1.0 << excelfill::Green;
    QTest::newRow("birthday in the following year over an absence")
        << true << alle << QDate(2021, 2, 3) << "UR" << -1.0 << excelfill::LightBlue;
    // "krank" matches the stored "Krank" in any case. A day whose reason is left out is treated as
    // if it had no entry, so the employment kind returns.
    QTest::newRow("only Krank selected: Urlaub left out") << true << QStringList{"krank"} << QDate(2020, 10, 12) << "" << 0.5 << 0;
    QTest::newRow("only Krank selected: Krank shown") << true << QStringList{"krank"} << QDate(2020, 10, 14) << "KR" << -1.0 << excelfill::Green;
    // The option is off here so that the cell must be wholly empty; with it on, 0.5 would appear
    // on this Wednesday.
    QTest::newRow("no reason selected") << false << QStringList{} << QDate(2020, 10, 14) << "" << -1.0 << 0;
}

void TestExcelSheet::dayCells()
{
    QFETCH(bool, beschArt);
    QFETCH(QStringList, gruende);
    QFETCH(QDate, datum);
    QFETCH(QString, text);
    QFETCH(double, zahl);
    QFETCH(int, farbe);

    const QList<store::MitarbRow> alle = {mit(7, "Kurz", "Eva", "Verkauf", 0.5, QDate(1980, 2, 3))};
    QList<store::FeiertagRow> feiertage;
    for (const QDate& d : {QDate(2020, 10, 3), QDate(2020, 12, 25), QDate(2021, 1, 1)}) {
        store::FeiertagRow f;
        f.Datum = d;
        feiertage.append(f);
    }
    // Employee 8 is absent on 15.10.2020, the very date of the plain weekday rows, so a mix-up of
    // employees would show there. 01.04.2021 is the first day after the period.
    const QList<store::KalenderRow> tage = {
        tag(7, QDate(2020, 10, 12), "Urlaub", true), tag(7, QDate(2020, 10, 13), "Urlaub", false),
        tag(7, QDate(2020, 10, 14), "Krank", true), tag(7, QDate(2021, 2, 3), "Urlaub", true),
        tag(7, QDate(2020, 12, 25), "Urlaub", true), tag(8, QDate(2020, 10, 15), "Urlaub", true),
        tag(7, QDate(2021, 4, 1), "Urlaub", true)};   // other employee / outside: ignored
    const ExcelSheet s = buildExcelSheet(options(10, 2020, beschArt, gruende), alle, feiertage, tage);
    const ExcelCell& z = s.cell(3, spalte(s, datum));
    QCOMPARE(z.text, text);
    QCOMPARE(z.number.has_value(), zahl >= 0);
    if (z.number)
        QCOMPARE(*z.number, zahl);
    QCOMPARE(z.fill, farbe);
    // An absence writes two letters, a holiday one and other days none, so the length of the text
    // tells whether a comment is due.
    QCOMPARE(z.comment.isEmpty(), text.size() != 2);   // each absence written has its comment
}

void TestExcelSheet::comment()
{
    const QList<store::MitarbRow> alle = {mit(1, "Meier ", "Anna ", "Verwaltung  ", 1.0, QDate(1984, 2, 29))};
    // Blanks trail every text here; each must be trimmed before the parts are joined, or they
    // would stand in front of the comma or the line breaks.
    const QList<store::KalenderRow> tage = {tag(1, QDate(2020, 11, 2), "Urlaub  ", false, "Ostsee  ")};
    const ExcelSheet s = buildExcelSheet(options(10, 2020), alle, {}, tage);
    QCOMPARE(s.cell(3, 1).text, QStringLiteral("Meier,Anna"));
    QCOMPARE(s.cell(3, 2).text, QStringLiteral("Verwaltung"));
    QCOMPARE(s.cell(3, 4).text, QStringLiteral("Februar - 29"));
    // One line each for date with weekday, name, department, reason and note. The day is not
    // approved, which the comment does not mention.
    QCOMPARE(s.cell(3, spalte(s, QDate(2020, 11, 2))).comment,
             QStringLiteral("02.11.2020 Montag\nMeier,Anna\nVerwaltung\nUrlaub\nOstsee"));
    // 29 February: 2021 has none, so nothing is marked in this period; in one with 29.02.2024 it is.
    for (int c = ExcelSheet::FirstDayColumn; c <= s.columnCount(); ++c)
        QVERIFY(s.cell(3, c).fill != excelfill::LightBlue);
    // Six months from December 2023 run to 31.05.2024 and so contain the leap day.
    const ExcelSheet leap = buildExcelSheet(options(12, 2023), alle, {}, {});
    QCOMPARE(leap.cell(3, spalte(leap, QDate(2024, 2, 29))).fill, excelfill::LightBlue);
}

QTEST_GUILESS_MAIN(TestExcelSheet)
#include "test_excelsheet.moc"
