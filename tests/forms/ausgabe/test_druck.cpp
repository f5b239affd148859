// The print dialog on a small database: its opening state and spinners, the spreadsheet export
// (file name, question, what the file holds, failures), the preview and the print; the real
// preview window shows the pages that are printed, in either orientation.
#include "domain/clock.h"
#include "domain/programstate.h"
#include "forms/ausgabe/druck.h"
#include "forms/basis/previewwindow.h"
#include "store/mitarb.h"
#include "support/controls.h"
#include "support/pdfreader.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "support/testdb.h"
#include "support/xlsxreader.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QProgressDialog>
#include <QTimer>
#include <QDir>
#include <QApplication>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::ScriptedFenster;
using kavendro::test::TestDb;

namespace {

// Lager: Arndt, Bauer; Verkauf: Conrad. Each has a day in the current month.
struct Fixture {
    // The order of the members matters: the constructor body uses the database, and the windows
    // created after the fixture find the scripted dialogs in place.
    TestDb tdb{test::DbKind::SQLite, true};
    ScriptedDialoge dlg;
    ScriptedFenster fen;
    QTemporaryDir tmp;

    Fixture()
    {
        // The report definitions are read from the program's own runtime folder, so the tests run
        // with the real rep01.json. previewAndPrint later points m_beri_pfad elsewhere to provoke
        // the error.
        state().startDir = QStringLiteral(KAVENDRO_RUNTIME_SRC);
        state().m_beri_pfad = QStringLiteral("Berichte\\");
        state().v_abteilung = {QStringLiteral("alle"), QStringLiteral("Lager"), QStringLiteral("Verkauf")};
        state().v_gruppe = {QStringLiteral("alle")};
        state().v_grund = {QStringLiteral("alle"), QStringLiteral("Urlaub")};
        // today() is fixed to 15.05.2024 by initTestCase, so the days stored are 01.05. and 02.05.
        const QDate heute = today();
        const QDate erster(heute.year(), heute.month(), 1);
        // Arndt and Bauer are given different flags at the end, and exportFile expects both "UR"
        // and "ur" in their sheet. They are also absent on different days, so the total of the
        // first day is 1 and not 2.
        tdb.addDay(tdb.addEmployee(QStringLiteral("Arndt"), {}, QStringLiteral("Lager")), erster, QStringLiteral("Urlaub"), true);
        tdb.addDay(tdb.addEmployee(QStringLiteral("Bauer"), {}, QStringLiteral("Lager")), erster.addDays(1), QStringLiteral("Urlaub"), false);
        tdb.addDay(tdb.addEmployee(QStringLiteral("Conrad"), {}, QStringLiteral("Verkauf")), erster, QStringLiteral("Urlaub"), true);
    }
};

QString sheetText(const QString& file)
{
    QString out;
    // In an xlsx file the cells may hold just an index into the shared strings. Joining both parts
    // lets contains() find a text wherever it is stored.
    for (const QString& m : {QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/sharedStrings.xml")})
        out += test::unzip(file, m);
    return out;
}

void waehle(QListWidget* l, int row)
{
    // Entry 0, "alle", is selected when the window opens and has to go first, or the restriction
    // would have no effect. The current row is then set with NoUpdate so that the selection made
    // here is not changed; the headline is taken from the current entry.
    l->item(0)->setSelected(false);
    l->item(row)->setSelected(true);
    l->setCurrentRow(row, QItemSelectionModel::NoUpdate);
}

// The real preview window, over scripted dialogs.
struct RealPreview : ScriptedDialoge {
    void preview(QWidget* parent, QPrinter& printer, const PreviewPages& pages, const QString& pdfName) override
    {
        Dialoge::preview(parent, printer, pages, pdfName);
    }
};

// Enough employees for a report of several pages.
void addEmployeesForPages(Fixture& f)
{
    // Gives Name00 to Name79. They have no absences, but the report lists them all the same, which
    // makes it long enough for several pages.
    for (int i = 0; i < 80; ++i)
        f.tdb.addEmployee(QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0')), {}, QStringLiteral("Lager"));
}

} // namespace

// Most tests build the fixture, open Druck and press its buttons; what comes out is then read back
// from the written file with the xlsx and PDF readers. The export and the scripted preview run
// straight through, while previewWindow and cancelled open the real modal preview and must steer
// it from a timer.
class TestDruck : public QObject {
    Q_OBJECT
private slots:
    // "Today" fixed, so the window's defaults are the same on every day the tests run.
    void initTestCase() { setToday(QDate(2024, 5, 15)); }
    void opening();
    void spinners_data();
    void spinners();
    void exportFile_data();
    void exportFile();
    void exportFailures();
    void previewAndPrint();
    void previewWindow_data();
    void previewWindow();
    void pdf();
    void cancelled_data();
    void cancelled();
};

void TestDruck::opening()
{
    Fixture f;
    Druck w;
    const QDate heute = today();
    QCOMPARE(w.windowTitle(), QStringLiteral("Drucken"));
    QCOMPARE(child<QSpinBox>(w, "Monat")->value(), heute.month());
    QCOMPARE(child<QSpinBox>(w, "Jahr")->value(), heute.year());
    // The start of the week is the Monday on or before today: for Wednesday 15.05.2024 that is
    // 13.05., two days back.
    QCOMPARE(w.hBeginnDatum.dayOfWeek(), 1);
    QVERIFY(w.hBeginnDatum <= heute && w.hBeginnDatum.daysTo(heute) < 7);
    QCOMPARE(child<QButtonGroup>(w, "optGruppierung")->checkedId(), 1);
    QVERIFY(!child<QCheckBox>(w, "chkDeaktiv")->isChecked());
    // The three lists open with "alle" both current and selected. Both matter, since the headline
    // follows the current entry and not the selection.
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(child<QListWidget>(w, QStringLiteral("List%1").arg(i))->currentRow(), 0);
        QCOMPARE(child<QListWidget>(w, QStringLiteral("List%1").arg(i))->selectedItems().size(), 1);
    }
    // The headline is put together when the report is built, so this has to run before hHeadline2
    // is compared, here and again after the choice has changed.
    w.rep01erzeuge();
    QCOMPARE(w.hHeadline2, QStringLiteral("Abteilung: ALLE  Gruppe: ALLE  Grund: ALLE"));
    // Several entries selected: the headline names the current one only.
    child<QListWidget>(w, "List1")->item(1)->setSelected(true);
    // Row 2 is Verkauf in the order of v_abteilung, while Lager in row 1 was selected before it.
    child<QListWidget>(w, "List1")->setCurrentRow(2);
    w.rep01erzeuge();
    QCOMPARE(w.hHeadline2, QStringLiteral("Abteilung: VERKAUF  Gruppe: ALLE  Grund: ALLE"));
}

void TestDruck::spinners_data()
{
    QTest::addColumn<bool>("monat");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("schritt");
    QTest::addColumn<int>("erwartet");
    // 2029 with the fixed date. initTestCase has already run when the table is built, so today()
    // is safe to use here.
    const int bis = today().year() + 5;     // as the Excel calendar
    // At either end the value stays where it is; it does not jump from 12 to 1.
    QTest::newRow("Monat 12 weiter") << true << 12 << 1 << 12;
    QTest::newRow("Monat 1 zurück") << true << 1 << -1 << 1;
    QTest::newRow("Monat 5 weiter") << true << 5 << 1 << 6;
    QTest::newRow("Jahr 1995 zurück") << false << 1995 << -1 << 1995;
    QTest::newRow("Jahr am Ende weiter") << false << bis << 1 << bis;
}

void TestDruck::spinners()
{
    QFETCH(bool, monat);
    QFETCH(int, start);
    QFETCH(int, schritt);
    QFETCH(int, erwartet);
    Fixture f;
    Druck w;
    QSpinBox* s = monat ? child<QSpinBox>(w, "Monat") : child<QSpinBox>(w, "Jahr");
    s->setValue(start);
    // Does the same as a click on one of the arrows, limits included.
    s->stepBy(schritt);
    QCOMPARE(s->value(), erwartet);
    // hMonat and hJahr have to follow the spinners, also where the step had no effect and the
    // value came from setValue.
    QCOMPARE(monat ? w.hMonat : w.hJahr, erwartet);
}

void TestDruck::exportFile_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("datei");
    // The answer is kept as an int, a type Qt knows already, so the enum needs no metatype
    // declaration in this file. exportFile turns it back.
    QTest::addColumn<int>("antwort");
    QTest::newRow("ohne Endung") << "Bericht" << "Bericht.xlsx" << int(MsgAnswer::No);
    QTest::newRow("vorgeschlagener Name, ansehen") << "Export.xlsx" << "Export.xlsx" << int(MsgAnswer::Yes);
    // The old ending is replaced whatever its case; it must not become "Export.XLS.xlsx".
    QTest::newRow("alte Endung groß") << "Export.XLS" << "Export.xlsx" << int(MsgAnswer::No);
    QTest::newRow("alte Endung klein") << "Bericht.xls" << "Bericht.xlsx" << int(MsgAnswer::No);
}

// One click on the export button covers the way from the proposed name to the finished file. The
// dialogs are checked first, then the text in the sheet, and last the type and format of single
// cells.
void TestDruck::exportFile()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, datei);
    QFETCH(int, antwort);
    Fixture f;
    Druck w;
    // Leaves Arndt and Bauer in the report, hence "Abwesend von 2" below and no Conrad.
    waehle(child<QListWidget>(w, "List1"), 1);   // Lager only
    f.dlg.saveFiles << f.tmp.filePath(eingabe);
    f.dlg.answers << MsgAnswer(antwort);
    child<QToolButton>(w, "BtnExcel")->click();

    const QString pfad = f.tmp.filePath(datei);
    QCOMPARE(f.dlg.prompts, QStringList{QStringLiteral("Export:") + w.hHeadline1});
    const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // value(0) gives an empty string if no dialog was opened, so the comparison fails properly
    // instead of reading past the end of the list.
    QCOMPARE(QFileInfo(f.dlg.proposedFiles.value(0)).fileName(), QStringLiteral("Export.xlsx"));
    // A machine that runs the tests may have no documents folder; the proposed folder is then left
    // unchecked.
    if (QFileInfo(dokumente).isDir())
        QCOMPARE(QFileInfo(f.dlg.proposedFiles.value(0)).absolutePath(), QFileInfo(dokumente).absoluteFilePath());
    QCOMPARE(f.dlg.messages.size(), 1);
    const auto& frage = f.dlg.messages.first();
    QCOMPARE(frage.text, QStringLiteral("Der Export ist fertig\n%1\n\nDatei in Excel betrachten?").arg(pfad));
    QCOMPARE(frage.title, QStringLiteral("Datei öffnen"));
    QCOMPARE(frage.icon, MsgIcon::Question);
    QCOMPARE(frage.buttons, MsgButtons::YesNo);
    QCOMPARE(frage.defaultButton, MsgAnswer::No);
    // Only Yes opens the file, and the scripted dialogs merely note the address, so no spreadsheet
    // program starts.
    QCOMPARE(f.dlg.openedUrls, MsgAnswer(antwort) == MsgAnswer::Yes ? QList<QUrl>{QUrl::fromLocalFile(pfad)} : QList<QUrl>{});

    const QString inhalt = sheetText(pfad);
    QVERIFY(inhalt.contains(QStringLiteral("Tag31")));
    QVERIFY(inhalt.contains(QStringLiteral("Arndt")));
    QVERIFY(inhalt.contains(QStringLiteral("Abwesend von 2")));
    QVERIFY(inhalt.contains(QStringLiteral(">UR<")));
    QVERIFY(inhalt.contains(QStringLiteral(">ur<")));
    QVERIFY(!inhalt.contains(QStringLiteral("Conrad")));

    // The total lines hold numbers: the count of Arndt's day, and the share 1 of 2 in the
    // percent format; the key columns carry no padding.
    const test::XlsxReader x(pfad);
    QVERIFY(x.ok());
    // Rows in a sheet are numbered from 1, so 0 can stand for "not found".
    int anzahlZeile = 0, anteilZeile = 0;
    for (auto it = x.cells.cbegin(); it != x.cells.cend(); ++it) {
        // The keys are cell names such as "B12": the letter picks the column that marks the total
        // lines, and mid(1) gives the row number.
        if (!it.key().startsWith(QLatin1Char('B')))
            continue;
        if (it->value == QLatin1String("SUMME2"))
            anzahlZeile = it.key().mid(1).toInt();
        if (it->value == QLatin1String("SUMME3"))
            anteilZeile = it.key().mid(1).toInt();
        QCOMPARE(x.cell(QStringLiteral("A") + it.key().mid(1)).value.endsWith(QLatin1Char(' ')), false);
    }
    QVERIFY(anzahlZeile > 0 && anteilZeile > 0);
    const test::XlsxCell anzahl = x.cell(QStringLiteral("I%1").arg(anzahlZeile));
    const test::XlsxCell anteil = x.cell(QStringLiteral("I%1").arg(anteilZeile));
    QVERIFY(anzahl.number);
    QCOMPARE(anzahl.value.toDouble(), 1.0);
    QVERIFY(anteil.number);
    // One absent of the two in Lager. The cell holds 0.5 and the format "0%" shows it as 50%, so
    // the sheet can go on calculating with it.
    QCOMPARE(anteil.value.toDouble(), 0.5);
    QCOMPARE(anteil.format, QStringLiteral("0%"));
    // The count has no format of its own, so the percent format must not spill over from the
    // share.
    QCOMPARE(anzahl.format, QString());
}

