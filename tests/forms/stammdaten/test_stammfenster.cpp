// The master-data pattern on departments, groups, reasons, holidays and entitlements: numbering,
// nested windows, search, delete question, the department parent check, recolouring, renaming.
#include "domain/clock.h"
#include "domain/dates.h"
#include "forms/stammdaten/abtbea.h"
#include "forms/hilfsfenster/allgsuch.h"
#include "forms/stammdaten/ansprbea.h"
#include "forms/stammdaten/feierbea.h"
#include "forms/stammdaten/feiererz.h"
#include "domain/holidays.h"
#include "forms/stammdaten/grpbea.h"
#include "forms/stammdaten/grundbea.h"
#include "store/abt.h"
#include "store/anspruch.h"
#include "store/feiertag.h"
#include "store/grp.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/stammtestfenster.h"
#include "support/testdb.h"
#include "widgets/pictures.h"
#include "domain/programstate.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::StammTestFenster;
using kavendro::test::TestDb;

// Exercises the behaviour shared by the master-data windows, using departments, groups, reasons,
// holidays and entitlements as examples. Most tests fill a TestDb, open a window in list mode 4 or
// edit mode 2, press its buttons and compare both the current row and the stored rows. Nested
// windows go through StammTestFenster, which logs them in opened and hands them to fen.script;
// without a script they end as cancelled. ScriptedDialoge supplies answers and colours and keeps
// the messages. Scripts, results and answers must be in place before the click that triggers them.
Q_DECLARE_METATYPE(kavendro::MsgAnswer)

namespace {

// Tests compare the entire message text, so the 30 blanks and the line break at its end belong to
// the expected value.
const QString nichtsGefunden = QStringLiteral("Nichts gefunden...") + QString(30, ' ') + QStringLiteral("\n");

// Makes the row named `name` current.
void markiere(StammFenster& w, const QString& name)
{
    // lines() and the grid run in parallel, so index i serves both. The first match wins, which
    // matters only where two rows share a name.
    for (int i = 0; i < w.lines().size(); ++i) {
        if (w.lines().at(i).name == name) {
            child<QTableWidget>(w, "grid")->setCurrentCell(i, 0);
            return;
        }
    }
    // QFAIL marks the test as failed but returns from this helper only; the calling test carries
    // on with the row that was current before.
    QFAIL(qPrintable("no row " + name));
}

// "<keine>" stands for a list without a current row, so the search tables can expect it like any
// other name.
QString aktuellerName(const StammFenster& w)
{
    const int r = w.currentLine();
    return r < 0 ? QStringLiteral("<keine>") : w.lines().at(r).name;
}

// Number and name are joined into one string, such as "1:Einkauf", and read in number order. One
// comparison then covers which departments remain and under which numbers.
QStringList abtNamen(TestDb& tdb)
{
    QStringList n;
    for (const auto& a : store::Abt(tdb.db()).all(store::Abt::Order::abtnr))
        n << QString::number(a.AbtNr) + ":" + a.Abteilung;
    return n;
}

} // namespace

// Qt Test calls the private slots in this order. Databases and dialog scripts are local to each
// test; the program state and the fixed day are shared by the process, so a test that changes them
// puts them back.
class TestStammFenster : public QObject {
    Q_OBJECT
private slots:
    // The _data slot fills the table for the slot of the same name, which then runs once for each
    // row.
    void numbering_data();
    void numbering();
    void nestedCancelKeepsRow();
    void search_data();
    void search();
    void deleteQuestion();
    void parentCheck_data();
    void parentCheck();
    void parentColumnInPlace();
    void recolour_data();
    void recolour();
    void rename_data();
    void rename();
    void holidays();
    void holidaysGenerated();
    void entitlements();
    void entitlementHalfDays_data();
    void entitlementHalfDays();
    void entitlementSharingAKey_data();
    void entitlementSharingAKey();
    void searchPrompt_data();
    void searchPrompt();
    void enterInListIsOk();
    void openingPosition_data();
    void openingPosition();
    void buttonPictures_data();
    void buttonPictures();
    void columnsReadable_data();
    void columnsReadable();
    void colourSpoken_data();
    void colourSpoken();
};

// Departments 1, 2 and 3 (or none); one deleted first; "Neu" through the list.
void TestStammFenster::numbering_data()
{
    QTest::addColumn<QStringList>("vorhanden");
    QTest::addColumn<QString>("loeschen");
    QTest::addColumn<int>("neueNr");
    // The new number is one above the highest still present. After deleting C (3) the highest is 2
    // and 3 is given again; after deleting B (2) the highest is still 3, so 4 follows and the gap
    // stays open.
    QTest::newRow("empty table") << QStringList{} << QString() << 1;
    QTest::newRow("highest deleted") << QStringList{"A", "B", "C"} << "C" << 3;
    QTest::newRow("middle deleted") << QStringList{"A", "B", "C"} << "B" << 4;
}

void TestStammFenster::numbering()
{
    QFETCH(QStringList, vorhanden);
    QFETCH(QString, loeschen);
    QFETCH(int, neueNr);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    for (const auto& n : vorhanden)
        tdb.addDepartment(n);

    // Opened after the departments were added, since the list shows what the table holds when it
    // is built. Mode 4 is the list page, mode 1 below the page for a new entry.
    AbtBea w(0, 4);
    QVERIFY(w.listPage());
    // The deletion goes through the list itself, so the numbering is tested after the same steps a
    // user would take.
    if (!loeschen.isEmpty()) {
        markiere(w, loeschen);
        dlg.answers = {MsgAnswer::Yes};
        w.button(StammFenster::Delete)->click();
    }
    // Runs while the New click below is still in progress. The cast holds because the department
    // list opens only department windows.
    fen.script = [](StammFenster& n) {
        auto& abt = static_cast<AbtBea&>(n);
        QVERIFY(!abt.listPage());
        child<QLineEdit>(abt, "Abteilung")->setText(QStringLiteral("Neu"));
        child<QPushButton>(abt, "BtnOK")->click();
    };
    w.button(StammFenster::New)->click();
    QCOMPARE(fen.opened.last(), QStringLiteral("AbtBea(0,1)"));
    // Once the nested window has closed with OK, the list has read its rows again and moved to the
    // new key.
    QCOMPARE(w.currentKey().toInt(), neueNr);
    QCOMPARE(aktuellerName(w), QStringLiteral("Neu"));
    const auto row = store::Abt(tdb.db()).get(neueNr);
    QVERIFY(row);
    QCOMPARE(row->Abteilung, QStringLiteral("Neu"));
    QCOMPARE(row->AbtMutter, QString());   // saved without a parent: top level

    // OK on the list hands the current row's number to hAbtNr, where the caller of the window
    // picks it up.
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(w.hAbtNr, neueNr);
}

void TestStammFenster::nestedCancelKeepsRow()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;   // no script: the nested window is left with Abbrechen
    tdb.addDepartment("Einkauf");
    const int vertrieb = tdb.addDepartment("Vertrieb");
    AbtBea w(0, 4);
    // The second row is marked on purpose: a list that jumps to its first row after a cancelled
    // window would show Einkauf.
    markiere(w, "Vertrieb");
    w.button(StammFenster::New)->click();
    QCOMPARE(w.currentKey().toInt(), vertrieb);
    // The cancelled New must leave nothing behind, not even an empty department.
    QCOMPARE(store::Abt(tdb.db()).count(), 2);

    // Abbrechen in a nested edit leaves the row as it was.
    w.button(StammFenster::Edit)->click();
    QCOMPARE(fen.opened.last(), QStringLiteral("AbtBea(%1,2)").arg(vertrieb));
    QCOMPARE(aktuellerName(w), QStringLiteral("Vertrieb"));
    QVERIFY(dlg.messages.isEmpty());
}

