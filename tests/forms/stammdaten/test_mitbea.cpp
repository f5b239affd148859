// The employee window: numbering, defaults, picture path, substitute, search, the list's
// new/edit/delete through the employee dispatcher, and bad dates.
#include "domain/clock.h"
#include "domain/programstate.h"
#include "forms/stammdaten/fktmitbea.h"
#include "forms/stammdaten/mitbea.h"
#include "store/abt.h"
#include "store/mitarb.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/stammtestfenster.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::StammTestFenster;
using kavendro::test::TestDb;

// Drives the employee window through its real widgets and checks what ends up in the database. A
// test fills its own TestDb, queues answers in ScriptedDialoge, opens MitBea with an employee
// number and a mode (1 new, 2 edit, 4 list), clicks buttons and reads the row back through
// store::Mitarb. StammTestFenster takes the place of nested windows: it records what was opened
// and returns preset results or runs a script. Answers, results and scripts must be set before the
// click that needs them, because the click runs the whole dialogue before it returns.
Q_DECLARE_METATYPE(kavendro::MsgAnswer)

namespace {
// A list without a current row gives "<keine>", so a search that finds nothing can stand in a data
// table as an ordinary expected name and index -1 is never used on lines().
QString aktuellerName(const StammFenster& w)
{
    const int r = w.currentLine();
    return r < 0 ? QStringLiteral("<keine>") : w.lines().at(r).name;
}
} // namespace

// Qt Test runs the private slots in the order declared here, after initTestCase. Each test builds
// its own database, so none relies on rows left by another.
class TestMitBea : public QObject {
    Q_OBJECT
private slots:
    // "Today" fixed, so the window's defaults are the same on every day the tests run.
    void initTestCase() { setToday(QDate(2024, 5, 15)); }
    // A slot ending in _data belongs to the test of the same name: it runs first and the test then
    // runs once per row. Renaming one without the other cuts that link.
    void numbering_data();
    void numbering();
    void newDefaults();
    void editAndSubstitute();
    void picture();
    void search_data();
    void search();
    void listThroughDispatcher();
    void badDate();
    void employmentKind_data();
    void employmentKind();
    void savedMeanwhileElsewhere_data();
    void savedMeanwhileElsewhere();
};

// Each row is a three-way comparison of what the window loaded, what the other connection stored
// and what was typed here. The extension is loaded empty, so an otherTel of "" means the other
// side left it alone. With "333" stored elsewhere and "222" typed here both sides changed it
// differently, and only then is a question expected.
void TestMitBea::savedMeanwhileElsewhere_data()
{
    QTest::addColumn<QString>("otherTel");     // what another workstation saves meanwhile
    QTest::addColumn<QString>("otherName");
    QTest::addColumn<MsgAnswer>("answer");     // to the question, when there is one
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("tel");          // stored afterwards
    QTest::addColumn<QString>("name");
    // Here the extension and the first name are changed.
    QTest::newRow("other field: both kept, nothing asked")
        << "" << "Schulze" << MsgAnswer::No << false << true << "222" << "Schulze";
    QTest::newRow("same value: nothing asked") << "222" << "Schulz" << MsgAnswer::No << false << true << "222" << "Schulz";
    QTest::newRow("same field, answered No: nothing written, window open")
        << "333" << "Schulz" << MsgAnswer::No << true << false << "333" << "Schulz";
    QTest::newRow("same field, answered Yes: this one's value, the other's name")
        << "333" << "Schulze" << MsgAnswer::Yes << true << true << "222" << "Schulze";
}

