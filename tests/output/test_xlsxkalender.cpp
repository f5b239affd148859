// The calendar workbook read back from its file: values, fills, comments, merged headings, the
// frozen panes, page breaks and print setup; a file that cannot be written.
#include "domain/excelsheet.h"
#include "output/xlsxkalender.h"
#include "support/xlsxreader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;
using kavendro::test::XlsxReader;

namespace {

// Kurz (half time, born 03.02.1980) with Urlaub on 12.10.2020 and a holiday on 01.01.2021;
// start month October 2020.
ExcelSheet fixtureSheet()
{
    store::MitarbRow m;
    m.LfdNr = 1;
    m.Nachname = QStringLiteral("Kurz");
    m.Vorname = QStringLiteral("Eva");
    m.Abteilung = QStringLiteral("Verkauf");
    m.Kuerzel = QStringLiteral("KU");
    // Half time appears as the number 0.5 in the ordinary day cell, on the holiday and on the
    // birthday that cells_data checks; the last two differ from it in their fill.
    m.BeschArt = 0.5;
    m.GebDatum = QDate(1980, 2, 3);
    store::FeiertagRow f;
    f.Datum = QDate(2021, 1, 1);
    // No GrundFarbe is set here and reasonColours keeps its default, so the absence takes a fill
    // from the sheet's own scheme, expected as 00FF00. colourSheet covers the mode in which the
    // reason gives the colour.
    store::KalenderRow k;
    k.LfdNr = 1;
    k.Datum = QDate(2020, 10, 12);
    k.Grund = QStringLiteral("Urlaub");
    k.Genehmigt = true;
    k.Info = QStringLiteral("Südtirol");
    ExcelOptions o;
    // Starting in October 2020 the sheet runs to March 2021, so the holiday in January and the
    // birthday on 3 February both get a column.
    o.hMonat = 10;
    o.hJahr = 2020;
    o.choice.departments = {QStringLiteral("alle")};
    o.choice.reasons = {QStringLiteral("alle")};
    return buildExcelSheet(o, {m}, {f}, {k});
}

// Two employees in the reasons' colours: Kurz with Urlaub (light blue, approved) on a Monday and a
// Saturday and Krank (dark blue, the code in white) on a holiday; Lang with a day of Urlaub whose
// own colour is still the old yellow, so the legend shows Urlaub twice.
ExcelSheet colourSheet()
{
    store::MitarbRow kurz;
    kurz.LfdNr = 1;
    kurz.Nachname = QStringLiteral("Kurz");
    kurz.Abteilung = QStringLiteral("Verkauf");
    // Lang starts as a copy of Kurz, so number and name are the sole differences. Kurz stands in
    // row 3 of the sheet and Lang in row 4.
    store::MitarbRow lang = kurz;
    lang.LfdNr = 2;
    lang.Nachname = QStringLiteral("Lang");
    // winRgb holds blue, green, red from the highest byte down, the reverse of the fill read back
    // from the file: 0xFFCC99 is blue FF, green CC, red 99 and is expected as 99CCFF. In the same
    // way 0x800000 becomes 000080 and 0x00FFFF becomes FFFF00.
    auto day = [](int lfdnr, const QDate& d, const QString& grund, int winRgb, bool approved) {
        store::KalenderRow k;
        k.LfdNr = lfdnr;
        k.Datum = d;
        k.Grund = grund;
        k.GrundFarbe = winRgb;
        k.Genehmigt = approved;
        return k;
    };
    // The holiday is the day on which Kurz is ill and Lang has no entry, so one column shows both
    // an absence on a holiday and a bare holiday.
    store::FeiertagRow f;
    f.Datum = QDate(2020, 10, 14);
    ExcelOptions o;
    o.hMonat = 10;
    o.hJahr = 2020;
    o.reasonColours = true;
    // Without the employment kind a bare holiday holds the text F; in fixtureSheet the holiday
    // cell holds the number 0.5 instead.
    o.employmentKind = false;
    o.choice.departments = {QStringLiteral("alle")};
    o.choice.reasons = {QStringLiteral("alle")};
    return buildExcelSheet(o, {kurz, lang}, {f},
                           {day(1, QDate(2020, 10, 12), QStringLiteral("Urlaub"), 0xFFCC99, true),
                            day(1, QDate(2020, 10, 17), QStringLiteral("Urlaub"), 0xFFCC99, true),
                            day(1, QDate(2020, 10, 14), QStringLiteral("Krank"), 0x800000, false),
                            day(2, QDate(2020, 10, 12), QStringLiteral("Urlaub"), 0x00FFFF, true)});
}

// Address of the cell for day d, by default in the first employee's row. The first day of the
// sheet is column E, so 12 October 2020 is 11 columns further on and gives P3. Row 1 holds the
// month headings and row 2 the day numbers.
QString ref(const ExcelSheet& s, const QDate& d, int row = 3)
{
    return columnLetters(ExcelSheet::FirstDayColumn + int(s.from.daysTo(d))) + QString::number(row);
}

} // namespace