void TestStammFenster::search_data()
{
    // A QVariant column is used because three answers must be told apart: a text, an empty text,
    // and an invalid value for a cancelled prompt.
    QTest::addColumn<QVariant>("antwort");   // invalid: Abbrechen with the empty default
    QTest::addColumn<bool>("absteigend");
    QTest::addColumn<QString>("gefunden");
    QTest::newRow("empty answer: first row") << QVariant(QString()) << false << "Einkauf";
    // Sorted, the names are Einkauf, Entwicklung Vertrieb, Müllabfuhr, Vertrieb. Descending puts
    // Vertrieb first, so this row also shows that the search keeps the chosen direction.
    QTest::newRow("cancelled: first row of the order") << QVariant() << true << "Vertrieb";
    // "Entwicklung Vertrieb" contains the text too and comes earlier in the order; stopping there
    // would mean that the search looks inside the names.
    QTest::newRow("ver finds Vertrieb only at the start") << QVariant("ver") << false << "Vertrieb";
    QTest::newRow("upper case and trailing blanks") << QVariant("VER  ") << false << "Vertrieb";
    QTest::newRow("umlaut prefix") << QVariant("mü") << false << "Müllabfuhr";
    QTest::newRow("nothing") << QVariant("xyz") << false << "<keine>";
}

void TestStammFenster::search()
{
    QFETCH(QVariant, antwort);
    QFETCH(bool, absteigend);
    QFETCH(QString, gefunden);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    for (const char* n : {"Entwicklung Vertrieb", "Vertrieb", "Einkauf", "Müllabfuhr"})
        tdb.addDepartment(n);
    fen.allgSuchResult = antwort;
    AbtBea w(0, 4);
    // The direction is switched before searching, because the first row of the order depends on
    // it.
    if (absteigend)
        w.button(StammFenster::Descending)->click();
    w.button(StammFenster::Search)->click();
    QCOMPARE(fen.opened.last(), QStringLiteral("AllgSuch(Nach welcher Abteilung suchen Sie ?)"));
    QCOMPARE(aktuellerName(w), gefunden);
    // A search with a hit is silent; one without a hit gives exactly one message and takes the
    // marking away.
    QCOMPARE(dlg.texts(), gefunden == "<keine>" ? QStringList{nichtsGefunden} : QStringList{});
    if (gefunden == "<keine>") {   // no current row: "Bearbeiten" has nothing marked
        w.button(StammFenster::Edit)->click();
        QCOMPARE(dlg.lastText(), QStringLiteral("Keine Abteilung markiert"));
    }
}

void TestStammFenster::deleteQuestion()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    {
        // An empty table has no current row, so Delete stops with a message before asking
        // anything.
        AbtBea leer(0, 4);
        leer.button(StammFenster::Delete)->click();
        QCOMPARE(dlg.lastText(), QStringLiteral("Keine Abteilung markiert"));
    }
    tdb.addDepartment("Einkauf");
    tdb.addDepartment("Vertrieb");
    tdb.addDepartment("Zentrale");
    AbtBea w(0, 4);
    markiere(w, "Vertrieb");
    dlg.answers = {MsgAnswer::No};
    w.button(StammFenster::Delete)->click();
    // A reference into the recorded list, so it is read completely before the next click can add
    // another message.
    const auto& m = dlg.messages.last();
    QCOMPARE(m.text, QStringLiteral("Abteilung: Vertrieb\nwirklich löschen?\n\n"));
    QCOMPARE(m.title, QStringLiteral("Abteilung löschen"));
    QCOMPARE(m.buttons, MsgButtons::YesNo);
    QCOMPARE(m.defaultButton, MsgAnswer::No);
    QCOMPARE(store::Abt(tdb.db()).count(), 3);
    QCOMPARE(aktuellerName(w), QStringLiteral("Vertrieb"));

    // Yes: the next row becomes current; on the last row the new last row.
    w.button(StammFenster::Delete)->click();   // default answer of the question is No
    // The answer queue is empty here, so the dialog falls back to the default button. That is No,
    // and the three departments survive.
    QCOMPARE(store::Abt(tdb.db()).count(), 3);
    // Two answers for two deletions. Removing Vertrieb from index 1 lets Zentrale move up to it;
    // removing Zentrale, now the last row, leaves Einkauf as the new last one.
    dlg.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    w.button(StammFenster::Delete)->click();
    QCOMPARE(aktuellerName(w), QStringLiteral("Zentrale"));
    w.button(StammFenster::Delete)->click();
    QCOMPARE(aktuellerName(w), QStringLiteral("Einkauf"));
    QCOMPARE(abtNamen(tdb), QStringList{"1:Einkauf"});
}

void TestStammFenster::parentCheck_data()
{
    QTest::addColumn<QString>("mutter");
    QTest::addColumn<bool>("angenommen");
    // The department's own name is refused as its parent. B is accepted even though it already
    // names A as its parent.
    QTest::newRow("itself") << "A" << false;
    QTest::newRow("B while B is under A") << "B" << true;
}

void TestStammFenster::parentCheck()
{
    QFETCH(QString, mutter);
    QFETCH(bool, angenommen);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    const int a = tdb.addDepartment("A");
    tdb.addDepartment("B", "A");
    // Mode 2 opens the edit page directly, without a list, so the result of this window alone
    // shows whether OK was accepted.
    AbtBea w(a, 2);
    QCOMPARE(child<QLineEdit>(w, "Abteilung")->text(), QStringLiteral("A"));
    // A has no parent, and index -1 expresses that: the list offers no empty entry that could
    // stand for the top level.
    QCOMPARE(child<QComboBox>(w, "AbtMutter")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(w, "AbtMutter")->count(), 2);   // every department, itself included, no empty entry
    child<QComboBox>(w, "AbtMutter")->setCurrentIndex(child<QComboBox>(w, "AbtMutter")->findText(mutter));
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(w.result() == QDialog::Accepted, angenommen);
    // After a refusal the stored parent must still be empty, so the check has to come before the
    // write.
    QCOMPARE(store::Abt(tdb.db()).get(a)->AbtMutter, angenommen ? mutter : QString());
    QCOMPARE(dlg.texts(), angenommen ? QStringList{} : QStringList{"Bitte geben Sie eine andere untergeordnete Abteilung an."});
}

void TestStammFenster::parentColumnInPlace()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    tdb.addDepartment("A");
    const int b = tdb.addDepartment("B", "A");
    AbtBea w(0, 4);
    markiere(w, "B");
    // Column 1, the parent, can be edited in the list; column 0, the name, cannot, so renaming has
    // to go through the edit page.
    QVERIFY(child<QTableWidget>(w, "grid")->item(w.currentLine(), 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(child<QTableWidget>(w, "grid")->item(w.currentLine(), 0)->flags() & Qt::ItemIsEditable));
    child<QTableWidget>(w, "grid")->item(w.currentLine(), 1)->setText("   ");
    // Changing the cell is enough to store it, with no OK needed. Blanks alone count as no parent,
    // which makes B a top-level department.
    QCOMPARE(store::Abt(tdb.db()).get(b)->AbtMutter, QString());
}

