// The report engine over the month report's definition (headings and page numbers on every page,
// the day columns of the month only, line styles), broken definition files, and the spreadsheet
// writer read back from the written file.
#include "domain/rep01.h"
#include "output/rep01bericht.h"
#include "output/reportengine.h"
#include "output/spreadsheet.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "support/xlsxreader.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;
using namespace kavendro::output;
using kavendro::test::unzip;

namespace {

// The macro must be a string literal, since it is joined with the rest at compile time. The tests
// load the report's real definition, so an edit to rep01.json can change their results.
QString definitionFile() { return QStringLiteral(KAVENDRO_RUNTIME_SRC "/Berichte/rep01.json"); }

// Builds the evaluated month report for February 2024. Odd numbers go to Lager and even ones to
// Verkauf, so two employees are enough for two groups: report(4) has Name001 and Name003 in Lager,
// Name002 and Name004 in Verkauf. The padding to three digits keeps text order equal to number
// order.
Rep01 report(int employees)
{
    QList<store::MitarbRow> m;
    for (int i = 1; i <= employees; ++i) {
        store::MitarbRow r;
        r.LfdNr = i;
        r.Nachname = QStringLiteral("Name%1").arg(i, 3, 10, QLatin1Char('0'));
        r.Abteilung = i % 2 ? QStringLiteral("Lager") : QStringLiteral("Verkauf");
        m << r;
    }
    // The only absence belongs to employee 1 and lies on the leap day. pages() and spreadsheet()
    // look for it as "UR".
    store::KalenderRow k;
    k.LfdNr = 1;
    k.Datum = QDate(2024, 2, 29);
    k.Grund = QStringLiteral("Urlaub");
    k.Genehmigt = true;
    Rep01Choices a;
    a.hMonat = 2;
    a.hJahr = 2024;
    a.hGruppierung = 2;
    return rep01erzeuge(a, m, {}, {k});
}

} // namespace

// Qt Test calls each slot without the _data suffix, once per row of its _data partner if it has
// one. The slots share no members; each builds its report, engine and temporary folder itself, so
// they can run alone and in any order.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void columns();
    void pagination_data();
    void pagination();
    void placement_data();
    void placement();
    void weekendShading();
    void longTexts();
    void brokenDefinition_data();
    void brokenDefinition();
    void spreadsheet();
    void spreadsheetUnwritable();
    void reportTexts();
};

void TestReport::pages_data()
{
    QTest::addColumn<int>("employees");
    QTest::addColumn<bool>("severalPages");
    QTest::newRow("eine Seite") << 4 << false;
    QTest::newRow("viele Seiten") << 150 << true;
}

// Writes the PDF first and then checks the strings the engine kept for each page, so the PDF
// itself is only tested for its signature.
void TestReport::pages()
{
    QFETCH(int, employees);
    QFETCH(bool, severalPages);
    QString error;
    const auto def = ReportDefinition::load(definitionFile(), &error);
    QVERIFY2(def, qPrintable(error));
    ReportEngine engine(*def, rep01Report(report(employees), 2, 2024, QDate(2024, 2, 26)));
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("r.pdf"));
    int reported = 0;
    // The callback overwrites the number on each call. It ends equal to the page count only if the
    // last call names the last page, counted from 1.
    QVERIFY(engine.writePdf(pdf, [&](int page, int) { reported = page; }));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(4) == "%PDF");

    const auto& pageList = engine.pageTexts();
    QCOMPARE(pageList.size() > 1, severalPages);
    QCOMPARE(reported, int(pageList.size()));
    for (int i = 0; i < pageList.size(); ++i) {
        // contains() on a string list compares whole entries, not parts of them. So "29" must be
        // printed as a text of its own, and a name such as Name030 does not count as the forbidden
        // "30".
        const QStringList& t = pageList[i];
        QVERIFY(t.contains(QStringLiteral("Monatsplan Februar 2024")));
        QVERIFY(t.contains(QStringLiteral("Abteilung: ALLE  Gruppe: ALLE  Grund: ALLE")));
        QVERIFY(t.contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(pageList.size())));
        QVERIFY(t.contains(QStringLiteral("29")));          // February 2024's last day
        QVERIFY(t.contains(QStringLiteral("Do")));          // its weekday
        QVERIFY(!t.contains(QStringLiteral("30")));         // no day beyond it
    }
    const QStringList firstPage = pageList.first();
    // Employee 1 is in Lager, the first group, so the group header and the "UR" code are both due
    // on the first page however many pages follow.
    QVERIFY(firstPage.contains(QStringLiteral("Lager")));       // group header
    QVERIFY(firstPage.contains(QStringLiteral("UR")));
    QVERIFY(!firstPage.contains(QString(30, QLatin1Char('_'))));   // the separator line is a rule
    QVERIFY(pageList.last().contains(QStringLiteral("Abwesenheit in %")));
}