// The slots share one folder. initTestCase writes file_ once, and cells, sheetSetup and unwritable
// read it, so no slot may change it; reasonColours keeps its own workbook beside it.
class TestXlsxKalender : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void sheetSetup();
    void reasonColours_data();
    void reasonColours();
    void unwritable();

private:
    QTemporaryDir dir_;
    QString file_;
};

// Qt Test runs this before the other slots and skips them if it fails, so they can rely on file_
// being there.
void TestXlsxKalender::initTestCase()
{
    QVERIFY(dir_.isValid());
    file_ = dir_.filePath(QStringLiteral("Kalender.xlsx"));
    // A file that is no workbook already lies at the target. Reading file_ later as a valid
    // workbook shows that it was replaced and not kept or appended to.
    QFile old(file_);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an earlier file");
    old.close();
    // An empty string means success; a failure comes back as the message for the user. The .part
    // file beside the target must be gone once the write is done.
    QCOMPARE(output::writeXlsxKalender(fixtureSheet(), file_), QString());
    QVERIFY(!QFile::exists(file_ + QStringLiteral(".part")));
}

void TestXlsxKalender::cells_data()
{
    const ExcelSheet s = fixtureSheet();
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("fill");
    QTest::newRow("heading Name") << "A2" << "Name" << false << "";
    QTest::newRow("heading Kürzel") << "C2" << "Kürzel" << false << "";
    QTest::newRow("month heading") << "E1" << "Oktober 2020" << false << "99CCFF";
    // 1 March 2021 is 151 days after 1 October 2020, which leads from column E to EZ, the start of
    // the last merged heading checked in sheetSetup.
    QTest::newRow("last month heading") << ref(s, QDate(2021, 3, 1), 1) << "März 2021" << false << "99CCFF";
    QTest::newRow("day number") << "E2" << "1" << false << "";
    QTest::newRow("day number on a Saturday") << ref(s, QDate(2020, 10, 3), 2) << "3" << false << "FFFF99";
    QTest::newRow("name") << "A3" << "Kurz,Eva" << false << "";
    QTest::newRow("birthday column") << "D3" << "Februar - 03" << false << "";
    QTest::newRow("employment kind") << ref(s, QDate(2020, 10, 13)) << "0.5" << true << "";
    QTest::newRow("absence") << ref(s, QDate(2020, 10, 12)) << "UR" << false << "00FF00";
    QTest::newRow("holiday") << ref(s, QDate(2021, 1, 1)) << "0.5" << true << "FF0000";
    QTest::newRow("birthday") << ref(s, QDate(2021, 2, 3)) << "0.5" << true << "3366FF";
}

void TestXlsxKalender::cells()
{
    QFETCH(QString, ref);
    QFETCH(QString, value);
    QFETCH(bool, number);
    QFETCH(QString, fill);
    XlsxReader x(file_);
    QVERIFY(x.ok());
    // A missing cell fails here with its address, before its value is compared.
    QVERIFY2(x.cells.contains(ref), qPrintable(ref));
    const auto c = x.cell(ref);
    QCOMPARE(c.value, value);
    QCOMPARE(c.number, number);
    QCOMPARE(c.fill, fill);
}