// Reason Urlaub (colour 255) with a day of standard colour, a day coloured individually, and a
// day of another reason in the same colour.
void TestStammFenster::recolour_data()
{
    // gewaehlt is the colour picked, standardTag the colour expected afterwards on the day that
    // had the reason's former colour, and fragen the number of questions.
    QTest::addColumn<int>("gewaehlt");          // -1: colour dialog cancelled
    QTest::addColumn<MsgAnswer>("antwort");
    QTest::addColumn<int>("standardTag");
    QTest::addColumn<int>("fragen");
    QTest::newRow("new colour, Yes") << 0x00ff00 << MsgAnswer::Yes << 0x00ff00 << 1;
    // No applies to the calendar days only: the reason itself still gets the new colour, as the
    // last check of the test shows.
    QTest::newRow("new colour, No") << 0x00ff00 << MsgAnswer::No << 255 << 1;
    QTest::newRow("dialog cancelled") << -1 << MsgAnswer::Yes << 255 << 0;
    // Choosing 255 while the reason already has 255 changes nothing, so there is nothing to ask.
    QTest::newRow("same colour again") << 255 << MsgAnswer::Yes << 255 << 0;
}

void TestStammFenster::recolour()
{
    QFETCH(int, gewaehlt);
    QFETCH(MsgAnswer, antwort);
    QFETCH(int, standardTag);
    QFETCH(int, fragen);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    const int urlaub = tdb.addReason("Urlaub", 255);
    // Differs from the first reason in case only and has the same colour. Its day would change as
    // well if days were matched without regard to case.
    tdb.addReason("URLAUB", 255);
    const int m = tdb.addEmployee("Meier");
    store::Kalender kal(tdb.db());
    const QDate d1(2024, 3, 4), d2(2024, 3, 5), d3(2024, 3, 6);
    // Three days for one employee: one in the reason's colour, one recoloured by hand to 77, and
    // one of the other reason. Only the first may follow the new colour. The first entry names the
    // tuple type and the others take it over.
    for (const auto& [datum, grund, farbe] : {std::tuple{d1, "Urlaub", 255}, {d2, "Urlaub", 77}, {d3, "URLAUB", 255}}) {
        store::KalenderRow r;
        r.LfdNr = m;
        r.Datum = datum;
        r.Grund = grund;
        r.GrundFarbe = farbe;
        kal.upsert(r);
    }
    // An empty optional stands for a cancelled colour dialog, which is different from picking
    // colour 0.
    dlg.colours = {gewaehlt < 0 ? std::optional<int>() : std::optional<int>(gewaehlt)};
    dlg.answers = {antwort};
    GrundBea w(urlaub, 2);
    // The swatch keeps its colour as a number in the property "farbe", so it can be checked
    // without reading pixels.
    QCOMPARE(child<QLabel>(w, "GrundFarbe")->property("farbe").toInt(), 255);
    child<QToolButton>(w, "BtnFarbe")->click();
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.messages.size(), fragen);
    if (fragen) {
        QCOMPARE(dlg.messages.first().title, QStringLiteral("Einfärben"));
        QCOMPARE(dlg.messages.first().defaultButton, MsgAnswer::Yes);
        // The reason's name is padded with blanks inside the brackets, and the comparison includes
        // them.
        QVERIFY(dlg.messages.first().text.contains(QStringLiteral("mit dem Grund [  Urlaub           ] neu einfärben?\n")));
    }
    QCOMPARE(kal.get(m, d1)->GrundFarbe, standardTag);
    // The list's large swatch follows the highlighted row.
    GrundBea liste(0, 4);
    // Every row is made current in turn, and the expected colour comes from the database through
    // the row's key, so the loop does not depend on the sort order.
    for (int i = 0; i < liste.lines().size(); ++i) {
        child<QTableWidget>(liste, "grid")->setCurrentCell(i, 0);
        QCOMPARE(child<QLabel>(liste, "largeColor")->property("farbe").toInt(),
                 store::Grund(tdb.db()).get(liste.currentKey().toInt())->GrundFarbe);
    }
    // The day coloured by hand keeps 77 even after Yes, because it no longer had the reason's
    // former colour.
    QCOMPARE(kal.get(m, d2)->GrundFarbe, 77);
    QCOMPARE(kal.get(m, d3)->GrundFarbe, 255);
    QCOMPARE(store::Grund(tdb.db()).get(urlaub)->GrundFarbe, gewaehlt < 0 ? 255 : gewaehlt);
}

// A renamed department, group or reason: "Ja" carries the new name into the rows that carry the
// old one, "Nein" keeps them as they are.
void TestStammFenster::rename_data()
{
    // art selects one of the three branches of the test, and anzahl is the number the question
    // must name.
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("neu");
    QTest::addColumn<MsgAnswer>("antwort");
    QTest::addColumn<int>("anzahl");          // rows named in the question; 0: no question
    QTest::addColumn<bool>("uebernommen");
    // The two are Meier, who belongs to Vertrieb, and the department Vertrieb Nord, which names it
    // as parent. The department's own row is not counted.
    QTest::newRow("department, Ja") << "Abteilung" << "Verkauf" << MsgAnswer::Yes << 2 << true;
    QTest::newRow("department, Nein") << "Abteilung" << "Verkauf" << MsgAnswer::No << 2 << false;
    // Vertrieb and VERTRIEB count as the same name, so no question comes up. The department takes
    // the new spelling while the rows pointing to it keep theirs.
    QTest::newRow("department, only the case") << "Abteilung" << "VERTRIEB" << MsgAnswer::Yes << 0 << false;
    QTest::newRow("group, Ja") << "Gruppe" << "Verkauf" << MsgAnswer::Yes << 2 << true;
    QTest::newRow("group, Nein") << "Gruppe" << "Verkauf" << MsgAnswer::No << 2 << false;
    // One calendar day and one entitlement are counted. The day entered as URLAUB belongs to
    // another reason and is left out.
    QTest::newRow("reason, Ja") << "Grund" << "Ferien" << MsgAnswer::Yes << 2 << true;
    QTest::newRow("reason, Nein") << "Grund" << "Ferien" << MsgAnswer::No << 2 << false;
}

