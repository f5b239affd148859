// The calendar dialog on a small database: its start values, the export with the chosen
// departments and reasons, and what the user hears when saving or opening fails.
#include "domain/clock.h"
#include "domain/excelsheet.h"
#include "domain/programstate.h"
#include "forms/ausgabe/excelkalender.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/testdb.h"
#include "support/xlsxreader.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::TestDb;
using kavendro::test::XlsxReader;

namespace {

// Meier (Verkauf), Adam (Einkauf), Alt (Einkauf, has left); Meier has Urlaub on 05.10.2020,
// Adam Krank on 06.10.2020.
struct Fixture {
    // Members are built in this order and destroyed in reverse, so the folder goes before the
    // database, and all three stand before the constructor body uses tdb.
    TestDb tdb{test::DbKind::SQLite, true};
    ScriptedDialoge dlg;
    QTemporaryDir tmp;

    Fixture()
    {
        // Meier has to be the first employee added: reasonColours() reads the day back under
        // employee number 1 and expects Meier's Urlaub there. A new employee for these tests
        // belongs after this line.
        const int meier = tdb.addEmployee(QStringLiteral("Meier"), QStringLiteral("Anna"), QStringLiteral("Verkauf"));
        const int adam = tdb.addEmployee(QStringLiteral("Adam"), QStringLiteral("Udo"), QStringLiteral("Einkauf"));
        const int alt = tdb.addEmployee(QStringLiteral("Alt"), QStringLiteral("Ina"), QStringLiteral("Einkauf"));
        store::Mitarb m(tdb.db());
        auto a = *m.get(alt);
        // Alt is added like the others and then marked as having left through a read, change and
        // update of the stored record. That makes Alt the one employee whose row depends on
        // chkDeaktiv.
        a.deAktiv = true;
        m.update(a);
        tdb.addReason(QStringLiteral("Krank"));
        tdb.addReason(QStringLiteral("Urlaub"));
        // The last argument is true here and false for Adam's day below. The rows of
        // exportSelection_data() expect UR for this day and kr for Adam's, so changing either flag
        // may change the expected codes.
        tdb.addDay(meier, QDate(2020, 10, 5), QStringLiteral("Urlaub"), true);
        tdb.addDay(adam, QDate(2020, 10, 6), QStringLiteral("Krank"), false);
        // The dialog takes its list entries from state(), which outlives the single test. The
        // fixture must therefore exist before the window is built, and opening() counts exactly
        // these three entries in both lists.
        state().v_abteilung = {QStringLiteral("alle"), QStringLiteral("Einkauf"), QStringLiteral("Verkauf")};
        state().v_grund = {QStringLiteral("alle"), QStringLiteral("Krank"), QStringLiteral("Urlaub")};
    }
};

// Sets the selection of all items one way or the other, so the preselected "alle" goes off unless
// it is named. A name that is not in the list selects nothing and raises no failure here; it shows
// up later as a wrong export.
void selectOnly(QListWidget* list, const QStringList& names)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(names.contains(list->item(i)->text()));
}

} // namespace

// Qt Test runs initTestCase() once before the others, and feeds each slot the rows of the slot
// with the same name plus _data. The tests build their own Fixture, so database, folder and
// scripted answers start afresh for each row, while state() and the fixed date are shared by the
// whole run.
class TestExcelKalender : public QObject {
    Q_OBJECT
private slots:
    // "Today" fixed, so the window's defaults are the same on every day the tests run.
    void initTestCase() { setToday(QDate(2024, 5, 15)); }
    void opening();
    void exportSelection_data();
    void exportSelection();
    void failures_data();
    void failures();
    void reasonColours();
    void cancelled_data();
    void cancelled();
};