void TestXlsxKalender::sheetSetup()
{
    const ExcelSheet s = fixtureSheet();
    XlsxReader x(file_);
    QVERIFY(x.ok());
    // The comment of the absence, and none elsewhere.
    QCOMPARE(x.comments.keys(), QStringList{ref(s, QDate(2020, 10, 12))});
    // Five lines: date with weekday, name, department, reason, and the Info text, whose umlaut has
    // to survive the way through the file.
    QCOMPARE(x.comments.value(ref(s, QDate(2020, 10, 12))),
             QStringLiteral("12.10.2020 Montag\nKurz,Eva\nVerkauf\nUrlaub\nSüdtirol"));
    // An empty weekend cell takes the yellow of its column.
    QCOMPARE(x.columnFill(ExcelSheet::FirstDayColumn + 2), QStringLiteral("FFFF99"));
    // 2 October 2020 is a Friday, so its column has no fill of its own; the column after it is the
    // Saturday.
    QCOMPARE(x.columnFill(ExcelSheet::FirstDayColumn + 1), QString());
    const QString& xml = x.sheetXml;
    // A month heading spans its days: 31 columns from E to AI for October, and 31 from EZ to GD
    // for March.
    QVERIFY(xml.contains(QStringLiteral("<mergeCell ref=\"E1:AI1\"/>")));
    QVERIFY(xml.contains(QStringLiteral("<mergeCell ref=\"EZ1:GD1\"/>")));
    // Columns A to D and rows 1 and 2 stay in place, which makes E3 the first cell that scrolls.
    // The print titles below repeat the same columns and rows on the printed pages.
    QVERIFY(xml.contains(QStringLiteral("xSplit=\"4\" ySplit=\"2\" topLeftCell=\"E3\"")));
    QVERIFY(xml.contains(QStringLiteral("zoomScale=\"75\"")));
    QVERIFY(xml.contains(QStringLiteral("<autoFilter ref=\"A2:D3\"/>")));
    QVERIFY(xml.contains(QStringLiteral("orientation=\"landscape\"")));
    QVERIFY(xml.contains(QStringLiteral("scale=\"66\"")));
    // Margins are stored in inches: 0.393 is about 1 cm and 1.181 about 3 cm. The strings stop
    // before the closing quote, so further decimals don't matter.
    QVERIFY(xml.contains(QStringLiteral("<pageMargins left=\"0.393")));
    QVERIFY(xml.contains(QStringLiteral("top=\"1.181")));
    // Page breaks before 1 November, 1 December, 1 January, 1 February and 1 March.
    QStringList breaks;
    // The id counts the columns left of the break. Four columns stand before the days, so 1
    // November gives 4 + 31 = 35 and 1 March 4 + 151 = 155.
    for (const QDate& d : {QDate(2020, 11, 1), QDate(2020, 12, 1), QDate(2021, 1, 1), QDate(2021, 2, 1), QDate(2021, 3, 1)})
        breaks << QStringLiteral("<brk id=\"%1\"").arg(ExcelSheet::FirstDayColumn - 1 + s.from.daysTo(d));
    // The count rules out breaks beyond the five expected ones, which the loop below would not
    // notice.
    QCOMPARE(xml.count(QStringLiteral("<brk ")), 5);
    for (const QString& b : breaks)
        QVERIFY2(xml.contains(b), qPrintable(b));
    QVERIFY(x.workbookXml.contains(QStringLiteral("_xlnm.Print_Titles")));
    QVERIFY(x.workbookXml.contains(QStringLiteral("$A:$D,")));
    QVERIFY(x.workbookXml.contains(QStringLiteral("$1:$2")));
    QVERIFY(xml.contains(QStringLiteral("paperSize=\"9\"")));   // A4, not the Letter default
}