void TestDruck::exportFailures()
{
    Fixture f;
    // saveFiles is still empty at the first click, which the scripted dialog treats as cancelled.
    Druck w;
    // Cancelled save dialog: nothing written, nothing said.
    child<QToolButton>(w, "BtnExcel")->click();
    QVERIFY(f.dlg.messages.isEmpty());
    QVERIFY(QDir(f.tmp.path()).isEmpty());
    // A folder that does not exist: a message naming the file, no question.
    const QString falsch = f.tmp.filePath(QStringLiteral("gibtsnicht/Export.xlsx"));
    f.dlg.saveFiles << falsch;
    child<QToolButton>(w, "BtnExcel")->click();
    // One message only: the question about opening the file must not follow a failed export.
    QCOMPARE(f.dlg.texts().size(), 1);
    // Only the first line is compared, which leaves the wording of anything below it open.
    QCOMPARE(f.dlg.texts().first().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(falsch));
}

// Prints and previews into the same file name, so the file has to be removed in between for the
// second check to mean anything.
void TestDruck::previewAndPrint()
{
    Fixture f;
    Druck w;
    w.show();
    const QString pdf = f.tmp.filePath(QStringLiteral("druck.pdf"));
    // Printer dialog cancelled: nothing printed, nothing said.
    f.dlg.printerAccepted = false;
    f.dlg.printFile = pdf;
    child<QPushButton>(w, "BtnDrucken")->click();
    QVERIFY(!QFile::exists(pdf));
    f.dlg.printerAccepted = true;
    child<QPushButton>(w, "BtnDrucken")->click();
    QFile gedruckt(pdf);
    QVERIFY(gedruckt.open(QIODevice::ReadOnly));
    // A PDF file starts with these four characters; their presence shows that a document was
    // really written, not just an empty file.
    QVERIFY(gedruckt.read(4) == "%PDF");
    // Closed before the removal, because Windows does not delete an open file.
    gedruckt.close();
    QFile::remove(pdf);

    child<QPushButton>(w, "BtnVorschau")->click();
    QCOMPARE(f.dlg.previews, 1);
    QVERIFY(QFile::exists(pdf));
    // The keyboard focus has to be back on the button after the preview. The cast gives both sides
    // the same type, which QCOMPARE needs.
    QCOMPARE(w.focusWidget(), static_cast<QWidget*>(child<QPushButton>(w, "BtnVorschau")));
    QVERIFY(f.dlg.messages.isEmpty());

    // A missing report definition is named; nothing is previewed.
    state().m_beri_pfad = f.tmp.path();
    child<QPushButton>(w, "BtnVorschau")->click();
    // Still 1 from the click before: the error is noticed before a preview opens.
    QCOMPARE(f.dlg.previews, 1);
    QCOMPARE(f.dlg.texts(), QStringList{QStringLiteral("Die Berichtsdatei \"%1\" konnte nicht gelesen werden.")
                                            .arg(f.tmp.filePath(QStringLiteral("rep01.json")))});
}