void TestExcelKalender::opening()
{
    Fixture f;
    ExcelKalender w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Excel-Kalender für 6 Monate"));
    // With the date fixed to 15.05.2024 the window must start at month 5 and year 2024, and the
    // year field must end at 2029.
    QCOMPARE(w.hMonat, today().month());
    QCOMPARE(w.hJahr, today().year());
    QCOMPARE(child<QSpinBox>(w, "spnJahr")->value(), today().year());
    QCOMPARE(child<QSpinBox>(w, "spnJahr")->minimum(), 1995);
    QCOMPARE(child<QSpinBox>(w, "spnJahr")->maximum(), today().year() + 5);     // as the print dialog
    QCOMPARE(child<QSpinBox>(w, "spnMonat")->maximum(), 12);
    QVERIFY(child<QCheckBox>(w, "chkBeschArt")->isChecked());
    QCOMPARE(child<QCheckBox>(w, "chkBeschArt")->text(), QStringLiteral("mit Beschäftigungsart je Tag "));
    QVERIFY(!child<QCheckBox>(w, "chkDeaktiv")->isChecked());
    QCOMPARE(child<QCheckBox>(w, "chkDeaktiv")->text(), QStringLiteral("mit ausgeschiedenen Mitarbeitern"));
    QCOMPARE(child<QCheckBox>(w, "chkDeaktiv")->statusTip(), QStringLiteral("ausgeschiedene Mitarbeiter anzeigen"));
    for (QListWidget* l : {child<QListWidget>(w, "lstAbteilung"), child<QListWidget>(w, "lstGrund")}) {
        QCOMPARE(l->count(), 3);
        QCOMPARE(l->selectedItems().size(), 1);
        QCOMPARE(l->selectedItems().first()->text(), QStringLiteral("alle"));
    }
    // The fields write through to the window's members at once: hMonat, hJahr and hDeaktiv are
    // compared without pressing "OK" first.
    child<QSpinBox>(w, "spnMonat")->setValue(3);
    child<QSpinBox>(w, "spnJahr")->setValue(2019);
    child<QCheckBox>(w, "chkDeaktiv")->setChecked(true);
    QCOMPARE(w.hMonat, 3);
    QCOMPARE(w.hJahr, 2019);
    QVERIFY(w.hDeaktiv);
    QCOMPARE(child<QPushButton>(w, "BtnOK")->text(), QStringLiteral("&OK"));
    QVERIFY(child<QPushButton>(w, "BtnOK")->isDefault());
    QCOMPARE(child<QPushButton>(w, "BtnAbbrechen")->text(), QStringLiteral("&Abbrechen"));
}

void TestExcelKalender::exportSelection_data()
{
    QTest::addColumn<QStringList>("abteilungen");
    QTest::addColumn<QStringList>("gruende");
    QTest::addColumn<bool>("deaktiv");
    QTest::addColumn<QStringList>("namen");       // column A from row 3
    QTest::addColumn<QStringList>("codes");       // codes of 05.10. and 06.10. of those rows
    // Codes come in pairs, one pair per name in the same order: Adam has 1 on 05.10. and kr on
    // 06.10., Meier has UR and then 1. A day without an entry is expected as 1.
    QTest::newRow("alle") << QStringList{"alle"} << QStringList{"alle"} << false
                          << QStringList{"Adam,Udo", "Meier,Anna"} << QStringList{"1", "kr", "UR", "1"};
    // Alt has no entries, so the extra row adds the pair 1, 1. It stands between Adam and Meier
    // because the names are expected in alphabetical order, not in the order they were added.
    QTest::newRow("with those who left") << QStringList{"alle"} << QStringList{"alle"} << true
                                         << QStringList{"Adam,Udo", "Alt,Ina", "Meier,Anna"}
                                         << QStringList{"1", "kr", "1", "1", "UR", "1"};
    // Both filters act here. Meier drops out by department and Alt because deaktiv is false; Adam
    // stays, but his Krank is not among the chosen reasons, so 06.10. turns from kr into 1.
    QTest::newRow("Einkauf, only Urlaub") << QStringList{"Einkauf"} << QStringList{"Urlaub"} << false
                                          << QStringList{"Adam,Udo"} << QStringList{"1", "1"};
}