// Lays out a hand-made definition, independent of rep01.json: one name column and one day column
// that is repeated for each day of the month.
void TestReport::columns()
{
    ReportDefinition def;
    ReportColumn name, day;
    name.field = name.caption = QStringLiteral("Name");
    // The placeholder is replaced by the running day, giving the fields T1 to T29.
    name.width = 30;
    day.field = QStringLiteral("T{n}");
    day.caption = QStringLiteral("{n}");
    day.caption2 = QStringLiteral("{Wochentag}");
    day.width = 5;
    day.repeatFrom = QStringLiteral("1");
    day.repeatTo = QStringLiteral("{LastDayOfMonth}");
    day.shadeWeekend = true;
    def.columns = {name, day};
    ReportData data;
    // The repeat ends at LastDayOfMonth, while BeginOfMonth fixes the weekday of each day and with
    // it the captions and the weekend shade.
    data.variables = {{QStringLiteral("BeginOfMonth"), QDate(2024, 2, 1)}, {QStringLiteral("LastDayOfMonth"), 29}};
    // The widths are shares, not units: 30 + 29 * 5 = 175 parts on 1750 units make 10 units a
    // part. The name gets 300 and each day 50, so the last day starts at 300 + 28 * 50 = 1700 and
    // ends at the right edge.
    const QList<LaidOutColumn> laidOut = ReportEngine(def, data).layoutColumns(1750);
    QCOMPARE(laidOut.size(), 30);
    QCOMPARE(laidOut[0].w, 300.0);                        // 30 of 30 + 29 * 5 parts
    // The name column has index 0, so index n is day n.
    QCOMPARE(laidOut[1].field, QStringLiteral("T1"));
    QCOMPARE(laidOut[1].caption2, QStringLiteral("Do"));  // 1 February 2024
    QCOMPARE(laidOut[3].shaded, true);                    // Saturday the 3rd
    QCOMPARE(laidOut[1].shaded, false);
    QCOMPARE(laidOut.last().x + laidOut.last().w, 1750.0);
}

// Rows "A" x1, "B" x3 ... as a group field; the pages as "G" (group header) and "L" (line) strings.
void TestReport::pagination_data()
{
    QTest::addColumn<QList<int>>("groups");     // rows per group
    QTest::addColumn<bool>("newPage");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("pageList");
    // A group header takes up one line just as a row does: here 5 of the 10 lines are used.
    QTest::newRow("fits") << QList<int>{2, 1} << false << 10 << QStringList{"GLLGL"};
    // The header is not repeated when a group runs on to the next page.
    QTest::newRow("full page") << QList<int>{3} << false << 2 << QStringList{"GL", "LL"};
    // After "GLL" one of the four lines is still free, but it would hold the second header without
    // a row below it, so the header moves on with its group.
    QTest::newRow("header not alone at the foot") << QList<int>{2, 2} << false << 4 << QStringList{"GLL", "GLL"};
    QTest::newRow("new page per group") << QList<int>{1, 1} << true << 10 << QStringList{"GL", "GL"};
    // Group A fills the first page with its header and one row, and its second row takes the next.
    // Group B then starts a third page although a line is free on the second.
    QTest::newRow("new page per group, after a full one") << QList<int>{2, 1} << true << 2 << QStringList{"GL", "L", "GL"};
    // Without rows there is still one page, with no blocks on it, rather than an empty page list.
    QTest::newRow("no rows") << QList<int>{} << false << 10 << QStringList{""};
}