void TestXlsxKalender::reasonColours_data()
{
    const ExcelSheet s = colourSheet();
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("fill");
    QTest::newRow("Urlaub on a Monday") << ref(s, QDate(2020, 10, 12)) << "UR" << "99CCFF";
    QTest::newRow("Urlaub on a Saturday") << ref(s, QDate(2020, 10, 17)) << "UR" << "99CCFF";
    // The reason's colour wins over the red of the holiday. The code is in small letters because
    // this day is not approved; the legend has it as KR.
    QTest::newRow("Krank on a holiday") << ref(s, QDate(2020, 10, 14)) << "kr" << "000080";
    QTest::newRow("the day's own colour") << ref(s, QDate(2020, 10, 12), 4) << "UR" << "FFFF00";
    QTest::newRow("a holiday without absence") << ref(s, QDate(2020, 10, 14), 4) << "F" << "FF0000";
    QTest::newRow("legend heading") << "A6" << "Legende" << "";
    QTest::newRow("legend Krank") << "A7" << "KR" << "000080";
    QTest::newRow("legend Krank's name") << "B7" << "Krank" << "";
    QTest::newRow("legend Urlaub") << "A8" << "UR" << "99CCFF";
    QTest::newRow("legend Urlaub's name") << "B8" << "Urlaub" << "";
    // The legend has one line for each pair of reason and colour, so Lang's yellow day adds a
    // second UR line below the light blue one.
    QTest::newRow("legend Urlaub, old colour") << "A9" << "UR" << "FFFF00";
}

void TestXlsxKalender::reasonColours()
{
    QFETCH(QString, ref);
    QFETCH(QString, value);
    QFETCH(QString, fill);
    const QString file = dir_.filePath(QStringLiteral("Farben.xlsx"));
    // This slot runs once for each data row; the first run writes the workbook and the later ones
    // read the same file.
    if (!QFile::exists(file))
        QCOMPARE(output::writeXlsxKalender(colourSheet(), file), QString());
    XlsxReader x(file);
    QVERIFY(x.ok());
    QVERIFY2(x.cells.contains(ref), qPrintable(ref));
    QCOMPARE(x.cell(ref).value, value);
    QCOMPARE(x.cell(ref).fill, fill);
    // The filter covers the employees only; nothing follows the legend.
    QVERIFY(x.sheetXml.contains(QStringLiteral("<autoFilter ref=\"A2:D4\"/>")));
    // Employees fill rows 3 and 4, the legend heading is in row 6 and its three entries in rows 7
    // to 9, so A10 is the first cell after it.
    QVERIFY(!x.cells.contains(QStringLiteral("A10")));
    // Dark reason colours carry white text; the light ones and the palette's red keep black.
    const QString styles = x.member(QStringLiteral("xl/styles.xml"));
    // The value has the alpha byte first, then white. What is counted are entries of the shared
    // style table, not cells with white text.
    QCOMPARE(styles.count(QStringLiteral("<color rgb=\"FFFFFFFF\"/>")), 1);
}

void TestXlsxKalender::unwritable()
{
    // The folder fehlt is never created, so the workbook cannot be opened for writing there.
    const QString path = dir_.filePath(QStringLiteral("fehlt/Kalender.xlsx"));
    const QString err = output::writeXlsxKalender(fixtureSheet(), path);
    QVERIFY(err.startsWith(QStringLiteral("Die Datei ")));
    QVERIFY(err.contains(QStringLiteral("Kalender.xlsx")));
    // German throughout: the library's English reason never reaches the user.
    QVERIFY2(!err.contains(QStringLiteral("Error")) && !err.contains(QStringLiteral("Usually")), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Schreibrecht")), qPrintable(err));
    QVERIFY(!QFile::exists(path));
    QVERIFY(XlsxReader(file_).ok());      // the earlier workbook is untouched
}

QTEST_GUILESS_MAIN(TestXlsxKalender)
#include "test_xlsxkalender.moc"