// The order matters: the window has to load the employee first, the second connection writes next,
// and OK comes last. If the other write came before the window was built, there would be no
// difference to detect.
void TestMitBea::savedMeanwhileElsewhere()
{
    QFETCH(QString, otherTel);
    QFETCH(QString, otherName);
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QFETCH(QString, tel);
    QFETCH(QString, name);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    tdb.addDepartment("Vertrieb");
    const int schulz = tdb.addEmployee("Schulz", "Eva", "Vertrieb");
    MitBea w(schulz, 2);
    {
        // A connection of its own plays the other workstation. The row is read, two fields are
        // changed and the row is written back; the connection ends with this block, before the
        // window saves.
        auto other = tdb.openAnother();
        store::Mitarb mitarb(*other);
        auto m = *mitarb.get(schulz);
        m.Tel = otherTel;
        m.Nachname = otherName;
        mitarb.update(m);
    }
    child<QLineEdit>(w, "Tel")->setText("222");
    // Nobody else touches the first name, so it shows later whether this window's save took place
    // at all.
    child<QLineEdit>(w, "Vorname")->setText("Eva-Maria");
    // In the rows without a question this answer simply stays unused; the message count below
    // proves that nobody asked for it.
    dlg.answers = {answer};
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(dlg.messages.size(), asked ? 1 : 0);
    if (asked) {
        // The colon directly before and the full stop directly after the caption mean that the
        // extension is the only field named. In the last row the other side's new surname must not
        // be listed, since this window did not change it.
        QVERIFY2(dlg.messages[0].text.contains(QStringLiteral(": Durchwahl.")), qPrintable(dlg.messages[0].text));
        QCOMPARE(dlg.messages[0].defaultButton, MsgAnswer::No);
    }
    QCOMPARE(w.result() == QDialog::Accepted, closed);
    const auto m = *store::Mitarb(tdb.db()).get(schulz);
    QCOMPARE(m.Tel, tel);
    QCOMPARE(m.Nachname, name);
    // The save is all or nothing: after No even the first name, which was not in dispute, stays
    // "Eva".
    QCOMPARE(m.Vorname, closed ? QStringLiteral("Eva-Maria") : QStringLiteral("Eva"));
}

void TestMitBea::numbering_data()
{
    // With employees 1 to 17 present, both rows expect 18. Numbers 3 and 5 are not filled again,
    // and 17 is not handed out a second time although it was the highest.
    QTest::addColumn<QList<int>>("geloescht");
    QTest::newRow("lower numbers deleted") << QList<int>{3, 5};
    QTest::newRow("highest deleted") << QList<int>{17};
}

void TestMitBea::numbering()
{
    QFETCH(QList<int>, geloescht);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    for (int i = 1; i <= 17; ++i)
        tdb.addEmployee(QStringLiteral("M%1").arg(i));
    // The employees were added in order to an empty table, so the loop counter above is also their
    // number. markDeleted takes that number.
    for (int nr : geloescht)
        store::Mitarb(tdb.db()).markDeleted(nr);
    MitBea w(0, 1);
    child<QLineEdit>(w, "Nachname")->setText("Neu");
    child<QPushButton>(w, "BtnOK")->click();
    // After OK the window's hLfdNr holds the number given to the new employee; it was 0 when the
    // window was opened.
    QCOMPARE(w.hLfdNr, 18);
    QCOMPARE(store::Mitarb(tdb.db()).get(18)->Nachname, QStringLiteral("Neu"));
}

void TestMitBea::newDefaults()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    // Stored first but second in the alphabet, so the department expected below can tell stored
    // order from sorted order.
    tdb.addDepartment("Zentrale");   // first in stored order
    tdb.addDepartment("Ausbildung");
    MitBea w(0, 1);
    QCOMPARE(child<QComboBox>(w, "Abteilung")->count(), 2);
    // The buttons outside the pages need a saved employee.
    child<QPushButton>(w, "BtnAnspruch")->click();
    child<QPushButton>(w, "BtnGruppen")->click();
    QCOMPARE(dlg.texts(), QStringList({"Bitte den Mitarbeiter erst speichern", "Bitte den Mitarbeiter erst speichern"}));
    // The refusal has to come before anything is opened; a message followed by the nested window
    // would fail here.
    QVERIFY(fen.opened.isEmpty());
    child<QPlainTextEdit>(w, "Info")->setPlainText("   Erste Zeile\nzweite");
    child<QPushButton>(w, "BtnOK")->click();
    const auto m = store::Mitarb(tdb.db()).get(w.hLfdNr);
    QVERIFY(m);
    // OK was pressed without a name, and the employee is stored all the same with an empty one.
    QCOMPARE(m->Nachname, QString());
    QCOMPARE(m->Abteilung, QStringLiteral("Zentrale"));
    QCOMPARE(m->Anrede, QStringLiteral("Herr"));
    QCOMPARE(m->BeschArt, 1.0);
    QCOMPARE(m->EinDatum, today());
    QCOMPARE(m->AusDatum, QDate());
    // Blanks before the first line are dropped, while the line break inside the text is kept.
    QCOMPARE(m->Info, QStringLiteral("Erste Zeile\nzweite"));
    QCOMPARE(m->VertrLfdNr, 0);
}