void TestStammFenster::rename()
{
    QFETCH(QString, art);
    QFETCH(QString, neu);
    QFETCH(MsgAnswer, antwort);
    QFETCH(int, anzahl);
    QFETCH(bool, uebernommen);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    dlg.answers = {antwort};
    const QString alt = art == "Grund" ? "Urlaub" : "Vertrieb";
    QStringList vorher, nachher;
    // Takes a picture of the rows that can carry a name, one string per row with a letter for its
    // table, for example "M1:Vertrieb" or "A:Vertrieb Nord<vertrieb". Sorting makes two pictures
    // comparable whatever order the tables return.
    auto stand = [&] {
        QStringList s;
        for (const auto& m : store::Mitarb(tdb.db()).all())
            s << "M" + QString::number(m.LfdNr) + ":" + m.Abteilung;
        for (const auto& a : store::Abt(tdb.db()).all(store::Abt::Order::abtnr))
            s << "A:" + a.Abteilung + "<" + a.AbtMutter;
        for (const auto& g : store::MitGrp(tdb.db()).all())
            s << "G" + QString::number(g.LfdNr) + ":" + g.Gruppe;
        for (const auto& k : store::Kalender(tdb.db()).between(QDate(2024, 1, 1), QDate(2024, 12, 31)))
            s << "K" + formatDate(k.Datum) + ":" + k.Grund;
        for (const auto& a : store::Anspruch(tdb.db()).all())
            s << "N" + QString::number(a.Jahr) + ":" + a.Grund;
        s.sort();
        return s;
    };

    // Only the department case places Meier in Vertrieb. In the other two cases he is in Zentrale,
    // so a group or reason rename has no employee row to touch.
    const int m1 = tdb.addEmployee("Meier", "Hans", art == "Abteilung" ? "Vertrieb" : "Zentrale");
    const int m2 = tdb.addEmployee("Schulz", "Eva", "Zentrale");
    if (art == "Abteilung") {
        const int nr = tdb.addDepartment("Vertrieb");
        tdb.addDepartment("Vertrieb Nord", "vertrieb");   // the parent compared without case
        tdb.addDepartment("Zentrale");
        vorher = stand();
        // Opened after the picture was taken, so that everything the window changes falls between
        // the two pictures.
        AbtBea w(nr, 2);
        child<QLineEdit>(w, "Abteilung")->setText(neu);
        child<QPushButton>(w, "BtnOK")->click();
    } else if (art == "Gruppe") {
        const int nr = tdb.addGroup("Vertrieb");
        store::MitGrp(tdb.db()).add(m1, "Vertrieb");
        // Group names are compared without case, so this membership is carried along. The next one
        // merely begins with the old name and must stay.
        store::MitGrp(tdb.db()).add(m2, "VERTRIEB");
        store::MitGrp(tdb.db()).add(m2, "Vertrieb Nord");
        vorher = stand();
        GrpBea w(nr, 2);
        child<QLineEdit>(w, "Gruppe")->setText(neu);
        child<QPushButton>(w, "BtnOK")->click();
    } else {
        const int nr = tdb.addReason("Urlaub", 0);
        tdb.addDay(m1, QDate(2024, 3, 4), "Urlaub");
        tdb.addDay(m1, QDate(2024, 3, 5), "URLAUB");   // another reason's name
        store::AnspruchRow a;
        a.LfdNr = m1;
        a.Jahr = 2024;
        a.Grund = "Urlaub";
        a.Anzahl = 30;
        // Gives the reason a second table to be carried into, beside the calendar day above.
        store::Anspruch(tdb.db()).add(a);
        vorher = stand();
        GrundBea w(nr, 2);
        child<QLineEdit>(w, "Grund")->setText(neu);
        child<QPushButton>(w, "BtnOK")->click();
    }
    nachher = stand();
    // The question is expected once, however many rows and tables are involved.
    QCOMPARE(dlg.messages.size(), anzahl ? 1 : 0);
    if (anzahl) {
        QCOMPARE(dlg.messages.first().title, QStringLiteral("Umbenennen"));
        QVERIFY2(dlg.messages.first().text.contains(QStringLiteral("%1 Einträge").arg(anzahl)), qPrintable(dlg.messages.first().text));
    }
    // Only the renamed row itself, and with "Ja" the rows that carried the old name, changed.
    QStringList erwartet;
    // s is a copy, so the loop can rewrite it while vorher keeps the former state. It applies the
    // renaming rules to the old picture and so builds the expected new one.
    for (QString s : vorher) {
        // The renamed department has no parent, so its line is exactly the name followed by "<".
        // It changes with either answer. Groups and reasons have no line of their own in the
        // picture, so this never matches for them.
        const bool eigeneZeile = s == "A:" + alt + "<";
        // Everything behind the first colon; for a department that is still name and parent
        // together, split at "<" further down.
        const QString name = s.mid(s.indexOf(':') + 1);
        if (eigeneZeile) {
            s = "A:" + neu + "<";
        } else if (uebernommen) {
            // Employees are matched exactly, in contrast to the parent below, which is compared
            // without case.
            if (art == "Abteilung" && s.startsWith('M') && name == alt)
                s = s.left(s.indexOf(':') + 1) + neu;
            // "A:Vertrieb Nord<vertrieb" splits into the name Vertrieb Nord and the parent
            // vertrieb. The parent matches without case, and the line becomes "A:Vertrieb
            // Nord<Verkauf".
            if (art == "Abteilung" && s.startsWith("A:") && name.section('<', 1).compare(alt, Qt::CaseInsensitive) == 0)
                s = "A:" + name.section('<', 0, 0) + "<" + neu;
            if (art == "Gruppe" && s.startsWith('G') && name.compare(alt, Qt::CaseInsensitive) == 0)
                s = s.left(s.indexOf(':') + 1) + neu;
            // Days and entitlements need the exact spelling, because reasons that differ only in
            // case are separate reasons.
            if (art == "Grund" && (s.startsWith('K') || s.startsWith('N')) && name == alt)
                s = s.left(s.indexOf(':') + 1) + neu;
        }
        erwartet << s;
    }
    // Sorted again, since a changed name can move a line to another place.
    erwartet.sort();
    QCOMPARE(nachher, erwartet);
}

