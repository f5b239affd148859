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

QString definitionFile() { return QStringLiteral(KAVENDRO_RUNTIME_SRC "/Berichte/rep01.json"); }

Rep01 bericht(int leute)
{
    QList<store::MitarbRow> m;
    for (int i = 1; i <= leute; ++i) {
        store::MitarbRow r;
        r.LfdNr = i;
        r.Nachname = QStringLiteral("Name%1").arg(i, 3, 10, QLatin1Char('0'));
        r.Abteilung = i % 2 ? QStringLiteral("Lager") : QStringLiteral("Verkauf");
        m << r;
    }
    store::KalenderRow k;
    k.LfdNr = 1;
    k.Datum = QDate(2024, 2, 29);
    k.Grund = QStringLiteral("Urlaub");
    k.Genehmigt = true;
    Rep01Auswahl a;
    a.hMonat = 2;
    a.hJahr = 2024;
    a.hGruppierung = 2;
    return rep01erzeuge(a, m, {}, {k});
}

} // namespace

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
    void brokenDefinition_data();
    void brokenDefinition();
    void spreadsheet();
    void spreadsheetUnwritable();
};

void TestReport::pages_data()
{
    QTest::addColumn<int>("leute");
    QTest::addColumn<bool>("mehrereSeiten");
    QTest::newRow("eine Seite") << 4 << false;
    QTest::newRow("viele Seiten") << 150 << true;
}

void TestReport::pages()
{
    QFETCH(int, leute);
    QFETCH(bool, mehrereSeiten);
    QString fehler;
    const auto def = ReportDefinition::load(definitionFile(), &fehler);
    QVERIFY2(def, qPrintable(fehler));
    ReportEngine engine(*def, rep01Report(bericht(leute), 2, 2024, QDate(2024, 2, 26)));
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("r.pdf"));
    int gemeldet = 0;
    QVERIFY(engine.writePdf(pdf, [&](int seite, int) { gemeldet = seite; }));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(4) == "%PDF");

    const auto& seiten = engine.pageTexts();
    QCOMPARE(seiten.size() > 1, mehrereSeiten);
    QCOMPARE(gemeldet, int(seiten.size()));
    for (int i = 0; i < seiten.size(); ++i) {
        const QStringList& t = seiten[i];
        QVERIFY(t.contains(QStringLiteral("Monatsplan Februar 2024")));
        QVERIFY(t.contains(QStringLiteral("Abteilung: ALLE  Gruppe: ALLE  Grund: ALLE")));
        QVERIFY(t.contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(seiten.size())));
        QVERIFY(t.contains(QStringLiteral("29")));          // February 2024's last day
        QVERIFY(t.contains(QStringLiteral("Do")));          // its weekday
        QVERIFY(!t.contains(QStringLiteral("30")));         // no day beyond it
    }
    const QStringList erste = seiten.first();
    QVERIFY(erste.contains(QStringLiteral("Lager")));       // group header
    QVERIFY(erste.contains(QStringLiteral("UR")));
    QVERIFY(!erste.contains(QString(30, QLatin1Char('_'))));   // the separator line is a rule
    QVERIFY(seiten.last().contains(QStringLiteral("Abwesenheit in %")));
}

void TestReport::columns()
{
    ReportDefinition def;
    ReportColumn name, tag;
    name.field = name.caption = QStringLiteral("Name");
    name.width = 30;
    tag.field = QStringLiteral("T{n}");
    tag.caption = QStringLiteral("{n}");
    tag.caption2 = QStringLiteral("{Wochentag}");
    tag.width = 5;
    tag.repeatFrom = QStringLiteral("1");
    tag.repeatTo = QStringLiteral("{LastDayOfMonth}");
    tag.shadeWeekend = true;
    def.columns = {name, tag};
    ReportData data;
    data.variables = {{QStringLiteral("BeginOfMonth"), QDate(2024, 2, 1)}, {QStringLiteral("LastDayOfMonth"), 29}};
    const QList<LaidOutColumn> spalten = ReportEngine(def, data).layoutColumns(1750);
    QCOMPARE(spalten.size(), 30);
    QCOMPARE(spalten[0].w, 300.0);                        // 30 of 30 + 29 * 5 parts
    QCOMPARE(spalten[1].field, QStringLiteral("T1"));
    QCOMPARE(spalten[1].caption2, QStringLiteral("Do"));  // 1 February 2024
    QCOMPARE(spalten[3].shaded, true);                    // Saturday the 3rd
    QCOMPARE(spalten[1].shaded, false);
    QCOMPARE(spalten.last().x + spalten.last().w, 1750.0);
}