// Follows one employee through loading, choosing a substitute, the neighbouring windows, mail and
// saving. The preset values are written before the window is built, because its fields are filled
// while it is constructed.
void TestMitBea::editAndSubstitute()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    tdb.addDepartment("Vertrieb");
    const int meier = tdb.addEmployee("Meier", "Hans", "Vertrieb");
    const int schulz = tdb.addEmployee("Schulz", "Eva", "Alt");   // a department that no longer exists
    {
        store::Mitarb mitarb(tdb.db());
        auto m = *mitarb.get(schulz);
        m.VertrLfdNr = meier;
        m.BeschArt = 0.5;
        mitarb.update(m);
    }
    MitBea w(schulz, 2);
    // The row stores just the substitute's number; the two name fields show that the window looked
    // the person up.
    QCOMPARE(child<QLineEdit>(w, "Vnachname")->text(), QStringLiteral("Meier"));
    QCOMPARE(child<QLineEdit>(w, "Vvorname")->text(), QStringLiteral("Hans"));
    QCOMPARE(child<QComboBox>(w, "Abteilung")->currentText(), QStringLiteral("Alt"));
    QCOMPARE(child<QDoubleSpinBox>(w, "BeschArt")->value(), 0.5);

    // Cancelling the picker returns the number passed in: nothing changes.
    fen.mitBeaResult = meier;
    child<QToolButton>(w, "BtnVertreter")->click();
    // The picker opens in mode 4 on the present substitute, which is why cancelling can hand back
    // the same number.
    QCOMPARE(fen.opened.last(), QStringLiteral("MitBea(%1,4)").arg(meier));
    QCOMPARE(w.hVertrLfdNr, meier);
    fen.mitBeaResult = schulz;   // his own substitute is allowed
    child<QToolButton>(w, "BtnVertreter")->click();
    QCOMPARE(child<QLineEdit>(w, "Vnachname")->text(), QStringLiteral("Schulz"));

    child<QPushButton>(w, "BtnAnspruch")->click();
    QCOMPARE(fen.opened.last(), QStringLiteral("AnsprBea(%1,4)").arg(schulz));
    child<QPushButton>(w, "BtnGruppen")->click();
    QCOMPARE(fen.opened.last(), QStringLiteral("Mit2Grp(%1)").arg(schulz));
    child<QLineEdit>(w, "EMail")->setText("eva@example.org");
    child<QToolButton>(w, "BtnEMail")->click();
    QCOMPARE(dlg.openedUrls.last(), QUrl("mailto:eva@example.org"));
    // An address field cannot add recipients, a body or an attachment to the mail.
    child<QLineEdit>(w, "EMail")->setText("m@x.de?cc=a@b.de&body=x&attach=/etc/passwd");
    child<QToolButton>(w, "BtnEMail")->click();
    // The question mark typed into the field must arrive as part of the path. Were the address
    // joined into a URL as raw text, everything behind the mark would become a query, with cc and
    // attach as its parameters.
    QVERIFY(!dlg.openedUrls.last().hasQuery());
    // path() returns the decoded text, so the typed characters appear again exactly as entered.
    QCOMPARE(dlg.openedUrls.last().path(), QStringLiteral("m@x.de?cc=a@b.de&body=x&attach=/etc/passwd"));

    child<QPushButton>(w, "BtnOK")->click();
    const auto m = store::Mitarb(tdb.db()).get(schulz);
    QCOMPARE(m->VertrLfdNr, schulz);
    QCOMPARE(m->Abteilung, QStringLiteral("Alt"));   // kept, not replaced by a listed one
    QCOMPARE(m->BeschArt, 0.5);
    QCOMPARE(w.hLfdNr, schulz);
}