void TestStammFenster::holidays()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    const QDate heiligabend(2024, 12, 24);
    // An empty date and a date that does not exist are refused; nothing is saved.
    for (const char* text : {"", "31.04.2024"}) {
        // Built anew in each round, so the second date meets an untouched window rather than one
        // that has already refused input.
        FeierBea w(QDate(), 1);
        child<QLineEdit>(w, "Datum")->setText(text);
        child<QLineEdit>(w, "Bez")->setText("Heiligabend");
        child<QPushButton>(w, "BtnOK")->click();
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(dlg.lastText(), QStringLiteral("Bitte korrigieren Sie das Datum."));
    }
    // Counted after both rounds: neither refusal may have left a row behind.
    QCOMPARE(store::Feiertag(tdb.db()).count(), 0);

    // The calendar button puts the picked date into the field.
    {
        FeierBea w(QDate(), 1);
        // Stands for the date picked in the calendar window. It is set back to a null date
        // afterwards, so the value does not linger for later calendar calls.
        fen.wDatumResult = heiligabend;
        child<QToolButton>(w, "BtnDatum")->click();
        QCOMPARE(child<QLineEdit>(w, "Datum")->text(), QStringLiteral("24.12.2024"));
        fen.wDatumResult = QDate();
    }

    // Two holidays on one date through the list; both are listed and each edits its own row.
    FeierBea liste(QDate(), 4);
    for (const char* bez : {"Heiligabend", "Bescherung"}) {
        // bez is captured by value and the rest by reference; the script is replaced in each round
        // before New is pressed.
        fen.script = [&, bez](StammFenster& n) {
            auto& f = static_cast<FeierBea&>(n);
            child<QLineEdit>(f, "Datum")->setText("24.12.2024");
            child<QLineEdit>(f, "Bez")->setText(bez);
            child<QPushButton>(f, "BtnOK")->click();
        };
        // The second New adds a holiday on a date that is already taken. Since the date is the
        // list's key, the key alone cannot say which of the two rows should become current.
        liste.button(StammFenster::New)->click();
        QCOMPARE(liste.currentKey().toDate(), heiligabend);
        // Of the two on that date the one just saved.
        QCOMPARE(liste.lines().at(liste.currentLine()).cells.at(1).text, QString::fromUtf8(bez));
    }
    QCOMPARE(liste.lines().size(), 2);
    child<QTableWidget>(liste, "grid")->setCurrentCell(1, 0);
    // The row's id is the only thing that separates two holidays on one date, so it is remembered
    // to recognise the edited row later.
    const qint64 zweite = liste.lines().at(1).id;
    const QString zweiteBez = liste.lines().at(1).cells.at(1).text;
    QString bearbeitet;
    fen.script = [&](StammFenster& n) {
        auto& f = static_cast<FeierBea&>(n);
        // Reads the name the edit page came up with before overwriting it. This shows whether the
        // page opened the marked row or merely the first one on that date.
        bearbeitet = child<QLineEdit>(f, "Bez")->text();
        child<QLineEdit>(f, "Bez")->setText("Geändert");
        child<QPushButton>(f, "BtnOK")->click();
    };
    liste.button(StammFenster::Edit)->click();
    QCOMPARE(bearbeitet, zweiteBez);
    QStringList bez;
    for (const auto& f : store::Feiertag(tdb.db()).all())
        bez << (f.id == zweite ? "*" : "") + f.Bez;
    QVERIFY(bez.contains("*Geändert"));
    // Still two: the edit replaced a row and did not add a third.
    QCOMPARE(bez.size(), 2);

    // The search compares the date exactly.
    fen.allgSuchResult = QDate(2024, 12, 25);
    liste.button(StammFenster::Search)->click();
    // A date the list does not contain leaves no current row; the nearest holiday is not offered
    // instead.
    QCOMPARE(liste.currentLine(), -1);
    QCOMPARE(dlg.lastText(), nichtsGefunden);
    fen.allgSuchResult = heiligabend;
    liste.button(StammFenster::Search)->click();
    QCOMPARE(liste.currentKey().toDate(), heiligabend);
    // The holidays were saved without choosing a colour, so the swatch shows the value 0.
    QCOMPARE(child<QLabel>(liste, "largeColor")->property("farbe").toInt(), 0);

    // The delete question names the date; mode 4 returns the date passed in.
    dlg.answers = {MsgAnswer::No};
    liste.button(StammFenster::Delete)->click();
    QCOMPARE(dlg.lastText(), QStringLiteral("Feiertag: 24.12.2024\nwirklich löschen?\n\n"));
    child<QPushButton>(liste, "BtnOK")->click();
    // In this list OK does not hand back the marked date, although a row is current. The caller
    // gets the null date it passed in, unlike the department list, which returns the current key.
    QCOMPARE(liste.returnValue(), QDate());
}

// "Feiertage erzeugen..." from the list: a state and a range of years; the holidays already
// there are kept once, the count is reported, the state is remembered, the list shows the rows.
void TestStammFenster::holidaysGenerated()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    // The remembered state sits in the program state as a short code, and the window must propose
    // the matching name, here Bayern for BY.
    state().m_land = QStringLiteral("BY");
    store::Feiertag(tdb.db()).add({0, QDate(2026, 12, 25), QStringLiteral("1. Weihnachtstag"), 0});
    // The totals of both years for NW, less the Christmas Day of 2026 already in the table.
    // Calculating it with holidaysOf spares the test a fixed number.
    const int erwartet = holidaysOf(2026, HolidayRegion::NW).size() + holidaysOf(2027, HolidayRegion::NW).size() - 1;

    FeierBea liste(QDate(), 4);
    auto* erzeugen = liste.findChild<QPushButton*>("BtnErzeugen");
    QVERIFY(erzeugen);
    QString vorbelegt;
    // Runs inside the click on the button. It notes the state proposed before choosing another,
    // because the proposal is gone once the box has changed.
    fen.erzScript = [&](FeierErz& w) {
        auto* land = w.findChild<QComboBox*>("Land");
        vorbelegt = land->currentText();
        land->setCurrentIndex(land->findText("Nordrhein-Westfalen"));
        w.findChild<QSpinBox*>("VonJahr")->setValue(2026);
        w.findChild<QSpinBox*>("BisJahr")->setValue(2027);
        w.findChild<QPushButton*>("BtnOK")->click();
    };
    erzeugen->click();
    QCOMPARE(vorbelegt, QStringLiteral("Bayern"));
    QCOMPARE(dlg.lastText(), QStringLiteral("%1 Feiertage (Nordrhein-Westfalen, 2026 bis 2027) wurden hinzugefügt.").arg(erwartet));
    // One more than was added, as the holiday entered beforehand is listed too.
    QCOMPARE(liste.lines().size(), erwartet + 1);
    QCOMPARE(state().m_land, QStringLiteral("NW"));

    // The same again adds nothing; a range backwards is refused and the window stays.
    erzeugen->click();
    // The script is still in place, so the same state and years are requested again. Every holiday
    // is now present and nothing is added.
    QVERIFY(dlg.lastText().startsWith("Es wurden keine Feiertage hinzugefügt"));
    fen.erzScript = [&](FeierErz& w) {
        // The years are set in the window's own variables and generate() is called directly, so a
        // backwards range is certain to reach the check. It returns false and writes nothing.
        w.hVonJahr = 2027;
        w.hBisJahr = 2026;
        QVERIFY(!w.generate());
    };
    erzeugen->click();
    QCOMPARE(dlg.lastText(), QStringLiteral("Das letzte Jahr liegt vor dem ersten."));
    QCOMPARE(store::Feiertag(tdb.db()).count(), erwartet + 1);
    // Cleared again, because the remembered state is shared by the tests of this process.
    state().m_land.clear();
}