// Rows "A" x1, "B" x3 ... as a group field; the pages as "G" (group header) and "L" (line) strings.
void TestReport::pagination_data()
{
    QTest::addColumn<QList<int>>("gruppen");     // rows per group
    QTest::addColumn<bool>("neueSeite");
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<QStringList>("seiten");
    QTest::newRow("fits") << QList<int>{2, 1} << false << 10 << QStringList{"GLLGL"};
    QTest::newRow("full page") << QList<int>{3} << false << 2 << QStringList{"GL", "LL"};
    QTest::newRow("header not alone at the foot") << QList<int>{2, 2} << false << 4 << QStringList{"GLL", "GLL"};
    QTest::newRow("new page per group") << QList<int>{1, 1} << true << 10 << QStringList{"GL", "GL"};
    QTest::newRow("no rows") << QList<int>{} << false << 10 << QStringList{""};
}

void TestReport::pagination()
{
    QFETCH(QList<int>, gruppen);
    QFETCH(bool, neueSeite);
    QFETCH(int, zeilen);
    QFETCH(QStringList, seiten);
    ReportDefinition def;
    def.groupField = QStringLiteral("Gruppe");
    def.groupText = QStringLiteral("{Gruppe}");
    def.groupNewPage = neueSeite;
    ReportData data;
    data.fields = {QStringLiteral("Gruppe")};
    for (int g = 0; g < gruppen.size(); ++g)
        for (int i = 0; i < gruppen[g]; ++i)
            data.rows.append({QString(QChar(u'A' + g))});
    QStringList out;
    for (const auto& seite : ReportEngine(def, data).paginate(zeilen)) {
        QString t;
        for (const PageBlock& b : seite)
            t += b.kind == PageBlock::Group ? u'G' : u'L';
        out << t;
    }
    QCOMPARE(out, seiten);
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
    QTest::newRow("right, trailing blank") << int(ReportLayout::Italic) << int(Qt::AlignRight) << QStringLiteral("Summe ");
    QTest::newRow("heading") << int(ReportLayout::FirstHeading) << int(Qt::AlignLeft) << QStringLiteral("Monatsplan Mai");
}

void TestReport::placement()
{
    QFETCH(int, font);
    QFETCH(int, align);
    QFETCH(QString, text);
    QString fehler;
    const auto def = ReportDefinition::load(definitionFile(), &fehler);
    QVERIFY2(def, qPrintable(fehler));
    QTemporaryDir tmp;
    QPdfWriter pdf(tmp.filePath(QStringLiteral("p.pdf")));
    const ReportLayout layout = ReportEngine(*def, {}).layout(pdf);
    QPainter p(&pdf);
    p.setFont(layout.fonts[font]);
    const QRectF box(100, 200, 900, layout.line);
    for (int pass = 0; pass < 2; ++pass) {   // measured, then from what was measured
        const QRectF qt = p.boundingRect(box, align | Qt::AlignVCenter, text);
        const QPointF at = layout.place(font, box, Qt::Alignment(align), text);
        QVERIFY2(qAbs(at.x() - qt.left()) < 1e-6, qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(qt.left())));
        QVERIFY(qAbs(at.y() - (qt.top() + QFontMetricsF(layout.fonts[font], &pdf).ascent())) < 1e-6);
    }
}