void TestDruck::previewWindow_data()
{
    QTest::addColumn<QString>("turn");   // the orientation chosen in the preview, if any
    QTest::newRow("as the report lays it out") << QString();
    QTest::newRow("turned to portrait") << QStringLiteral("actPortrait");
}

void TestDruck::previewWindow()
{
    QFETCH(QString, turn);
    Fixture f;
    addEmployeesForPages(f);
    // Created after the fixture, which has scripted dialogs of its own. The test counts on this
    // later object being the one the windows use, since its printFile is what gets read below.
    RealPreview dlg;
    dlg.printFile = f.tmp.filePath(QStringLiteral("gedruckt.pdf"));
    Druck w;
    w.show();
    int shown = 0;
    // click() returns only when the modal preview closes. What is to happen inside it must
    // therefore be queued beforehand and runs in the event loop of the preview.
    QTimer::singleShot(0, this, [&] {
        auto* preview = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
        QVERIFY(preview);
        if (!turn.isEmpty())
            child<QAction>(*preview, turn)->trigger();
        // Read after the turn, because another orientation can change the number of pages.
        shown = preview->pageCount();
        child<QAction>(*preview, "actPrint")->trigger();
        // If the preview stayed open, the click below would never return.
        if (preview->isVisible())
            preview->reject();
    });
    child<QPushButton>(w, "BtnVorschau")->click();
    QVERIFY(dlg.messages.isEmpty());
    // shown starts at 0, so this also proves that the lambda got this far.
    QVERIFY(shown > 1);
    QCOMPARE(test::pdfPages(dlg.printFile), shown);
    // arg fills both places with the same number: with 3 pages the text is "Seite 3 von 3", the
    // footer of the last page. The total printed has to match the pages that were shown.
    QVERIFY(test::pdfText(dlg.printFile).contains(QStringLiteral("Seite %1 von %1").arg(shown)));
}