void TestStammFenster::entitlements()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    tdb.addReason("Urlaub");
    const int meier = tdb.addEmployee("Meier", "Hans");
    const int schulz = tdb.addEmployee("Schulz", "Eva");
    store::Anspruch anspruch(tdb.db());
    // An entitlement of the other employee, there only so that a list showing everybody's rows
    // would be noticed.
    anspruch.add({0, schulz, 2024, "Urlaub", 28});

    AnsprBea w(meier, 1900, QString(), 4);
    QCOMPARE(w.windowTitle(), QStringLiteral("Anspruch für Meier Hans"));
    QVERIFY(w.lines().isEmpty());   // only this employee's rows
    // With no rows nothing can be current, and Edit answers with a message instead of opening a
    // page.
    w.button(StammFenster::Edit)->click();
    QCOMPARE(dlg.lastText(), QStringLiteral("Kein Anspruch markiert"));

    // A new entitlement proposes this year; without a year it is refused at OK; with one it is
    // stored and becomes current.
    const struct FixedDay {
        // The destructor withdraws the day whenever the test ends, including when a failed
        // comparison returns early. A plain call at the end would be skipped in that case.
        FixedDay() { setToday(QDate(2026, 5, 4)); }
        ~FixedDay() { setToday({}); }
    } fixedDay;
    // No real year, so the comparison further down also fails if the script never ran.
    int vorgeschlagen = -1;
    fen.script = [&dlg, &vorgeschlagen](StammFenster& n) {
        auto& a = static_cast<AnsprBea&>(n);
        vorgeschlagen = child<QSpinBox>(a, "Jahr")->value();
        // First attempt with year 0: OK is refused, the page stays open with its other values, and
        // the script goes on in the same window with a valid year.
        child<QSpinBox>(a, "Jahr")->setValue(0);
        child<QComboBox>(a, "Grund")->setCurrentIndex(0);
        child<QDoubleSpinBox>(a, "Anzahl")->setValue(30);
        child<QPushButton>(a, "BtnOK")->click();
        QCOMPARE(dlg.lastText(), QStringLiteral("Bitte geben Sie das Jahr des Anspruchs ein."));
        QVERIFY(a.result() != QDialog::Accepted);
        child<QSpinBox>(a, "Jahr")->setValue(2024);
        child<QPushButton>(a, "BtnOK")->click();
    };
    w.button(StammFenster::New)->click();
    // The proposal follows the set day in 2026, not the year of the rows already stored.
    QCOMPARE(vorgeschlagen, 2026);
    QCOMPARE(w.lines().size(), 1);
    QCOMPARE(w.currentLine(), 0);
    QCOMPARE(anspruch.forEmployee(meier).first().Jahr, 2024);
    QCOMPARE(anspruch.forEmployee(meier).first().Grund, QStringLiteral("Urlaub"));


    // A row of year 0 from an older database can be deleted.
    anspruch.add({0, meier, 0, "Urlaub", 5});
    // A second list is opened because the row was added behind the back of the first one. Year 0
    // sorts to the top, which is why row 0 is marked.
    AnsprBea alt(meier, 1900, QString(), 4);
    QCOMPARE(alt.lines().size(), 2);
    child<QTableWidget>(alt, "grid")->setCurrentCell(0, 0);
    dlg.answers << MsgAnswer::Yes;
    alt.button(StammFenster::Delete)->click();
    // The year fills four places in the question, so 0 appears with three blanks in front besides
    // the ordinary space.
    QCOMPARE(dlg.lastText(), QStringLiteral("Anspruch:    0 Urlaub\nwirklich löschen?\n\n"));
    QCOMPARE(anspruch.forEmployee(meier).size(), 1);

    // A cancelled new entitlement leaves the list where it was.
    fen.script = {};
    // Without a script the nested page ends as cancelled; neither the marking nor the stored rows
    // may change.
    w.button(StammFenster::New)->click();
    QCOMPARE(w.currentLine(), 0);
    QCOMPARE(anspruch.forEmployee(meier).size(), 1);

    // The search takes the year as a number.
    fen.allgSuchResult = 2023;
    // The preset answer is a number, 2023, and only 2024 exists, so the search reports that
    // nothing was found.
    w.button(StammFenster::Search)->click();
    QCOMPARE(dlg.lastText(), nichtsGefunden);
    QCOMPARE(fen.opened.last(), QStringLiteral("AllgSuch(Nach welchem Jahr suchen Sie ?)"));

    // The proposed year is taken as it stands.
    fen.script = [](StammFenster& n) {
        // The year is left alone this time, so the stored value can only come from the proposal.
        child<QComboBox>(n, "Grund")->setCurrentIndex(0);
        child<QPushButton>(n, "BtnOK")->click();
    };
    w.button(StammFenster::New)->click();
    const auto rows = anspruch.forEmployee(meier);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.last().Jahr, 2026);
    // The latest message is still the one from the search above, which proves that saving with the
    // proposed year was silent.
    QCOMPARE(dlg.lastText(), nichtsGefunden);   // no message about the year
}

// The number of days takes one decimal place with either separator, and keeps it.
void TestStammFenster::entitlementHalfDays_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<double>("anzahl");
    QTest::addColumn<QString>("liste");
    // The list writes a decimal comma whichever separator was typed, and shows whole numbers
    // without a decimal place.
    QTest::newRow("comma") << "12,5" << 12.5 << "12,5";
    QTest::newRow("point") << "12.5" << 12.5 << "12,5";
    QTest::newRow("whole days") << "30" << 30.0 << "30";
}

void TestStammFenster::entitlementHalfDays()
{
    QFETCH(QString, eingabe);
    QFETCH(double, anzahl);
    QFETCH(QString, liste);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    tdb.addReason("Urlaub");
    const int meier = tdb.addEmployee("Meier", "Hans");
    fen.script = [&](StammFenster& n) {
        n.findChild<QSpinBox*>("Jahr")->setValue(2024);
        auto* feld = n.findChild<QDoubleSpinBox*>("Anzahl");
        // Selects the proposed number so that the typed keys replace it instead of being added to
        // it.
        feld->selectAll();
        // Typed as keys, because the handling of comma and point happens during input; setValue
        // would go past it.
        QTest::keyClicks(feld, eingabe);
        child<QPushButton>(n, "BtnOK")->click();
    };
    AnsprBea w(meier, 1900, QString(), 4);
    w.button(StammFenster::New)->click();
    const auto rows = store::Anspruch(tdb.db()).forEmployee(meier);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().Anzahl, anzahl);
    // Column 2 holds the number of days; columns 0 and 1 are the year and the reason.
    QCOMPARE(child<QTableWidget>(w, "grid")->item(0, 2)->text(), liste);
    // Neither separator may cause a message; a refused number would also leave the page unsaved.
    QCOMPARE(dlg.messages.size(), 0);
}

// Two rows of one year and reason (a carry-over beside the allowance): after "Neu" and after
// "Bearbeiten" the row just saved is the current one, so that "Löschen" removes that row and not
// the other one of the same year.
void TestStammFenster::entitlementSharingAKey_data()
{
    QTest::addColumn<bool>("neu");
    QTest::addColumn<QString>("anzahl");       // of the row saved, as the list shows it
    QTest::newRow("new row of a year that has one") << true << "2,5";
    // The row of 2 days starts in 2025 and is moved to 2024 by the edit, so its year changes while
    // it is being saved.
    QTest::newRow("row moved into a year that has one") << false << "2";
}

void TestStammFenster::entitlementSharingAKey()
{
    QFETCH(bool, neu);
    QFETCH(QString, anzahl);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    tdb.addReason("Urlaub");
    const int meier = tdb.addEmployee("Meier", "Hans");
    store::Anspruch anspruch(tdb.db());
    // The 30 days are the row that must survive. They share year and reason with the row saved
    // below, so only a link to the saved row itself can tell the two apart.
    anspruch.add({0, meier, 2024, "Urlaub", 30});
    if (!neu)
        anspruch.add({0, meier, 2025, "Urlaub", 2});
    fen.script = [neu](StammFenster& n) {
        // Used for both cases: New enters the year, Edit moves the row into it. Reason and number
        // are filled in for the new row only, because the edited row already has them.
        child<QSpinBox>(n, "Jahr")->setValue(2024);
        if (neu) {
            child<QComboBox>(n, "Grund")->setCurrentIndex(0);
            child<QDoubleSpinBox>(n, "Anzahl")->setValue(2.5);
        }
        child<QPushButton>(n, "BtnOK")->click();
    };
    AnsprBea w(meier, 1900, QString(), 4);
    if (neu) {
        w.button(StammFenster::New)->click();
    } else {
        // Row 1 is the entitlement of 2025, as the list runs by year.
        child<QTableWidget>(w, "grid")->setCurrentCell(1, 0);
        w.button(StammFenster::Edit)->click();
    }
    QCOMPARE(w.lines().size(), 2);
    QVERIFY(w.currentLine() >= 0);
    QCOMPARE(child<QTableWidget>(w, "grid")->item(w.currentLine(), 0)->text(), QStringLiteral("2024"));
    // The year is the same in both rows, so the number of days shows which of them is current.
    QCOMPARE(child<QTableWidget>(w, "grid")->item(w.currentLine(), 2)->text(), anzahl);
    dlg.answers << MsgAnswer::Yes;
    w.button(StammFenster::Delete)->click();
    const auto rows = anspruch.forEmployee(meier);
    QCOMPARE(rows.size(), 1);
    // If the marking had been on the first row of that year, Delete would have removed the 30 days
    // and left the small entry.
    QCOMPARE(rows.first().Anzahl, 30.0);
}