// The weekend columns are shaded over the table's lines, never over a group header.
void TestReport::weekendShading()
{
    QString fehler;
    const auto def = ReportDefinition::load(definitionFile(), &fehler);
    QVERIFY2(def, qPrintable(fehler));
    ReportEngine engine(*def, rep01Report(bericht(4), 2, 2024, QDate(2024, 2, 26)));
    QTemporaryDir tmp;
    QPdfWriter pdf(tmp.filePath(QStringLiteral("p.pdf")));
    engine.applyPageLayout(pdf);
    const ReportLayout layout = engine.layout(pdf);
    const PageContent page = engine.pageContent(layout, 0);
    QList<double> weekend;   // the middles of the weekend columns
    for (const LaidOutColumn& c : layout.columns)
        if (c.shaded)
            weekend << c.x + c.w / 2;
    QCOMPARE(weekend.size(), 8);   // 3/4, 10/11, 17/18 and 24/25 February 2024
    QCOMPARE(page.fills.size(), 2);   // the captions' shade, the lines' shade
    const auto shaded = [&](double x, double y) {
        return std::any_of(page.fills[1].rects.begin(), page.fills[1].rects.end(), [&](const QRectF& r) { return r.contains(x, y); });
    };
    int names = 0, groups = 0;
    for (const PlacedText& t : page.texts) {
        const bool name = t.text.startsWith(QLatin1String("Name0"));   // an employee's line
        if (!name && t.text != QLatin1String("Lager") && t.text != QLatin1String("Verkauf"))
            continue;
        ++(name ? names : groups);
        const double y = t.at.y() - layout.metrics[t.font].ascent() / 2;   // within the text's line
        for (double x : weekend)
            QVERIFY2(shaded(x, y) == name, qPrintable(t.text));
    }
    QCOMPARE(names, 4);
    QCOMPARE(groups, 2);
}

void TestReport::brokenDefinition_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::newRow("kein JSON") << QByteArray("{ \"columns\": [");
    QTest::newRow("keine Spalten") << QByteArray("{ \"name\": \"x\" }");
    QTest::newRow("Spalte ohne Feld") << QByteArray("{ \"columns\": [ { \"caption\": \"A\" } ] }");
    QTest::newRow("fehlt") << QByteArray();
}

void TestReport::brokenDefinition()
{
    QFETCH(QByteArray, inhalt);
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("rep01.json"));
    if (!inhalt.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QString fehler;
    QVERIFY(!ReportDefinition::load(file, &fehler));
    QVERIFY2(fehler.startsWith(QStringLiteral("Die Berichtsdatei \"%1\"").arg(file)), qPrintable(fehler));
}

void TestReport::spreadsheet()
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("Export.xlsx"));
    {
        QFile alt(file);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alter Inhalt");
    }
    const ReportData d = rep01Report(bericht(3), 2, 2024, {});
    QString fehler;
    QVERIFY2(writeSpreadsheet(file, d.fields, d.rows, &fehler, QStringLiteral("Rep01")), qPrintable(fehler));
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));
    const QString sheet = unzip(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QString strings = unzip(file, QStringLiteral("xl/sharedStrings.xml"));
    const QString alles = sheet + strings;
    for (const char* wert : {"Gruppier", "Tag31", "Name001", "Verkauf", "SUMME3", "Abwesenheit in %", "UR"})
        QVERIFY2(alles.contains(QString::fromUtf8(wert).toHtmlEscaped()), wert);
    QVERIFY(sheet.contains(QStringLiteral("<c r=\"C2\" s=\"0\"><v>1</v></c>")) || sheet.contains(QStringLiteral("<c r=\"C2\"><v>1</v></c>")));
    QVERIFY(unzip(file, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Rep01\"")));
}

void TestReport::spreadsheetUnwritable()
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("fehlt/Export.xlsx"));
    QString fehler;
    QVERIFY(!writeSpreadsheet(file, {QStringLiteral("A")}, {{1}}, &fehler));
    // The German sentence first, the German reason below it; never the library's own text.
    QCOMPARE(fehler.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(file));
    QVERIFY2(fehler.section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("Die Datei lässt sich nicht anlegen")),
             qPrintable(fehler));
    QVERIFY(!QFile::exists(file));
}

QTEST_MAIN(TestReport)
#include "test_report.moc"