// "Als PDF speichern..." in the preview: the name it proposes, and a file of real text.
void TestDruck::pdf()
{
    Fixture f;
    Druck w;
    const QString datei = f.tmp.filePath(QStringLiteral("Bericht"));
    // Given without an ending on purpose; the file must turn up as "Bericht.pdf".
    f.dlg.saveFiles << datei;
    f.dlg.pdfWaehlen = true;
    child<QPushButton>(w, "BtnVorschau")->click();
    // The proposed name contains the month of the report, which is May 2024 through the fixed
    // date.
    QCOMPARE(f.dlg.previewPdfName, QStringLiteral("Monatsplan Mai 2024.pdf"));
    QCOMPARE(f.dlg.prompts, QStringList{QStringLiteral("Als PDF speichern")});
    QVERIFY(f.dlg.messages.isEmpty());
    const QString pdf = datei + QStringLiteral(".pdf");
    // The file is written under another name first; nothing of that may remain after success.
    QVERIFY(!QFile::exists(pdf + QStringLiteral(".part")));
    QCOMPARE(test::pdfPages(pdf), 1);
    const QString text = test::pdfText(pdf);
    // The words are found only if the PDF contains real text and not pictures of it. On failure
    // the whole extracted text is printed.
    for (const char* wort : {"Arndt", "Bauer", "Conrad", "Mai 2024"})
        QVERIFY2(text.contains(QString::fromUtf8(wort)), qPrintable(text));

    // Cancelled: nothing written, nothing said.
    f.dlg.saveFiles << QString();
    child<QPushButton>(w, "BtnVorschau")->click();
    QVERIFY(f.dlg.messages.isEmpty());
}