void TestStammFenster::searchPrompt_data()
{
    // The type of the default decides how the input is read: as text, as a date or as a number.
    QTest::addColumn<QVariant>("vorgabe");
    QTest::addColumn<QString>("eingabe");   // "<abbrechen>": Abbrechen
    QTest::addColumn<QVariant>("ergebnis"); // invalid: the window stays open with a message
    // The prompt returns the blanks as typed. The department test shows the blanks at the end
    // being ignored later, by the search itself.
    QTest::newRow("text") << QVariant(QString()) << " Ver " << QVariant(" Ver ");
    QTest::newRow("text cancelled") << QVariant(QString("x")) << "<abbrechen>" << QVariant("x");
    QTest::newRow("date") << QVariant(QDate(2024, 1, 1)) << "24.12.2024" << QVariant(QDate(2024, 12, 24));
    QTest::newRow("no date") << QVariant(QDate(2024, 1, 1)) << "32.12.2024" << QVariant();
    QTest::newRow("date cancelled") << QVariant(QDate(2024, 1, 1)) << "<abbrechen>" << QVariant(QDate(2024, 1, 1));
    QTest::newRow("number") << QVariant(2024) << "2019" << QVariant(2019);
    QTest::newRow("no number") << QVariant(2024) << "zwei" << QVariant();
}

void TestStammFenster::searchPrompt()
{
    QFETCH(QVariant, vorgabe);
    QFETCH(QString, eingabe);
    QFETCH(QVariant, ergebnis);
    ScriptedDialoge dlg;
    // The prompt is opened on its own, without a list and without a database.
    AllgSuch w(vorgabe, "Frage ?");
    QCOMPARE(w.windowTitle(), QStringLiteral("Suchen"));
    if (vorgabe.typeId() == QMetaType::QDate)
        QCOMPARE(child<QLineEdit>(w, "Eingabe")->text(), formatDate(vorgabe.toDate()));
    if (eingabe == "<abbrechen>") {
        // Typed and then abandoned, so a prompt that returned the field's content instead of the
        // default would be caught.
        child<QLineEdit>(w, "Eingabe")->setText("anders");
        child<QPushButton>(w, "BtnAbbrechen")->click();
    } else {
        child<QLineEdit>(w, "Eingabe")->setText(eingabe);
        child<QPushButton>(w, "BtnOK")->click();
    }
    // Unreadable input such as "zwei" keeps the window open with one message, and the return value
    // is still the default.
    if (!ergebnis.isValid()) {
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(dlg.messages.size(), 1);
        QCOMPARE(w.returnValue(), vorgabe);
        return;
    }
    QCOMPARE(w.returnValue(), ergebnis);
    // The type is checked separately, because two numbers of different types can compare as equal,
    // while the lists rely on getting back the type they asked with.
    QCOMPARE(w.returnValue().typeId(), vorgabe.typeId());
}

// Enter in a text column of the list acts as OK and returns the current row's key; the groups'
// help is a captioned button.
void TestStammFenster::enterInListIsOk()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    tdb.addGroup("Einkauf");
    const int vertrieb = tdb.addGroup("Vertrieb");
    GrpBea w(0, 4);
    QCOMPARE(w.windowTitle(), QStringLiteral("Gruppe"));
    // The second group is marked, so that returning the first row's key would not pass unnoticed.
    markiere(w, "Vertrieb");
    // The key goes to the grid, not to the button, since the table itself has to turn Enter into
    // OK.
    QTest::keyClick(child<QTableWidget>(w, "grid"), Qt::Key_Return);
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(w.hGrpNr, vertrieb);
    // The help button is found by its caption. The flag makes the test fail when no such button
    // exists, as the loop would then simply do nothing.
    bool hatHilfe = false;
    for (auto* b : w.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Hilfe")) {
            hatHilfe = true;
            b->click();
        }
    QVERIFY(hatHilfe);
    QCOMPARE(fen.opened.last(), QStringLiteral("Help(Stammdaten)"));
    QVERIFY(w.findChildren<QToolButton*>().isEmpty());   // neither help picture nor screen capture
}

void TestStammFenster::openingPosition_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("versatz");
    // The offset is measured from the centred position: 100 to the right and 30 down for the
    // nested pages, none for the list.
    QTest::newRow("new") << 1 << QPoint(100, 30);
    QTest::newRow("edit") << 2 << QPoint(100, 30);
    QTest::newRow("list") << 4 << QPoint(0, 0);
}

// Nested pages open beside the list they come from; the list itself opens centred.
void TestStammFenster::openingPosition()
{
    QFETCH(int, mode);
    QFETCH(QPoint, versatz);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    QWidget liste;
    liste.setGeometry(200, 150, 800, 600);
    liste.show();
    // The frame sizes are reliable only once the window is on the screen, and the position of the
    // second window is calculated from them.
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    GrpBea w(0, mode, &liste);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Takes the window's own size and moves its centre onto that of the parent. The corner of this
    // rectangle is where a centred window would sit, and the offset is added to it.
    QRect zentriert = w.frameGeometry();
    zentriert.moveCenter(liste.frameGeometry().center());
    QCOMPARE(w.frameGeometry().topLeft(), zentriert.topLeft() + versatz);
}