void TestExcelKalender::exportSelection()
{
    QFETCH(QStringList, abteilungen);
    QFETCH(QStringList, gruende);
    QFETCH(bool, deaktiv);
    QFETCH(QStringList, namen);
    QFETCH(QStringList, codes);
    Fixture f;
    ExcelKalender w;
    child<QSpinBox>(w, "spnMonat")->setValue(10);
    child<QSpinBox>(w, "spnJahr")->setValue(2020);
    selectOnly(child<QListWidget>(w, "lstAbteilung"), abteilungen);
    selectOnly(child<QListWidget>(w, "lstGrund"), gruende);
    child<QCheckBox>(w, "chkDeaktiv")->setChecked(deaktiv);
    // The name is given without an ending on purpose of the check below: the export has to append
    // .xlsx itself, and the file opened must be the one with the ending.
    const QString chosen = f.tmp.filePath(QStringLiteral("Wandkalender"));
    f.dlg.saveFiles = {chosen};
    QTest::mouseClick(child<QPushButton>(w, "BtnOK"), Qt::LeftButton);

    const QString file = chosen + QStringLiteral(".xlsx");
    QCOMPARE(f.dlg.openedUrls, QList<QUrl>{QUrl::fromLocalFile(file)});
    QVERIFY(f.dlg.messages.isEmpty());
    XlsxReader x(file);
    QVERIFY(x.ok());
    QStringList gotNames, gotCodes;
    for (int r = 3; x.cells.contains(QStringLiteral("A%1").arg(r)); ++r) {
        gotNames << x.cell(QStringLiteral("A%1").arg(r)).value;
        gotCodes << x.cell(QStringLiteral("I%1").arg(r)).value << x.cell(QStringLiteral("J%1").arg(r)).value;
    }
    QCOMPARE(gotNames, namen);
    QCOMPARE(gotCodes, codes);
}

void TestExcelKalender::failures_data()
{
    QTest::addColumn<QString>("answer");          // file name chosen; empty: cancelled
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("urls");
    QTest::addColumn<QString>("message");         // beginning of the one message, empty: none
    QTest::newRow("cancelled") << "" << true << false << 0 << "";
    // Nothing creates the folder "fehlt" inside the temporary one, so writing fails: no file, no
    // attempt to open it, one message.
    QTest::newRow("folder missing") << "fehlt/K.xlsx" << true << false << 0 << "Die Datei ";
    // The file is written but opening it is scripted to fail. The export still counts as done, so
    // runExport() must return true, with one attempted URL and a message about where the calendar
    // is.
    QTest::newRow("no spreadsheet program") << "K.xlsx" << false << true << 1 << "Der Kalender ist in der Datei ";
}

void TestExcelKalender::failures()
{
    QFETCH(QString, answer);
    QFETCH(bool, opens);
    QFETCH(bool, written);
    QFETCH(int, urls);
    QFETCH(QString, message);
    Fixture f;
    ExcelKalender w;
    // A cancelled save dialog is played as an empty name. Joined to the temporary folder it would
    // no longer be empty and would pass for a choice.
    const QString path = answer.isEmpty() ? QString() : f.tmp.filePath(answer);
    f.dlg.saveFiles = {path};
    f.dlg.openUrlResult = opens;
    QCOMPARE(w.runExport(), written);
    QCOMPARE(f.dlg.openedUrls.size(), urls);
    QCOMPARE(!path.isEmpty() && QFile::exists(path), written);
    QCOMPARE(f.dlg.messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QVERIFY2(f.dlg.lastText().startsWith(message), qPrintable(f.dlg.lastText()));
        // Both rows with a message use a file called K.xlsx, so this holds for either text; a new
        // row with another name would need its own check.
        QVERIFY(f.dlg.lastText().contains(QStringLiteral("K.xlsx")));
    }
}