void TestReport::pagination()
{
    QFETCH(QList<int>, groups);
    QFETCH(bool, newPage);
    QFETCH(int, lines);
    QFETCH(QStringList, pageList);
    ReportDefinition def;
    def.groupField = QStringLiteral("Gruppe");
    def.groupText = QStringLiteral("{Gruppe}");
    def.groupNewPage = newPage;
    ReportData data;
    data.fields = {QStringLiteral("Gruppe")};
    // Each row holds just its group's letter. Groups {2, 1} become the rows A, A, B, and the
    // change of the value is what starts a new group.
    for (int g = 0; g < groups.size(); ++g)
        for (int i = 0; i < groups[g]; ++i)
            data.rows.append({QString(QChar(u'A' + g))});
    QStringList out;
    for (const auto& page : ReportEngine(def, data).paginate(lines)) {
        QString t;
        for (const PageBlock& b : page)
            t += b.kind == PageBlock::Group ? u'G' : u'L';
        out << t;
    }
    QCOMPARE(out, pageList);
}

// A text on one line starts where QPainter::drawText(box, align | AlignVCenter) puts it.
void TestReport::placement_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("text");
    QTest::newRow("left") << int(ReportLayout::Base) << int(Qt::AlignLeft) << QStringLiteral("Ängeby");
    QTest::newRow("centred code") << int(ReportLayout::Base) << int(Qt::AlignHCenter) << QStringLiteral("UR");
    QTest::newRow("centred bold caption") << int(ReportLayout::Bold) << int(Qt::AlignHCenter) << QStringLiteral("Mi");
    QTest::newRow("right") << int(ReportLayout::Base) << int(Qt::AlignRight) << QStringLiteral("Seite 3 von 12");
    // The trailing blank is the edge case: place() has to treat it in right-aligned text just as
    // Qt does.
    QTest::newRow("right, trailing blank") << int(ReportLayout::Italic) << int(Qt::AlignRight) << QStringLiteral("Summe ");
    QTest::newRow("heading") << int(ReportLayout::FirstHeading) << int(Qt::AlignLeft) << QStringLiteral("Monatsplan Mai");
}

// Takes Qt's own boundingRect as the reference for place(), so no coordinates are written down
// here that would depend on the installed fonts.
void TestReport::placement()
{
    QFETCH(int, font);
    QFETCH(int, align);
    QFETCH(QString, text);
    QString error;
    const auto def = ReportDefinition::load(definitionFile(), &error);
    QVERIFY2(def, qPrintable(error));
    QTemporaryDir tmp;
    QPdfWriter pdf(tmp.filePath(QStringLiteral("p.pdf")));
    // Empty data will do, as only the fonts and the line height are used.
    const ReportLayout layout = ReportEngine(*def, {}).layout(pdf);
    // Declared after the writer, and the writer after the folder, so that painting ends before the
    // writer is destroyed and the folder is removed last.
    QPainter p(&pdf);
    p.setFont(layout.fonts[font]);
    const QRectF box(100, 200, 900, layout.line);
    for (int pass = 0; pass < 2; ++pass) {   // measured, then from what was measured
        const QRectF qt = p.boundingRect(box, align | Qt::AlignVCenter, text);
        const QPointF at = layout.place(font, box, Qt::Alignment(align), text);
        QVERIFY2(qAbs(at.x() - qt.left()) < 1e-6, qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(qt.left())));
        // boundingRect gives the top of the text but place() the baseline, so the font's ascent on
        // this device is added before comparing.
        QVERIFY(qAbs(at.y() - (qt.top() + QFontMetricsF(layout.fonts[font], &pdf).ascent())) < 1e-6);
    }
}