// The start folder is program-wide state and pictures are stored relative to it. The test points
// it at a temporary folder, and puts the old value back at the end for the tests that follow.
void TestMitBea::picture()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    QTemporaryDir start;
    const QString alterStart = state().startDir;
    state().startDir = start.path();
    QDir(start.path()).mkpath("Bilder/Team");
    // A real image file is needed, since the label is checked for a pixmap that could be loaded.
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QVERIFY(bild.save(start.filePath("Bilder/Team/hans.png")));

    const int nr = tdb.addEmployee("Meier", "Hans");
    MitBea w(nr, 2);
    // One entry is used up per file dialog, in this order; the empty string stands for a cancelled
    // dialog.
    dlg.openFiles = {start.filePath("Bilder/Team/hans.png"), QString()};
    child<QToolButton>(w, "BtnBild")->click();
    child<QToolButton>(w, "BtnBild")->click();   // second dialog cancelled: the first picture stays
    // The start folder is cut off and the separators become backslashes:
    // <start>/Bilder/Team/hans.png turns into Bilder\Team\hans.png.
    QCOMPARE(child<QLineEdit>(w, "Bild")->text(), QStringLiteral("Bilder\\Team\\hans.png"));
    QVERIFY(!child<QLabel>(w, "BildFeld")->pixmap().isNull());
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(store::Mitarb(tdb.db()).get(nr)->Bild, QStringLiteral("Bilder\\Team\\hans.png"));

    // Read back with either separator; the clear button empties it.
    MitBea w2(nr, 2);
    QVERIFY(!child<QLabel>(w2, "BildFeld")->pixmap().isNull());
    child<QToolButton>(w2, "BtnBildLoeschen")->click();
    QVERIFY(child<QLabel>(w2, "BildFeld")->pixmap().isNull());
    child<QPushButton>(w2, "BtnOK")->click();
    QCOMPARE(store::Mitarb(tdb.db()).get(nr)->Bild, QString());

    // A path longer than the field is refused at the choice; the previous picture stays.
    MitBea w3(nr, 2);
    // The second path has 1 + 300 + 4 = 305 characters and lies outside the start folder, so it
    // cannot be shortened below the limit of 254.
    dlg.openFiles = {start.filePath("Bilder/Team/hans.png"), "/" + QString(300, 'x') + ".png"};
    child<QToolButton>(w3, "BtnBild")->click();
    const int meldungen = dlg.messages.size();
    child<QToolButton>(w3, "BtnBild")->click();
    QCOMPARE(dlg.messages.size(), meldungen + 1);
    QVERIFY(dlg.messages.last().text.startsWith(QStringLiteral("Der Pfad des Bildes ist länger als 254 Zeichen")));
    QCOMPARE(child<QLineEdit>(w3, "Bild")->text(), QStringLiteral("Bilder\\Team\\hans.png"));
    child<QPushButton>(w3, "BtnOK")->click();
    QCOMPARE(store::Mitarb(tdb.db()).get(nr)->Bild, QStringLiteral("Bilder\\Team\\hans.png"));
    state().startDir = alterStart;
}

void TestMitBea::search_data()
{
    // In ascending order the list reads Adler, Maier, Müller, Zander. The start of the name is
    // compared without case, umlauts included, and an empty answer matches the first row.
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("gefunden");
    QTest::newRow("mü") << "mü" << "Müller";
    QTest::newRow("MÜ") << "MÜ" << "Müller";
    QTest::newRow("empty") << "" << "Adler";
    QTest::newRow("none, no message") << "xy" << "<keine>";
}

void TestMitBea::search()
{
    QFETCH(QString, antwort);
    QFETCH(QString, gefunden);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    for (const char* n : {"Maier", "Müller", "Adler", "Zander"})
        tdb.addEmployee(n);
    fen.allgSuchResult = antwort;
    MitBea w(0, 4);
    // Turning the list round first gives the check below a meaning: in descending order the empty
    // answer would land on Zander instead of Adler.
    w.button(StammFenster::Descending)->click();
    w.button(StammFenster::Search)->click();
    QVERIFY(!w.descending());   // the search runs in ascending last-name order
    QCOMPARE(aktuellerName(w), gefunden);
    QVERIFY(dlg.messages.isEmpty());
}