void TestDruck::cancelled_data()
{
    QTest::addColumn<QString>("how");          // actPrint, actPdf: in the preview; BtnDrucken: at once
    QTest::addColumn<QByteArray>("earlier");   // the file there before; empty: none
    QTest::newRow("preview, printed into a new file") << "actPrint" << QByteArray();
    QTest::newRow("preview, printed over a file") << "actPrint" << QByteArray("%PDF-1.4 der alte Bericht");
    QTest::newRow("preview, saved as PDF over a file") << "actPdf" << QByteArray("%PDF-1.4 der alte Bericht");
    QTest::newRow("printed at once over a file") << "BtnDrucken" << QByteArray("%PDF-1.4 der alte Bericht");
}

// "Abbrechen" in the progress window while the report is printed or saved: it stops after the
// page being painted, nothing of the new file remains, an earlier file stays as it was, nothing
// is said, and the preview stays open for another try.
void TestDruck::cancelled()
{
    // There are two ways in, over the preview or straight from the print button, and one set of
    // checks for both. The report needs several pages so that there is something left to stop when
    // the progress window appears.
    QFETCH(QString, how);
    QFETCH(QByteArray, earlier);
    Fixture f;
    addEmployeesForPages(f);
    RealPreview dlg;
    // A folder of its own, so that the listing at the end shows nothing but what the report has
    // left there.
    QDir folder(f.tmp.filePath(QStringLiteral("ausgabe")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString file = folder.filePath(QStringLiteral("Bericht.pdf"));
    if (!earlier.isEmpty()) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
    }
    // Printing takes its target from printFile and saving as PDF from saveFiles. Both get the same
    // path, so the checks do not depend on the row.
    dlg.printFile = file;
    dlg.saveFiles << file;
    // Presses "Abbrechen" as soon as the progress window is there.
    QStringList labels;
    QTimer press;
    // With 0 the timer fires on each pass of the event loop until the progress window is found. A
    // single shot could come too early, before the window exists.
    press.setInterval(0);
    connect(&press, &QTimer::timeout, this, [&] {
        // Searches all widgets, because the progress window may belong to the preview or to the
        // print dialog, depending on the way in.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->objectName() == QLatin1String("fortschritt")) {
                labels << p->labelText();
                p->cancel();
                // Stopping here keeps the label from being noted twice; the test expects exactly
                // one.
                press.stop();
            }
    });
    Druck w;
    w.show();
    bool stayed = false;
    if (how == QLatin1String("BtnDrucken")) {
        press.start();
        child<QPushButton>(w, how)->click();
    } else {
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<PreviewWindow*>(QApplication::activeModalWidget());
            QVERIFY(preview);
            // Started only once the preview is open, just ahead of the action that brings up the
            // progress window.
            press.start();
            child<QAction>(*preview, how)->trigger();
            // Noted before reject, which closes the preview and lets the click below return.
            stayed = preview->isVisible();
            preview->reject();
        });
        child<QPushButton>(w, "BtnVorschau")->click();
        // Also fails if the lambda never reached that point, since stayed starts as false.
        QVERIFY(stayed);
    }
    QCOMPARE(labels, QStringList{QStringLiteral("Die PDF-Datei wird geschrieben...")});   // each writes a file
    QCOMPARE(dlg.texts(), QStringList{});
    // After a stop the folder is either empty or holds just the earlier file; a partly written one
    // would show up under any name.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), earlier.isEmpty() ? QStringList{} : QStringList{"Bericht.pdf"});
    if (!earlier.isEmpty()) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // Compares the bytes, because a new file under the old name would pass the listing above.
        QCOMPARE(old.readAll(), earlier);
    }
}

QTEST_MAIN(TestDruck)
#include "test_druck.moc"