// The weekend columns are shaded over the table's lines, never over a group header.
void TestReport::weekendShading()
{
    QString error;
    const auto def = ReportDefinition::load(definitionFile(), &error);
    QVERIFY2(def, qPrintable(error));
    ReportEngine engine(*def, rep01Report(report(4), 2, 2024, QDate(2024, 2, 26)));
    QTemporaryDir tmp;
    QPdfWriter pdf(tmp.filePath(QStringLiteral("p.pdf")));
    // The page format has to be set before layout() is taken, because the layout is made from the
    // writer's state.
    engine.applyPageLayout(pdf);
    const ReportLayout layout = engine.layout(pdf);
    const PageContent page = engine.pageContent(layout, 0);
    QList<double> weekend;   // the middles of the weekend columns
    for (const LaidOutColumn& c : layout.columns)
        if (c.shaded)
            weekend << c.x + c.w / 2;
    QCOMPARE(weekend.size(), 8);   // 3/4, 10/11, 17/18 and 24/25 February 2024
    QCOMPARE(page.fills.size(), 2);   // the captions' shade, the lines' shade
    // Looks at the second fill only, the one for the lines. The size check above returns from the
    // test on a mismatch, so the index is valid here.
    const auto shaded = [&](double x, double y) {
        return std::any_of(page.fills[1].rects.begin(), page.fills[1].rects.end(), [&](const QRectF& r) { return r.contains(x, y); });
    };
    int names = 0, groups = 0;
    for (const PlacedText& t : page.texts) {
        // The prefix matches Name001 to Name099, so this test must stay below 100 employees.
        const bool name = t.text.startsWith(QLatin1String("Name0"));   // an employee's line
        if (!name && t.text != QLatin1String("Lager") && t.text != QLatin1String("Verkauf"))
            continue;
        ++(name ? names : groups);
        // The stored point is on the baseline. Half an ascent higher is inside the letters, away
        // from the borders to the neighbouring lines.
        const double y = t.at.y() - layout.metrics[t.font].ascent() / 2;   // within the text's line
        // The comparison works both ways: an employee's line must be shaded in all eight weekend
        // columns, a group header in none.
        for (double x : weekend)
            QVERIFY2(shaded(x, y) == name, qPrintable(t.text));
    }
    // Without these counts the test would also pass if the loop had found no matching text.
    QCOMPARE(names, 4);
    QCOMPARE(groups, 2);
}

// Names as long as their fields, in the widest letters, end within their columns, cut with "…";
// short ones are printed whole.
void TestReport::longTexts()
{
    // One employee has 30 of the widest letters in each name, the other has short names without W
    // or M, so those letters tell the cut texts apart in the loop below.
    QList<store::MitarbRow> m;
    for (const auto& [last, first] : {std::pair{QString(30, QLatin1Char('W')), QString(30, QLatin1Char('M'))},
                                      std::pair{QStringLiteral("Ott"), QStringLiteral("Ida")}}) {
        store::MitarbRow r;
        r.LfdNr = int(m.size()) + 1;
        r.Nachname = last;
        r.Vorname = first;
        r.Kuerzel = QStringLiteral("WM");
        m << r;
    }
    Rep01Choices a;
    a.hMonat = 2;
    a.hJahr = 2024;
    QString error;
    const auto def = ReportDefinition::load(definitionFile(), &error);
    QVERIFY2(def, qPrintable(error));
    ReportEngine engine(*def, rep01Report(rep01erzeuge(a, m, {}, {}), 2, 2024, QDate(2024, 2, 26)));
    QTemporaryDir tmp;
    QPdfWriter pdf(tmp.filePath(QStringLiteral("p.pdf")));
    engine.applyPageLayout(pdf);
    const ReportLayout layout = engine.layout(pdf);
    const PageContent page = engine.pageContent(layout, 0);
    QCOMPARE(layout.columns[0].field, QStringLiteral("Nachname"));
    QCOMPARE(layout.columns[1].field, QStringLiteral("Vorname"));
    QStringList found;
    for (const PlacedText& t : page.texts) {
        for (int c : {0, 1}) {
            const LaidOutColumn& col = layout.columns[c];
            // A text belongs to the column in which it starts. The right edge is excluded, as the
            // next column begins there.
            if (t.at.x() < col.x || t.at.x() >= col.x + col.w || !t.text.contains(c == 0 ? u'W' : u'M'))
                continue;
            // The Kuerzel contains a W too, but it is short and printed whole, so it must not be
            // taken for a cut name.
            if (c == 0 && t.text == QLatin1String("WM"))
                continue;
            found << t.text;
            QVERIFY2(t.text.endsWith(QChar(0x2026)), qPrintable(t.text));
            // Measured with the writer's own metrics, since widths for the screen would not fit
            // the layout's units.
            const double end = t.at.x() + QFontMetricsF(layout.fonts[t.font], &pdf).horizontalAdvance(t.text);
            QVERIFY2(end <= col.x + col.w, qPrintable(QStringLiteral("%1 endet bei %2, Spalte bei %3")
                                                           .arg(t.text).arg(end).arg(col.x + col.w)));
        }
    }
    // One cut last name and one cut first name; fewer would mean that the checks above were
    // skipped.
    QCOMPARE(found.size(), 2);
    for (const char* whole : {"Ott", "Ida", "WM"})
        QVERIFY(std::any_of(page.texts.begin(), page.texts.end(),
                            [&](const PlacedText& t) { return t.text == QLatin1String(whole); }));
}