void TestStammFenster::buttonPictures_data()
{
    QTest::addColumn<QString>("name");
    // One test row per picture, so a failure names the picture concerned and the others are still
    // checked.
    for (const char* n : {"new", "edit", "delete", "find", "sortab", "sortauf", "help", "email", "kalender", "screenshot",
                          "print", "excel", "filter", "plus", "minus", "1tag", "7tage", "31tage", "new_bis", "vw-smlic",
                          "zurueck", "vorwaerts", "anhalten", "aktualisieren", "startseite"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

// Every button picture ships in bmps/ (the lists, mail and calendar buttons, the planner's and
// the news window's), so that no desktop without an icon theme shows empty buttons.
void TestStammFenster::buttonPictures()
{
    QFETCH(QString, name);
    const QString vorher = state().startDir;
    // The start folder is switched for the lookup alone and put back before the first check,
    // because a failing check leaves the test at once.
    state().startDir = QStringLiteral(KAVENDRO_RUNTIME_SRC);
    const QString datei = pictureFile(name);
    state().startDir = vorher;
    // The path must lie below the runtime folder; a picture found anywhere else would not prove
    // that it ships with the program.
    QVERIFY2(datei.startsWith(QStringLiteral(KAVENDRO_RUNTIME_SRC)), qPrintable(name));
    // Finding the file is not enough: it also has to load as an image.
    QVERIFY(!QIcon(datei).pixmap(16, 16).isNull());
}

void TestStammFenster::columnsReadable_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<bool>("nachNeu");       // the long entry comes through "Neu" after opening
    // Four windows, each once with the long entry present at opening and once with it added later,
    // make eight rows. addRow builds their names in the manner of printf.
    for (const bool neu : {false, true}) {
        const char* wie = neu ? ", long entry added" : "";
        QTest::addRow("Abteilungen%s", wie) << "AbtBea" << neu;
        QTest::addRow("Gründe%s", wie) << "GrundBea" << neu;
        QTest::addRow("Gruppen%s", wie) << "GrpBea" << neu;
        QTest::addRow("Feiertage%s", wie) << "FeierBea" << neu;
    }
}

// At its opening size, and after a longer entry came through "Neu", a list shows every column
// with its whole header and its whole values, without sideways scrolling.
void TestStammFenster::columnsReadable()
{
    QFETCH(QString, fenster);
    QFETCH(bool, nachNeu);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    const QString lang = QStringLiteral("Qualitätssicherung Nordwest");   // 25 characters and more
    // One short entry per table, so that in the second case the columns are first laid out for
    // short values and have to widen afterwards.
    tdb.addDepartment(QStringLiteral("Verwaltung"));
    tdb.addReason(QStringLiteral("Krank"), 0x00FF00);
    tdb.addGroup(QStringLiteral("Messe"));
    const auto holiday = [&](const QDate& day, const QString& name) {
        store::FeiertagRow f;
        f.Datum = day;
        f.Bez = name;
        store::Feiertag(tdb.db()).add(f);
    };
    holiday(QDate(2024, 10, 3), QStringLiteral("Einheit"));
    const auto addLong = [&] {
        // The name has 27 characters and is cut to 25 here. It is given a parent so that the
        // second column is filled too.
        tdb.addDepartment(lang.left(25), QStringLiteral("Verwaltung"));
        tdb.addReason(QStringLiteral("Fortbildung ext"), 0x00FF00);
        tdb.addGroup(QStringLiteral("Außendienst Süd und Mitte"));
        holiday(QDate(2024, 12, 26), QStringLiteral("Zweiter Tag des Weihnachtsfestes"));
    };
    // Must happen before the window is built, as the widths at opening are what this case
    // measures.
    if (!nachNeu)
        addLong();
    std::unique_ptr<StammFenster> w;
    if (fenster == QLatin1String("AbtBea"))
        w = std::make_unique<AbtBea>(0, 4);
    else if (fenster == QLatin1String("GrundBea"))
        w = std::make_unique<GrundBea>(0, 4);
    else if (fenster == QLatin1String("GrpBea"))
        w = std::make_unique<GrpBea>(0, 4);
    else
        w = std::make_unique<FeierBea>(QDate(), 4);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Lets pending layout work finish, since the column widths are read directly afterwards.
    QCoreApplication::processEvents();
    if (nachNeu) {
        // The nested window saves the long entries (one of each kind, as the list shows one kind).
        fen.script = [&](StammFenster& n) {
            // The rows go straight into the database while the nested window is open; the window
            // is then left with reject, as nothing was entered in it.
            addLong();
            n.reject();
        };
        w->button(StammFenster::New)->click();
        QCoreApplication::processEvents();
    }
    QTableWidget* g = child<QTableWidget>(*w, "grid");
    // Without rows the value check in the loop below would have nothing to compare and would pass.
    QVERIFY(g->rowCount() > 0);
    // A maximum of 0 means that the columns fit side by side and there is nothing to scroll.
    QCOMPARE(g->horizontalScrollBar()->maximum(), 0);
    const QHeaderView* kopf = g->horizontalHeader();
    for (int c = 0; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const QString titel = g->horizontalHeaderItem(c)->text();
        QVERIFY2(kopf->sectionSize(c) >= kopf->fontMetrics().horizontalAdvance(titel), qPrintable(titel));
        // The right edge is checked as well: a column may be wide enough and still reach beyond
        // the visible area.
        QVERIFY2(kopf->sectionViewportPosition(c) + kopf->sectionSize(c) <= g->viewport()->width(), qPrintable(titel));
        // Cells without an item are skipped. The text must be strictly narrower than its column,
        // so a value that just fills it does not pass.
        for (int r = 0; r < g->rowCount(); ++r)
            if (const QTableWidgetItem* it = g->item(r, c))
                QVERIFY2(g->fontMetrics().horizontalAdvance(it->text()) < kopf->sectionSize(c), qPrintable(it->text()));
    }
}

void TestStammFenster::colourSpoken_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::newRow("Gründe") << "GrundBea";
    QTest::newRow("Feiertage") << "FeierBea";
}

// A screen reader names a colour in words: in the list's colour column, in the large swatch
// beside it and in the swatch of the edit page.
void TestStammFenster::colourSpoken()
{
    QFETCH(QString, fenster);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    StammTestFenster fen;
    // The lowest byte is red, so 0x0000FF reads as red 255, green 0 and blue 0 in the text below.
    const int rot = 0x0000FF;
    const QString text = QStringLiteral("Rot 255, Grün 0, Blau 0");
    const int nr = tdb.addReason(QStringLiteral("Krank"), rot);
    store::FeiertagRow f;
    f.Datum = QDate(2024, 10, 3);
    f.Bez = QStringLiteral("Einheit");
    f.Farbe = rot;
    store::Feiertag(tdb.db()).add(f);
    // Both windows are open at once on the same row: the list in mode 4 and the edit page in mode
    // 2, reached by number for a reason and by date for a holiday.
    std::unique_ptr<StammFenster> list, edit;
    if (fenster == u"GrundBea") {
        list = std::make_unique<GrundBea>(0, 4);
        edit = std::make_unique<GrundBea>(nr, 2);
    } else {
        list = std::make_unique<FeierBea>(QDate(), 4);
        edit = std::make_unique<FeierBea>(f.Datum, 2);
    }
    QTableWidget* g = child<QTableWidget>(*list, "grid");
    // The colour is the last column in both lists, whatever number of columns stands before it.
    const int column = g->columnCount() - 1;
    // The spoken text is stored under its own role, apart from what the cell displays. Row 0 is
    // the only row, so it is also the one the large swatch shows.
    QCOMPARE(g->item(0, column)->data(Qt::AccessibleTextRole).toString(), text);
    QCOMPARE(child<QLabel>(*list, "largeColor")->accessibleDescription(), text);
    // The swatch has a different object name in the two windows.
    QLabel* swatch = child<QLabel>(*edit, fenster == u"GrundBea" ? "GrundFarbe" : "Farbe");
    // The name says what the element is and stays the same; the description gives the colour and
    // changes with it.
    QCOMPARE(swatch->accessibleName(), QStringLiteral("Farbe"));
    QCOMPARE(swatch->accessibleDescription(), text);
}

// Provides main() with a QApplication for the widgets. The moc file follows because the class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(TestStammFenster)
#include "test_stammfenster.moc"