// Off at first; the choice is kept in the user settings and colours the next export.
void TestExcelKalender::reasonColours()
{
    Fixture f;
    // The settings file lies in the temporary folder, so the choice is stored there and starts out
    // unset. The path must be in place before the first window, since both windows have to use the
    // same file.
    state().inidatei_user = f.tmp.filePath(QStringLiteral("User.INI"));
    store::KalenderRow urlaub = *store::Kalender(f.tdb.db()).get(1, QDate(2020, 10, 5));
    // The lowest byte is red: FF red, A5 green, 00 blue. The sheet writes red first, hence the
    // FFA500 expected for the cell below.
    urlaub.GrundFarbe = 0x00A5FF;          // orange as Windows RGB
    store::Kalender(f.tdb.db()).upsert(urlaub);
    {
        // The inner block destroys this window before the next one is built, so the ticked box can
        // reach the second window only through what was stored.
        ExcelKalender w;
        auto* box = child<QCheckBox>(w, "chkGrundFarben");
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Abwesenheiten in den Farben der Gründe"));
        QVERIFY(!box->isChecked());
        box->setChecked(true);
    }
    ExcelKalender w;
    QVERIFY(child<QCheckBox>(w, "chkGrundFarben")->isChecked());
    QVERIFY(w.options().reasonColours);
    child<QSpinBox>(w, "spnMonat")->setValue(10);
    child<QSpinBox>(w, "spnJahr")->setValue(2020);
    const QString file = f.tmp.filePath(QStringLiteral("Farben.xlsx"));
    f.dlg.saveFiles = {file};
    QVERIFY(w.runExport());
    XlsxReader x(file);
    QVERIFY(x.ok());
    QCOMPARE(x.cell(QStringLiteral("I4")).value, QStringLiteral("UR"));    // Meier, 05.10.
    QCOMPARE(x.cell(QStringLiteral("I4")).fill, QStringLiteral("FFA500"));
    QCOMPARE(x.cell(QStringLiteral("A6")).value, QStringLiteral("Legende"));
    // The path lives in the shared state and points into a folder that disappears with the
    // fixture, so it is emptied for whatever runs next.
    state().inidatei_user.clear();
}

void TestExcelKalender::cancelled_data()
{
    QTest::addColumn<QByteArray>("earlier");     // the file there before; empty: none
    QTest::newRow("new file") << QByteArray();
    QTest::newRow("replacing a file") << QByteArray("an earlier calendar");
}

// "Abbrechen" in the progress dialog (the rows are made as the file is written): no file and no
// piece of one, an earlier file as it was, no message, nothing opened.
void TestExcelKalender::cancelled()
{
    QFETCH(QByteArray, earlier);
    Fixture f;
    ExcelKalender w;
    const QString path = f.tmp.filePath(QStringLiteral("K.xlsx"));
    if (!earlier.isEmpty()) {
        // The inner scope closes the file before the export starts, so the earlier content is
        // fully on disk by then.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(earlier);
    }
    f.dlg.saveFiles = {path};
    bool found = false;
    // The timer has to be set before runExport(), which does not return until the export is over.
    // It fires once events are processed in there, when the progress dialog should be up.
    QTimer::singleShot(0, &w, [&] {
        if (auto* p = child<QProgressDialog>(w, "fortschritt")) {
            found = true;
            p->cancel();
        }
    });
    QCOMPARE(w.runExport(), false);
    // Without this check a dialog that never appeared would be reported merely as an export that
    // did not stop, or not at all if the export failed for another reason.
    QVERIFY(found);
    // Hidden files are listed too, so a leftover temporary file beside the target would also be
    // noticed.
    const QStringList left = QDir(f.tmp.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, earlier.isEmpty() ? QStringList() : QStringList{QStringLiteral("K.xlsx")});
    if (!earlier.isEmpty()) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), earlier);
    }
    QVERIFY(f.dlg.openedUrls.isEmpty());
    QVERIFY(f.dlg.messages.isEmpty());
}

QTEST_MAIN(TestExcelKalender)
#include "test_excelkalender.moc"