void TestReport::brokenDefinition_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("kein JSON") << QByteArray("{ \"columns\": [");
    QTest::newRow("keine Spalten") << QByteArray("{ \"name\": \"x\" }");
    QTest::newRow("Spalte ohne Feld") << QByteArray("{ \"columns\": [ { \"caption\": \"A\" } ] }");
    // Empty content stands for a file that does not exist: brokenDefinition() then creates none.
    QTest::newRow("fehlt") << QByteArray();
}

void TestReport::brokenDefinition()
{
    QFETCH(QByteArray, content);
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("rep01.json"));
    if (!content.isEmpty()) {
        // The file object ends with this block, which flushes and closes the file before load()
        // reads it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString error;
    // Each case must give no definition and an error that starts with the full path, so the user
    // can see which file is meant.
    QVERIFY(!ReportDefinition::load(file, &error));
    QVERIFY2(error.startsWith(QStringLiteral("Die Berichtsdatei \"%1\"").arg(file)), qPrintable(error));
}

void TestReport::spreadsheet()
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("Export.xlsx"));
    {
        // An older file is in the way on purpose: the export has to replace it, and unzip would
        // find no workbook in the old content.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
    }
    QString error;
    QVERIFY2(writeSpreadsheet(file, Rep01::columns(), rep01Table(report(3)), &error, QStringLiteral("Rep01")), qPrintable(error));
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));
    const QString sheet = unzip(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = unzip(file, QStringLiteral("xl/sharedStrings.xml"));
    // Texts may stand in the sheet or in the shared string table, so both are searched as one.
    // "Tag31" is expected although this February ends on the 29th: unlike the printed page, the
    // table keeps its day columns.
    const QString whole = sheet + strings;
    for (const char* text : {"Gruppier", "Tag31", "Name001", "Verkauf", "SUMME3", "Abwesenheit in %", "UR"})
        QVERIFY2(whole.contains(QString::fromUtf8(text).toHtmlEscaped()), text);
    // C2 is the third column of the first row below the headings. Without a t="s" attribute the 1
    // is a real number and not an index into the shared strings; the style attribute may be left
    // out.
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"C2\" s=\"0\"><v>1</v></c>")) || sheet.contains(QStringLiteral("<c r=\"C2\"><v>1</v></c>")));
    QVERIFY(unzip(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Rep01\"")));
}

// The engine reads each of the report's texts as the line's values give it, outside the table
// nothing.
void TestReport::reportTexts()
{
    const Rep01 r = report(6);
    const ReportData d = rep01Report(r, 2, 2024, {});
    QCOMPARE(d.fields, Rep01::columns());
    QCOMPARE(d.rowCount(), int(r.lines.size()));
    // Compares each cell with the values of its line, so a shift between field names and values
    // would show up.
    for (int row = 0; row < d.rowCount(); ++row) {
        const QVariantList values = Rep01::values(r.lines[row]);
        QCOMPARE(values.size(), d.fields.size());
        for (int c = 0; c < values.size(); ++c)
            QCOMPARE(d.text(row, c), values[c].toString());
    }
    // One step beyond each of the four edges. The joined text is empty only if all four are.
    QVERIFY(QStringList({d.text(-1, 0), d.text(d.rowCount(), 0), d.text(0, -1), d.text(0, int(d.fields.size()))}).join(QString()).isEmpty());
    QVERIFY(!d.value(0, QStringLiteral("Nachname")).toString().isEmpty());
    // An unknown field gives an invalid value; the line before shows that the lookup by name works
    // for a known one.
    QVERIFY(!d.value(0, QStringLiteral("Unbekannt")).isValid());
}

void TestReport::spreadsheetUnwritable()
{
    QTemporaryDir tmp;
    // The folder "fehlt" is never created, so the file cannot be created either, whatever rights
    // the user has.
    const QString file = tmp.filePath(QStringLiteral("fehlt/Export.xlsx"));
    QString error;
    QVERIFY(!writeSpreadsheet(file, {QStringLiteral("A")}, {{1}}, &error));
    // The German sentence first, the German reason below it; never the library's own text.
    QCOMPARE(error.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(file));
    QVERIFY2(error.section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("Die Datei lässt sich nicht anlegen")),
             qPrintable(error));
    QVERIFY(!QFile::exists(file));
}

// Fonts and QPdfWriter need a GUI application, so the variant without one would not do here.
QTEST_MAIN(TestReport)
#include "test_report.moc"