void TestMitBea::listThroughDispatcher()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    // Nested employee windows are now real ones that the script operates, so New, Edit and Delete
    // run down to the database.
    fen.echteMitBea = true;
    const int adler = tdb.addEmployee("Adler", "Anna");
    const int meier = tdb.addEmployee("Meier", "Hans");
    const int zander = tdb.addEmployee("Zander", "Zoe");
    MitBea w(meier, 4);
    QCOMPARE(aktuellerName(w), QStringLiteral("Meier"));   // the row of the passed number

    fen.script = [](StammFenster& n) {
        auto& m = static_cast<MitBea&>(n);
        child<QLineEdit>(m, "Nachname")->setText("Berger");
        child<QPushButton>(m, "BtnOK")->click();
    };
    w.button(StammFenster::New)->click();
    QCOMPARE(aktuellerName(w), QStringLiteral("Berger"));
    // Three employees exist, so the new one gets number 4, and the list makes that row current
    // rather than staying on Meier.
    QCOMPARE(w.currentKey().toInt(), 4);

    // Delete answered No keeps the row; Yes moves on to the next one, on the last row to the new last.
    child<QTableWidget>(w, "grid")->setCurrentCell(2, 0);   // Meier
    dlg.answers = {MsgAnswer::No};
    w.button(StammFenster::Delete)->click();
    QCOMPARE(dlg.messages.last().text, QStringLiteral("Mitarbeiter Hans Meier wirklich löschen?"));
    QCOMPARE(dlg.messages.last().defaultButton, MsgAnswer::No);
    QCOMPARE(aktuellerName(w), QStringLiteral("Meier"));
    dlg.answers = {MsgAnswer::Yes};
    w.button(StammFenster::Delete)->click();
    // The rows are Adler, Berger, Meier, Zander. Deleting Meier at index 2 moves Zander up to it;
    // deleting Zander, then the last row, falls back to Berger at index 1.
    QCOMPARE(aktuellerName(w), QStringLiteral("Zander"));
    dlg.answers = {MsgAnswer::Yes};
    w.button(StammFenster::Delete)->click();
    QCOMPARE(aktuellerName(w), QStringLiteral("Berger"));
    QVERIFY(!store::Mitarb(tdb.db()).get(zander));
    QVERIFY(store::Mitarb(tdb.db()).get(adler));

    // Mode 4 returns the picked employee after OK, the number passed in after Abbrechen.
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(w.hLfdNr, 4);
    MitBea abbruch(meier, 4);
    // Another row is marked before cancelling, so returning the marked row by mistake would show.
    // The number passed in comes back although that employee has been deleted by now.
    child<QTableWidget>(abbruch, "grid")->setCurrentCell(0, 0);
    child<QPushButton>(abbruch, "BtnAbbrechen")->click();
    QCOMPARE(abbruch.hLfdNr, meier);

    // Edit and delete without an employee open nothing.
    const int offen = int(fen.opened.size());
    // Number 0 means that no employee is marked. Mode 2 then returns 0 and mode 3 reports nothing
    // deleted, both without opening a window.
    QCOMPARE(FktMitBeaNr(nullptr, 0, 2).lfdnr, 0);
    QCOMPARE(FktMitBeaNr(nullptr, 0, 3).geloescht, false);
    QCOMPARE(fen.opened.size(), offen);
    QCOMPARE(dlg.lastText(), QStringLiteral("Kein Mitarbeiter markiert."));
}

void TestMitBea::badDate()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    MitBea w(0, 1);
    child<QLineEdit>(w, "Nachname")->setText(QString(40, 'x'));
    QCOMPARE(child<QLineEdit>(w, "Nachname")->text().size(), 30);   // the field takes no more than the width
    // 31 February has the right form but does not exist, so a check of the pattern alone would let
    // it through.
    child<QLineEdit>(w, "GebDatum")->setText("31.02.1980");
    child<QPushButton>(w, "BtnOK")->click();
    QVERIFY(w.result() != QDialog::Accepted);
    QCOMPARE(dlg.texts(), QStringList{"Bitte korrigieren Sie das Datum."});
    QCOMPARE(store::Mitarb(tdb.db()).count(), 0);
    // The refused window is used again: it stays open with its input, and correcting the date is
    // enough for OK to store the employee.
    child<QLineEdit>(w, "GebDatum")->setText("28.02.1980");
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(store::Mitarb(tdb.db()).get(w.hLfdNr)->GebDatum, QDate(1980, 2, 28));
}

void TestMitBea::employmentKind_data()
{
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<double>("gespeichert");
    QTest::newRow("comma") << "0,5" << 0.5;
    QTest::newRow("point as the mask shows it") << "0.50" << 0.5;
    QTest::newRow("point, two digits") << "1.25" << 1.25;
    // Traced by key: 1 is accepted, 2 is refused, then the comma and 5 follow, which leaves 1,5 in
    // the field.
    QTest::newRow("a second digit before the separator is refused") << "12,5" << 1.5;
}

// The employment kind as typed in a German program: a point is the decimal separator as well.
void TestMitBea::employmentKind()
{
    QFETCH(QString, getippt);
    QFETCH(double, gespeichert);
    const QLocale vorher;
    // Set before the window exists, because a widget takes the default locale when it is created.
    // The inner block destroys the window again before the former locale returns.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    {
        MitBea w(0, 1);
        child<QDoubleSpinBox>(w, "BeschArt")->selectAll();
        // Real key events pass through the field's input check one character at a time; setValue
        // would skip what is tested here. Selecting the text first makes the typing replace the
        // proposed value.
        QTest::keyClicks(child<QDoubleSpinBox>(w, "BeschArt"), getippt);
        child<QPushButton>(w, "BtnOK")->click();
        QCOMPARE(store::Mitarb(tdb.db()).get(w.hLfdNr)->BeschArt, gespeichert);
    }
    QLocale::setDefault(vorher);
}

// Supplies main() with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestMitBea)
#include "test_mitbea.moc"
