/*
 * Runs the planner window on a small seeded SQLite database and reads the results back from its
 * child widgets, which are found by object name. A test builds Fixture first, then the scripted
 * windows and dialogs, then Planer, and drives it by clicks, emitted signals or direct calls.
 * Windows the planner opens are recorded in ScriptedFenster::opened as text such as
 * "KalJahr(number,date)"; some subclasses also change the database there, so that the planner has
 * something new to read. Filter, tree kind and page are shared through the global state(), which
 * Fixture resets before a planner reads it.
 */
#include "domain/clock.h"
#include "domain/programstate.h"
#include "forms/planer/mitfilt.h"
#include "forms/planer/mitsuch.h"
#include "forms/planer/planer.h"
#include "forms/planer/tagofwoche.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "support/testdb.h"
#include "support/windowchecks.h"
#include "widgets/monthcalendar.h"
#include "widgets/multicolumnlist.h"
#include "widgets/treelist.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

using namespace kavendro;
using namespace kavendro::test;

namespace {

// The context menu the planner opened last (the popup on top).
QMenu* shownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The seeded entries meet on this Monday: both absences are dated to it, and Adler's birthday,
// 17.08.1970, has the same day and month.
const QDate kMo(2020, 8, 17);

// Captions of a menu's entries ("-" for separators) and their enabled states.
QStringList captions(const QMenu* m)
{
    // The texts keep their "&" and their trailing blanks, so an expected list has to spell both.
    QStringList out;
    for (const QAction* a : m->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}
QList<bool> enabled(const QMenu* m)
{
    // Separators are left out, so positions differ from captions(): the eight head entries of the
    // day list's menu give six states, and three plans make nine.
    QList<bool> out;
    for (const QAction* a : m->actions())
        if (!a->isSeparator())
            out << a->isEnabled();
    return out;
}
// Finds an entry by its exact caption, "&" and blanks included. Submenus are not searched, and the
// result is null when nothing matches, so a caller that triggers it directly relies on the caption
// being there.
QAction* action(const QMenu* m, const QString& text)
{
    for (QAction* a : m->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// A search window that answers with a preset result.
class SuchFenster : public ScriptedFenster {
public:
    // Handed to the planner as the outcome of the search: -1 for a cancelled one, 0 for a failed
    // one, else the employee's number, just as MitSuch::found() reports them in searchDialog().
    int suchErgebnis = -1;
    int MitSuch(QWidget*) override { opened << QStringLiteral("MitSuch"); return suchErgebnis; }
    bool MitFilt(QWidget*) override { opened << QStringLiteral("MitFilt"); return false; }
};

// Fresh database and reset global state for one test. It has to be declared before Planer and the
// scripted windows, so that it is filled before they use it and destroyed after them.
struct Fixture {
    TestDb t{DbKind::SQLite, true};
    // The numbers the store assigned. Expected texts are composed from them, so the tests do not
    // depend on how the store counts.
    int mueller = 0, adler = 0, weg = 0, kern = 0;

    Fixture()
    {
        // state() lives on from test to test, and a failing QCOMPARE leaves a test before its own
        // cleanup. Filter, tree kind and page are therefore set back here.
        state().m_abteilung.clear();
        state().m_gruppe.clear();
        // A text flag: with "0" departed employees stay out of the tree, with "1" they are shown
        // in red, as treeEvents() checks.
        state().m_deaktiv = QStringLiteral("0");
        state().m_akttree = 1;
        state().m_aktansicht = 1;
        store::Mitarb mit(t.db());
        // Stores one employee and returns his number. A null geb means that no birthday is known,
        // so that employee gives no birthday entry.
        auto add = [&](const QString& nach, const QString& vor, const QString& abt, const QString& kz,
                       const QDate& geb, bool departed) {
            store::MitarbRow r;
            r.Nachname = nach;
            r.Vorname = vor;
            r.Abteilung = abt;
            r.Kuerzel = kz;
            r.Anrede = QStringLiteral("Herr");
            r.GebDatum = geb;
            r.deAktiv = departed;
            return mit.add(r);
        };
        // The employees are added as Müller, Adler, Weg, Kern, while the tree is expected to list
        // Adler, Kern, Müller. A tree in order of insertion would fail sortThenRebuild().
        mueller = add(QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("Vertrieb"), QStringLiteral("MH"), {}, false);
        // With no first name the initial stays empty, which makes the day list show him as
        // "Adler,. (Herr) ".
        adler = add(QStringLiteral("Adler"), QString(), QStringLiteral("Lager"), QStringLiteral("AD"), QDate(1970, 8, 17), false);
        weg = add(QStringLiteral("Weg"), QStringLiteral("Willi"), QStringLiteral("Lager"), QStringLiteral("WW"), {}, true);
        kern = add(QStringLiteral("Kern"), QStringLiteral("Eva"), QStringLiteral("Vertrieb"), QStringLiteral("KE"), {}, false);
        // Kern is the only member of "Team", so the tree by group has exactly two nodes, the
        // heading and her.
        store::MitGrp(t.db()).add(kern, QStringLiteral("Team"));
        store::KalenderRow k;
        k.LfdNr = mueller;
        k.Datum = kMo;
        k.Grund = QStringLiteral("Urlaub");
        k.Info = QStringLiteral("Kur");
        k.Genehmigt = false;
        store::Kalender(t.db()).upsert(k);
        k.LfdNr = kern;
        // The same row object is written a second time, so date and reason carry over from Müller.
        // The note has to be cleared, or Kern would inherit "Kur" and with it a note line in the
        // day list.
        k.Info.clear();
        k.Genehmigt = true;
        store::Kalender(t.db()).upsert(k);
    }
};

// The tree's view-kind choice whose caption is `text`.
QRadioButton* treeChoice(const QWidget& p, const QString& text)
{
    for (QRadioButton* r : p.findChildren<QRadioButton*>())
        if (r->text() == text)
            return r;
    // qFatal() ends the whole test program, so callers can use the result without a check.
    qFatal("no choice \"%s\"", qPrintable(text));
}

// Index of the tree node of employee `key`, -1 when none.
int nodeOf(const TreeList* tree, int key)
{
    // Headings have the key 0, so only an employee's number identifies a node here. The first
    // match is returned.
    for (int i = 0; i < tree->nodeCount(); ++i)
        if (tree->nodeKey(i) == key)
            return i;
    return -1;
}

// Index of the day-list entry whose text contains `part`.
int entryWith(const MultiColumnList* l, const QString& part)
{
    // The searched text holds all columns of an entry joined by ";", so a name, a reason or a
    // department can match. The first entry that contains the part wins.
    for (int i = 0; i < l->ListCount(); ++i)
        if (l->ListText(i).contains(part))
            return i;
    return -1;
}

} // namespace

// Each test builds its own Fixture and Planer and so does not rely on the order of the slots. A
// slot ending in _data supplies the rows for the test of the same name.
class TestPlaner : public QObject {
    Q_OBJECT
private slots:
    void fillsTheViews();
    void buttons_data();
    void buttons();
    void shortcut1_data();
    void shortcut1();
    void shortcut2();
    void viewSwitch_data();
    void viewSwitch();
    void editNeedsAnEntry();
    void plansRefreshTheViews_data();
    void plansRefreshTheViews();
    void treeEvents();
    void sortThenRebuild();
    void searchSelects_data();
    void searchSelects();
    void searchDialog();
    void filterDialog();
    void groupAssignmentRereadsTheViews_data();
    void groupAssignmentRereadsTheViews();
    void screenReaderNames();
    void treeChoiceThroughAccessibility();
    void treeColumnsReadable();
    void treeColumnsFollowTheView_data();
    void treeColumnsFollowTheView();
    void treeColumnsKeepTheUsersWidths();
    void deletedEmployeeLeavesTheTree_data();
    void deletedEmployeeLeavesTheTree();
    void editedEmployeeShowsInTheViews();
    void dayListColumnsReadable_data();
    void dayListColumnsReadable();
};

// Checks one date in the day list, the week columns and the month calendar, then moves the date by
// focus, by the week button and by the calendar's arrow. After each move the views have to agree
// on the new date.
void TestPlaner::fillsTheViews()
{
    Fixture f;
    ScriptedFenster fen;
    Planer p;
    p.FktAktDatum(kMo);
    p.AktualisiereTag();
    QCOMPARE(p.hAktWDatum(), QStringLiteral("Montag 17.08.2020"));
    QCOMPARE(child<QLineEdit>(p, "hAktWDatum")->text(), p.hAktWDatum());

    MultiColumnList* day = child<MultiColumnList>(p, "ctList1");
    // Müller's and Kern's absences and Adler's birthday.
    QCOMPARE(day->ListCount(), 3);
    const int m = entryWith(day, QStringLiteral("Müller,H. (Herr) "));
    QVERIFY(m >= 0);
    // Columns count from 1 here. Column 2 is the approval, with picture 3 for Müller's absence
    // that is not approved and 4 for Kern's approved one; column 4 shows picture 6 because
    // Müller's entry has a note.
    QCOMPARE(day->entryColumnPicture(m, 2), 3);
    QCOMPARE(day->entryColumnPicture(m, 4), 6);
    QCOMPARE(day->entrySubText(m), QStringLiteral("Kur"));
    QCOMPARE(day->entrySubHeight(m), 15);
    QCOMPARE(day->entryFontBold(m), 2);
    const int k = entryWith(day, QStringLiteral("Kern,E."));
    QCOMPARE(day->entryColumnPicture(k, 2), 4);
    // Without a note the entry takes no room for a second line, against 15 for Müller's.
    QCOMPARE(day->entrySubHeight(k), 0);
    const int b = entryWith(day, QStringLiteral("Geburtstag"));
    // The last field is the employee number. A birthday carries 0 there instead of Adler's number,
    // which is why commands started from it have no employee to act on.
    QCOMPARE(day->ListText(b), QStringLiteral("!;;;;Adler,. (Herr) ;Geburtstag;;Lager;     0"));
    QCOMPARE(day->entryForeColor(b), QColor(255, 0, 0));
    // Selecting the first entry after the rebuild marks nothing.
    QCOMPARE(p.hLfdNrKalender(), 0);

    QCOMPARE(child<TagOfWoche>(p, "ctListWoche1")->columnHeaderText(1), QStringLiteral("Mo.17.08.2020"));
    QCOMPARE(child<TagOfWoche>(p, "ctListWoche7")->columnHeaderText(1), QStringLiteral("So.23.08.2020"));
    // The week column holds the two absences but not the birthday, in order of name: Kern before
    // Müller.
    QCOMPARE(child<TagOfWoche>(p, "ctListWoche1")->ListCount(), 2);
    QCOMPARE(child<TagOfWoche>(p, "ctListWoche1")->ListText(0), QStringLiteral("Kern,E. Urlaub;     %1").arg(f.kern));
    // The whole entry as its tool tip, the note below it.
    const QAbstractItemModel* week = child<TagOfWoche>(p, "ctListWoche1")->model();
    // The tip leaves out the number that follows the ";" in the list text.
    QCOMPARE(week->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Kern,E. Urlaub"));
    QCOMPARE(week->index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Müller,H. Urlaub\nKur"));
    QCOMPARE(child<TagOfWoche>(p, "ctListWoche7")->Datum, QDate(2020, 8, 23));
    // The count of absences stands in brackets, then come the abbreviations, each filled up with
    // blanks to six characters.
    QCOMPARE(child<MonthCalendar>(p, "ctMonth1")->dayText(17), QStringLiteral("(2) KE    MH    "));
    QCOMPARE(child<MonthCalendar>(p, "ctMonth1")->date(), kMo);

    // A week column getting the focus makes its day current without re-reading.
    const int before = p.rebuildCount();
    // The window is not shown in this test, so the signal is emitted directly. Column 3 is the
    // Wednesday of the week: Monday 17.08. plus two days gives 19.08.
    emit child<TagOfWoche>(p, "ctListWoche3")->gotFocus();
    QCOMPARE(p.hAktDatum(), QDate(2020, 8, 19));
    QCOMPARE(p.statusText(), QStringLiteral("19.08.2020"));
    QCOMPARE(p.rebuildCount(), before);
    // Week back across the year follows in all views.
    p.FktAktDatum(QDate(2021, 1, 3));
    // 03.01.2021 is a Sunday. Seven days back is Sunday 27.12.2020, and its week begins on Monday
    // 21.12.
    child<QAbstractButton>(p, QStringLiteral("BtnWZurück"))->click();
    QCOMPARE(p.hAktDatum(), QDate(2020, 12, 27));
    QCOMPARE(child<TagOfWoche>(p, "ctListWoche1")->columnHeaderText(1), QStringLiteral("Mo.21.12.2020"));
    QCOMPARE(child<MonthCalendar>(p, "ctMonth1")->date(), QDate(2020, 12, 27));
    // The month calendar's own arrow: all views move to that day, the month with its texts.
    p.FktAktDatum(QDate(2020, 7, 17));
    p.AktualisiereTag();
    QToolButton* naechster = nullptr;
    // The arrow is found by its accessible name, so changing that name breaks this lookup.
    for (QToolButton* b : child<MonthCalendar>(p, "ctMonth1")->findChildren<QToolButton*>())
        if (b->accessibleName() == QStringLiteral("Nächster Monat"))
            naechster = b;
    QVERIFY(naechster);
    // One month on from 17.07. lands on 17.08., where the seeded absences are. The test does not
    // call AktualisiereTag() after the click, so the planner has to read the new day by itself.
    naechster->click();
    QCOMPARE(p.hAktDatum(), kMo);
    QCOMPARE(child<MonthCalendar>(p, "ctMonth1")->dayText(17), QStringLiteral("(2) KE    MH    "));
    QCOMPARE(child<TagOfWoche>(p, "ctListWoche1")->columnHeaderText(1), QStringLiteral("Mo.17.08.2020"));
    QCOMPARE(p.hAktWDatum(), QStringLiteral("Montag 17.08.2020"));
}

void TestPlaner::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("tip");
    // The texts go through fromUtf8() because captions, tips and even the object name "BtnWZurück"
    // contain umlauts. The object name also serves as the name of the row.
    const auto row = [](const char* name, const char* caption, const char* status, const char* tip) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption) << QString::fromUtf8(status)
                            << QString::fromUtf8(tip);
    };
    row("BtnNewBis", "&Neu", "Neuer Abwesenheitszeitraum.", "Neuer Abwesenheitszeitraum.");
    row("BtnAtBea", "B&earbeiten", "Eintrag bearbeiten", "Eintrag bearbeiten");
    row("BtnDelete", "&Löschen", "Einträge löschen:", "Einträge löschen:");
    row("BtnHeute", "&Heute", "Heutigen Tag anzeigen.", "Heutigen Tag anzeigen.");
    row("BtnMitsuch", "&Suchen", "Mitarbeiter suchen.", "Mitarbeiter suchen.");
    row("BtnDruck", "Drucken", "Drucken", "Drucken");
    row("btnExcelKalender", "Excel", "Excel-Kalender", "Excel-Kalender");
    // The rows with an empty caption are the picture buttons. For these, buttons() insists on an
    // icon.
    row("BtnTag", "", "Auf die Tagesübersicht umschalten.", "Tagesübersicht");
    row("BtnWoche", "", "Auf die Wochenübersicht umschalten.", "Wochenübersicht");
    row("BtnMonat", "", "Auf die Monatsübersicht umschalten.", "Monatsübersicht");
    row("btnPlus", "", "Alle Zweige aufklappen.", "Alle aufklappen");
    row("btnMinus", "", "Alle Zweige zuklappen.", "Alle zuklappen");
    row("BtnMitFilt", "", "Mitarbeiter filtrieren", "Mitarbeiter filtrieren");
    row("BtnMit2Grp", "", "Gruppenzuordnung", "Gruppenzuordnung eines Mitarbeiters");
    row("BtnHelp", "", "Hilfe.", "Hilfe.");
    // The two blanks after "Bildschirmkopie" belong to the text; screenReaderNames() expects the
    // same string.
    row("cmdscreenshot", "", "hiermit erzeugen Sie eine Bildschirmkopie  auf den Drucker oder in eine Datei",
        "hiermit erzeugen Sie eine Bildschirmkopie  auf den Drucker oder in eine Datei");
    row("BtnWZurück", "<<< &zurück", "Woche zurück", "Woche zurück");
    row("BtnWvor", "   &vor  >>>", "Woche vor", "Woche vor");
}

// Captions, status-bar texts and tool tips of the buttons; every one carries its picture or
// its caption, and all are enabled.
void TestPlaner::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    QFETCH(QString, tip);
    Fixture f;
    ScriptedFenster fen;
    Planer p;
    QAbstractButton* b = child<QAbstractButton>(p, name);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->statusTip(), status);
    QCOMPARE(b->toolTip(), tip);
    QVERIFY(!b->icon().isNull() || !caption.isEmpty());
    QVERIFY(b->isEnabled());
}

void TestPlaner::shortcut1_data()
{
    QTest::addColumn<bool>("birthday");
    QTest::addColumn<int>("ansicht");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<bool>>("enabled");

    // The trailing blanks of the week and month captions are part of the comparison. Shortcut3's
    // captions in viewSwitch() have none.
    const QStringList head{"&Neu", "&Bearbeiten", "&Löschen", "-", "&Tagesansicht", "&Wochenansicht  ",
                           "&Monatsansicht  ", "-"};
    // The page already shown is the one that cannot be chosen. With separators left out, day, week
    // and month are at the positions 3, 4 and 5, so page 1 disables position 3 and page 3 disables
    // position 5.
    QTest::newRow("absence, day page") << false << 1
        << head + QStringList{"&Monatsplan von Müller, Hans", "&Jahresplan von Müller, Hans", "&Summenplan von Müller, Hans"}
        << QList<bool>{true, true, true, false, true, true, true, true, true};
    QTest::newRow("absence, month page") << false << 3
        << head + QStringList{"&Monatsplan von Müller, Hans", "&Jahresplan von Müller, Hans", "&Summenplan von Müller, Hans"}
        << QList<bool>{true, true, true, true, true, false, true, true, true};
    // Without an employee the names in the captions stay empty and the three plans are disabled,
    // while the entry commands remain enabled.
    QTest::newRow("birthday, week page") << true << 2
        << head + QStringList{"&Monatsplan von , ", "&Jahresplan von , ", "&Summenplan von , "}
        << QList<bool>{true, true, true, true, false, true, false, false, false};
}

void TestPlaner::shortcut1()
{
    QFETCH(bool, birthday);
    QFETCH(int, ansicht);
    Fixture f;
    ScriptedFenster fen;
    ScriptedDialoge dlg;
    Planer p;
    p.FktAktDatum(kMo);
    p.AktualisiereTag();
    p.showView(ansicht);
    // The day list is searched whichever page is in front, so it has to be filled on the week and
    // month pages too.
    const int i = entryWith(child<MultiColumnList>(p, "ctList1"), birthday ? QStringLiteral("Geburtstag") : QStringLiteral("Müller"));
    // The emit has to return while the menu is still open, because shownMenu() looks for the
    // active popup afterwards. A menu run in an event loop of its own would block the test here.
    emit child<MultiColumnList>(p, "ctList1")->entryRightClicked(i, 5, QPoint(10, 10));
    QMenu* m = shownMenu();
    QVERIFY(m);
    QTEST(captions(m), "captions");
    QTEST(enabled(m), "enabled");
    // "Neu" acts on the entry's employee (none for a birthday).
    action(m, QStringLiteral("&Neu"))->trigger();
    // The last argument tells a new entry from an existing one: 1 here, 0 in editNeedsAnEntry().
    QCOMPARE(fen.opened.last(), QStringLiteral("AtBea(%1,17.08.2020,1)").arg(birthday ? 0 : f.mueller));
    if (!birthday) {
        // The same menu is used a second time, so it has to outlive the command that "Neu"
        // started.
        action(m, QStringLiteral("&Jahresplan von Müller, Hans"))->trigger();
        QCOMPARE(fen.opened.last(), QStringLiteral("KalJahr(%1,17.08.2020)").arg(f.mueller));
    }
}

// The tree's menu takes its employee from the node that was clicked. The test opens it first on
// Kern and then on a heading, to see that her number does not linger.
void TestPlaner::shortcut2()
{
    Fixture f;
    ScriptedFenster fen;
    Planer p;
    state().m_akttree = 2;
    p.FktReadTree(2);
    TreeList* tree = child<TreeList>(p, "ctTree1");
    int node = -1;
    for (int i = 0; i < tree->nodeCount(); ++i)
        if (tree->nodeKey(i) == f.kern)
            node = i;
    emit tree->nodeRightClicked(node, QPoint(5, 5));
    QCOMPARE(p.hAktLfdNr(), f.kern);
    QMenu* m = shownMenu();
    QCOMPARE(captions(m), (QStringList{"Mitarbeiter &neu...", "Mitarbeiter &bearbeiten...", "Mitarbeiter &löschen",
                                       "Mitarbeiter &Gruppenzuordnung", "-", "&Sortieren...", "&Suchen...", "-",
                                       "Abwesenheitszeitraum neu Kern, Eva", "Abwesenheitszeitraum löschen Kern, Eva", "-",
                                       "&Monatsplan von Kern, Eva", "&Jahresplan von Kern, Eva",
                                       "&Summenplan von Kern, Eva"}));
    QVERIFY(!enabled(m).contains(false));
    QAction* sort = action(m, QStringLiteral("&Sortieren..."));
    QVERIFY(sort->font().bold());
    QCOMPARE(captions(sort->menu()), (QStringList{"...nach Mitarbeiter aufsteigend  ", "...nach Mitarbeiter absteigend  ",
                                                  "...nach Kürzel aufsteigend  ", "...nach Kürzel absteigend  "}));
    action(m, QStringLiteral("Abwesenheitszeitraum löschen Kern, Eva"))->trigger();
    // No date was set in this test, so the planner is still on its opening day. The expected text
    // therefore takes the date from the planner.
    QCOMPARE(fen.opened.last(), QStringLiteral("AtDelZR(%1,%2)").arg(f.kern).arg(p.hAktDatum().toString("dd.MM.yyyy")));

    // A heading: empty names, the commands get 0.
    emit tree->nodeRightClicked(0, QPoint(5, 5));
    // In the view by department node 0 is a heading with the key 0, which replaces Kern's number.
    QCOMPARE(p.hAktLfdNr(), 0);
    // Fetched again, since the captions are those of the node clicked last.
    m = shownMenu();
    QVERIFY(action(m, QStringLiteral("&Monatsplan von ")));
    action(m, QStringLiteral("&Monatsplan von "))->trigger();
    QCOMPARE(fen.opened.last(), QStringLiteral("KalMonat(0,%1)").arg(p.hAktDatum().toString("dd.MM.yyyy")));
}

void TestPlaner::viewSwitch_data()
{
    // Either "hook", "Shortcut3" or the object name of a button to click.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("rereads");

    QTest::newRow("main menu") << "hook" << 2 << false;
    QTest::newRow("views menu") << "Shortcut3" << 3 << false;
    QTest::newRow("week button") << "BtnWoche" << 2 << true;
    QTest::newRow("month button") << "BtnMonat" << 3 << true;
    QTest::newRow("day button") << "BtnTag" << 1 << true;
    // "Heute" also brings the day page to the front, besides moving to the current day.
    QTest::newRow("Heute") << "BtnHeute" << 1 << true;
}

void TestPlaner::viewSwitch()
{
    QFETCH(QString, how);
    QFETCH(int, page);
    QFETCH(bool, rereads);
    Fixture f;
    ScriptedFenster fen;
    Planer p;
    // Counted from here, after the constructor, so that readings made while the planner opens do
    // not matter.
    const int before = p.rebuildCount();
    if (how == QLatin1String("hook")) {
        // Called through the base class, so this row covers the interface and not just a method of
        // Planer.
        static_cast<PlanerHooks&>(p).showView(page);
    } else if (how == QLatin1String("Shortcut3")) {
        QMenu* m = p.Shortcut3();
        QCOMPARE(captions(m), (QStringList{"&Tagesansicht", "&Wochenansicht", "&Monatsansicht"}));
        // This menu has no separators, so the pages 1 to 3 are the actions 0 to 2.
        m->actions().at(page - 1)->trigger();
    } else {
        child<QAbstractButton>(p, how)->click();
    }
    QCOMPARE(p.ansicht(), page);
    // The page is also kept in state(), which a planner opened later can read.
    QCOMPARE(state().m_aktansicht, page);
    QCOMPARE(p.rebuildCount(), before + (rereads ? 1 : 0));
}

void TestPlaner::editNeedsAnEntry()
{
    Fixture f;
    ScriptedFenster fen;
    ScriptedDialoge dlg;
    Planer p;
    p.FktAktDatum(kMo);
    p.AktualisiereTag();
    const QString note = QStringLiteral("Bitte markieren Sie erst einen\nAbwesenheitseintrag im Kalender.\n\n\n");
    // After the rebuild no entry is marked, so the button may only show the note and must not open
    // the editor.
    child<QAbstractButton>(p, QStringLiteral("BtnAtBea"))->click();
    QCOMPARE(dlg.lastText(), note);
    QCOMPARE(dlg.messages.last().title, QStringLiteral("Hinweis"));
    // A birthday entry carries no employee.
    emit child<MultiColumnList>(p, "ctList1")->entryDoubleClicked(entryWith(child<MultiColumnList>(p, "ctList1"), QStringLiteral("Geburtstag")), 5);
    // The list of messages still holds the first note, so the birthday added exactly one. No
    // window has been opened by either attempt.
    QCOMPARE(dlg.messages.size(), 2);
    QVERIFY(fen.opened.isEmpty());
    // An absence entry: edited, then the views are read again.
    const int before = p.rebuildCount();
    emit child<MultiColumnList>(p, "ctList1")->entryDoubleClicked(entryWith(child<MultiColumnList>(p, "ctList1"), QStringLiteral("Müller")), 5);
    QCOMPARE(fen.opened, QStringList{QStringLiteral("AtBea(%1,17.08.2020,0)").arg(f.mueller)});
    QCOMPARE(p.rebuildCount(), before + 1);
    // No entry is clicked again: the employee of the entry edited before must survive the rebuild
    // for this command.
    child<QAbstractButton>(p, QStringLiteral("BtnDelete"))->click();
    QCOMPARE(fen.opened.last(), QStringLiteral("AtDelZR(%1,17.08.2020)").arg(f.mueller));
}

// A plan window in which the user deletes the employee's day (as its "Löschen" does).
class DeletingFenster : public ScriptedFenster {
public:
    // Only a reference is kept, so the database's owner, the Fixture, has to be declared before
    // this window.
    explicit DeletingFenster(store::Database& db) : db_(db) {}
    void KalMonat(QWidget* w, int lfdnr, const QDate& datum) override
    {
        // The base class records the call in opened. The day is deleted before this method
        // returns, so the planner can see the change only if it reads again afterwards.
        ScriptedFenster::KalMonat(w, lfdnr, datum);
        store::Kalender(db_).remove(lfdnr, datum);
    }
    void KalJahr(QWidget* w, int lfdnr, const QDate& datum) override
    {
        ScriptedFenster::KalJahr(w, lfdnr, datum);
        store::Kalender(db_).remove(lfdnr, datum);
    }

private:
    store::Database& db_;
};

void TestPlaner::plansRefreshTheViews_data()
{
    // For the two menus "window" is the caption to trigger. For the double click it only names the
    // expected window.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("window");
    QTest::newRow("entry menu, month plan") << "Shortcut1" << "&Monatsplan von Müller, Hans";
    QTest::newRow("entry menu, year plan") << "Shortcut1" << "&Jahresplan von Müller, Hans";
    QTest::newRow("tree menu, month plan") << "Shortcut2" << "&Monatsplan von Müller, Hans";
    QTest::newRow("tree menu, year plan") << "Shortcut2" << "&Jahresplan von Müller, Hans";
    QTest::newRow("tree double click") << "double click" << "KalJahr";
}

// The month and year plans edit and delete days: when one of them closes, the views show what
// is stored now, not the day deleted there.
void TestPlaner::plansRefreshTheViews()
{
    QFETCH(QString, how);
    QFETCH(QString, window);
    Fixture f;
    DeletingFenster fen(f.t.db());
    Planer p;
    p.FktAktDatum(kMo);
    p.AktualisiereTag();
    auto* list = child<MultiColumnList>(p, "ctList1");
    // Müller has to be there at first, or his absence at the end would prove nothing.
    QVERIFY(entryWith(list, QStringLiteral("Müller")) >= 0);
    TreeList* tree = child<TreeList>(p, "ctTree1");
    p.FktReadTree(2);
    const int node = nodeOf(tree, f.mueller);
    QVERIFY(node >= 0);
    if (how == QLatin1String("Shortcut1")) {
        emit list->entryRightClicked(entryWith(list, QStringLiteral("Müller")), 5, QPoint(10, 10));
        action(shownMenu(), window)->trigger();
    } else if (how == QLatin1String("Shortcut2")) {
        emit tree->nodeRightClicked(node, QPoint(5, 5));
        action(shownMenu(), window)->trigger();
    } else {
        // A real double click selects the node first, the bare signal does not. The selection is
        // what gives the planner its employee.
        tree->setNodeSelected(node, true);
        emit tree->nodeDoubleClicked(node);
    }
    QCOMPARE(fen.opened.size(), 1);
    QVERIFY(fen.opened.first().startsWith(window.contains(QStringLiteral("Monatsplan")) ? "KalMonat(" : "KalJahr("));
    // Only the deleted day may vanish; Kern's absence on the same date shows that the list was
    // read again and not just emptied.
    QCOMPARE(entryWith(list, QStringLiteral("Müller")), -1);
    QVERIFY(entryWith(list, QStringLiteral("Kern")) >= 0);
}

void TestPlaner::treeEvents()
{
    Fixture f;
    ScriptedFenster fen;
    Planer p;
    p.FktReadTree(3);
    TreeList* tree = child<TreeList>(p, "ctTree1");
    QCOMPARE(tree->nodeCount(), 2);   // "Team" and Kern
    // Node 0 is the heading "Team". Neither a double click nor the Return key may open a plan for
    // it.
    tree->setNodeSelected(0, true);
    emit tree->nodeDoubleClicked(0);
    emit tree->keyPressed(Qt::Key_Return);
    QVERIFY(fen.opened.isEmpty());
    tree->setNodeSelected(1, true);
    // Selecting the node is enough to set both numbers; no click or key is needed.
    QCOMPARE(p.hAktLfdNr(), f.kern);
    QCOMPARE(p.positionedLfdNr(), f.kern);
    // Qt tells the keypad's Key_Enter from Key_Return, and the planner has to accept both.
    emit tree->keyPressed(Qt::Key_Enter);
    QCOMPARE(fen.opened, QStringList{QStringLiteral("KalJahr(%1,%2)").arg(f.kern).arg(p.hAktDatum().toString("dd.MM.yyyy"))});
    // Departed employees in red when shown.
    state().m_deaktiv = QStringLiteral("1");
    // The flag is read when the tree is built, so a change in state() shows only after this call.
    p.FktReadTree(1);
    for (int i = 0; i < tree->nodeCount(); ++i)
        QCOMPARE(tree->nodeForeColor(i) == QColor(255, 0, 0), tree->nodeKey(i) == f.weg);
}

void TestPlaner::sortThenRebuild()
{
    Fixture f;
    ScriptedFenster fen;
    Planer p;
    p.FktReadTree(1);
    // Reads the order from the widget at each call, since sorting and rebuilding change which
    // employee stands at which index.
    auto keys = [&p] {
        QList<int> k;
        for (int i = 0; i < child<TreeList>(p, "ctTree1")->nodeCount(); ++i)
            k << child<TreeList>(p, "ctTree1")->nodeKey(i);
        return k;
    };
    const QList<int> built{f.adler, f.kern, f.mueller};
    QCOMPARE(keys(), built);
    p.FktSortTree(2, 1);   // by abbreviation, descending: MH, KE, AD
    QCOMPARE(keys(), (QList<int>{f.mueller, f.kern, f.adler}));
    // First argument 1 sorts by name, second argument 1 descending. Müller, Kern, Adler happens to
    // be the order by abbreviation as well.
    p.FktSortTree(1, 1);
    QCOMPARE(keys(), (QList<int>{f.mueller, f.kern, f.adler}));
    // Reading the tree anew goes back to ascending names: a chosen sorting does not survive a
    // change of view.
    p.FktReadTree(2);
    p.FktReadTree(1);
    QCOMPARE(keys(), built);
}

void TestPlaner::searchSelects_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("result");     // -1 cancelled at once, 0 failed, else the found employee
    QTest::addColumn<int>("aktLfdNr");   // -2: the found employee's number
    QTest::addColumn<int>("selected");   // selected node's key, -1 none

    // The results 1 and 3 stand for Müller and Weg and are not their numbers, which exist only
    // once the test has built its Fixture.
    QTest::newRow("found") << 2 << 1 << -2 << -2;
    // Weg has no node, yet his number still becomes the current one; only the selection stays
    // empty.
    QTest::newRow("found departed, hidden") << 2 << 3 << -2 << -1;
    // A failed search selects a heading, whose key is 0. The flat view in the next row has no
    // headings, so nothing is selected there.
    QTest::newRow("failed, heading view") << 2 << 0 << 0 << 0;
    QTest::newRow("failed, flat view") << 1 << 0 << 0 << -1;
}

void TestPlaner::searchSelects()
{
    QFETCH(int, view);
    QFETCH(int, result);
    QFETCH(int, aktLfdNr);
    QFETCH(int, selected);
    Fixture f;
    SuchFenster fen;
    Planer p;
    p.FktReadTree(view);
    // Collapsed first, so that a heading found open later was opened by the search.
    child<TreeList>(p, "ctTree1")->collapseAllNodes();
    const int nr = result == 1 ? f.mueller : result == 3 ? f.weg : 0;
    fen.suchErgebnis = nr;
    p.FktMitSuch();
    QCOMPARE(fen.opened, QStringList{QStringLiteral("MitSuch")});
    QCOMPARE(p.positionedLfdNr(), nr);
    QCOMPARE(p.hAktLfdNr(), aktLfdNr == -2 ? nr : aktLfdNr);
    const int sel = child<TreeList>(p, "ctTree1")->selectedIndex();
    // With nothing selected, the headings must still have been opened. Employees at level 2 and
    // the flat view have nothing to open and are passed over.
    if (selected == -1) {
        QCOMPARE(sel, -1);
        for (int i = 0; i < child<TreeList>(p, "ctTree1")->nodeCount(); ++i)
            QVERIFY(child<TreeList>(p, "ctTree1")->nodeLevel(i) == 2 || view == 1 || child<TreeList>(p, "ctTree1")->nodeExpanded(i));
    } else {
        QCOMPARE(child<TreeList>(p, "ctTree1")->nodeKey(sel), selected == -2 ? nr : selected);
    }
}

void TestPlaner::searchDialog()
{
    Fixture f;
    ScriptedDialoge dlg;
    state().m_abteilung = QStringLiteral("Vertrieb");   // the planner's restriction
    {
        MitSuch s;
        child<QLineEdit>(s, "txtSuchbegriff")->setText(QStringLiteral(" ad "));
        child<QPushButton>(s, "BtnOK")->click();   // Adler is outside the department: not found
        // The message quotes the term as typed, with its blanks, and continues with thirty blanks
        // after the second line.
        QCOMPARE(dlg.lastText(), QStringLiteral("Eintrag: [ ad ]\nnicht gefunden.") + QString(30, QLatin1Char(' ')) + QStringLiteral("\n"));
        QCOMPARE(s.result(), 0);
        QCOMPARE(s.found(), 0);
        // By abbreviation "ke" finds "KE", so case does not count. Kern belongs to Vertrieb and
        // passes the department filter that kept Adler out.
        s.setSearchKind(SearchKind::Kuerzel);
        child<QLineEdit>(s, "txtSuchbegriff")->setText(QStringLiteral("ke"));
        child<QPushButton>(s, "BtnOK")->click();
        QCOMPARE(s.found(), f.kern);
        QCOMPARE(s.result(), int(QDialog::Accepted));
    }
    // A second dialog is needed because the first already holds a result. Cancelling gives -1,
    // which keeps it apart from the 0 of a failed search.
    MitSuch cancelled;
    child<QPushButton>(cancelled, "BtnAbbrechen")->click();
    QCOMPARE(cancelled.found(), -1);
    state().m_abteilung.clear();
}

void TestPlaner::filterDialog()
{
    Fixture f;
    f.t.addDepartment(QStringLiteral("Vertrieb"));
    f.t.addDepartment(QStringLiteral("Lager"));
    f.t.addGroup(QStringLiteral("Team"));
    state().m_abteilung = QStringLiteral("lager");
    state().m_gruppe = QStringLiteral("Team");
    {
        MitFilt d;
        // The saved "lager" picks the entry "Lager", as case is ignored.
        QCOMPARE(child<QComboBox>(d, "lstAbteilung")->currentText(), QStringLiteral("Lager"));
        QVERIFY(child<QCheckBox>(d, "chkAbteilung")->isChecked());
        QVERIFY(child<QCheckBox>(d, "chkGruppe")->isChecked());
        QVERIFY(!child<QCheckBox>(d, "chkDeaktiv")->isChecked());
        child<QCheckBox>(d, "chkAbteilung")->setChecked(false);
        child<QCheckBox>(d, "chkDeaktiv")->setChecked(true);
        child<QPushButton>(d, "BtnOK")->click();
        QCOMPARE(child<QComboBox>(d, "lstAbteilung")->currentText(), QStringLiteral("Lager"));   // the list keeps it
    }
    // An unticked box empties the filter even though the list still shows a department.
    QCOMPARE(state().m_abteilung, QString());
    QCOMPARE(state().m_gruppe, QStringLiteral("Team"));
    QCOMPARE(state().m_deaktiv, QStringLiteral("1"));
    {
        MitFilt d;
        // The box is unticked and then cancelled, so state() has to keep "Team".
        child<QCheckBox>(d, "chkGruppe")->setChecked(false);
        child<QPushButton>(d, "BtnAbbrechen")->click();
    }
    QCOMPARE(state().m_gruppe, QStringLiteral("Team"));

    // The planner rebuilds tree and views after the dialog, even unchanged.
    SuchFenster fen;
    Planer p;
    const int before = p.rebuildCount();
    // Only state() is changed, so FktMitFilter() has to take the kind of tree from there when it
    // rebuilds.
    state().m_akttree = 2;
    p.FktMitFilter();
    QCOMPARE(fen.opened, QStringList{QStringLiteral("MitFilt")});
    QCOMPARE(p.rebuildCount(), before + 1);
    // The flag for departed employees is still "1" from the first dialog, but Weg is not in "Team"
    // and stays out. The two nodes are the heading Vertrieb and Kern.
    QCOMPARE(child<TreeList>(p, "ctTree1")->nodeCount(), 2);   // only the group member, under its department
    state().m_gruppe.clear();
}

// A group assignment window that makes Müller a member of the group "Team", as the user does there.
class JoiningFenster : public ScriptedFenster {
public:
    void Mit2Grp(QWidget* parent, int lfdnr) override
    {
        ScriptedFenster::Mit2Grp(parent, lfdnr);
        // The employee who joins is the one the test has set, not the one the window was opened
        // for, so the test does not need to select anybody first.
        store::MitGrp(*state().db).add(joining, QStringLiteral("Team"));
    }
    int joining = 0;
};

void TestPlaner::groupAssignmentRereadsTheViews_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("button under the tree") << "BtnMit2Grp";
    QTest::newRow("tree menu") << "Shortcut2";
}

// With a group filter the views show the members' absences: after the group assignment closes
// they show those of the employee who has just joined.
void TestPlaner::groupAssignmentRereadsTheViews()
{
    QFETCH(QString, how);
    Fixture f;
    // Set after Fixture, which clears the group, and before Planer, so that the planner opens with
    // the filter in force.
    state().m_gruppe = QStringLiteral("Team");
    JoiningFenster fen;
    fen.joining = f.mueller;
    Planer p;
    p.FktAktDatum(kMo);
    p.AktualisiereTag();
    auto* day = child<MultiColumnList>(p, "ctList1");
    // Müller has an absence on this day but is not yet a member, so the filter hides him.
    QCOMPARE(entryWith(day, QStringLiteral("Müller")), -1);
    QVERIFY(entryWith(day, QStringLiteral("Kern")) >= 0);
    if (how == QLatin1String("Shortcut2"))
        action(p.Shortcut2(), QStringLiteral("Mitarbeiter &Gruppenzuordnung"))->trigger();
    else
        child<QAbstractButton>(p, how)->click();
    // Only the beginning is compared, because the number passed on depends on the planner's
    // current employee.
    QVERIFY(fen.opened.last().startsWith(QStringLiteral("Mit2Grp")));
    QVERIFY(entryWith(day, QStringLiteral("Müller")) >= 0);
    state().m_gruppe.clear();
}

// Screen readers read the picture-only buttons by name: the tool tip or status text.
void TestPlaner::screenReaderNames()
{
    Fixture f;
    ScriptedFenster fen;
    Planer p;
    // Where tool tip and status text differ, the tip is the expected name: "Tagesübersicht", not
    // "Auf die Tagesübersicht umschalten.".
    const QList<QPair<const char*, const char*>> expected = {
        {"BtnTag", "Tagesübersicht"}, {"BtnWoche", "Wochenübersicht"}, {"BtnMonat", "Monatsübersicht"},
        {"BtnHelp", "Hilfe."}, {"cmdscreenshot", "hiermit erzeugen Sie eine Bildschirmkopie  auf den Drucker oder in eine Datei"},
        {"btnPlus", "Alle aufklappen"}, {"btnMinus", "Alle zuklappen"},
        {"BtnMit2Grp", "Gruppenzuordnung eines Mitarbeiters"}, {"BtnMitFilt", "Mitarbeiter filtrieren"}};
    for (const auto& [name, text] : expected) {
        auto* b = p.findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY2(b, name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        QVERIFY2(a, name);
        QCOMPARE(a->text(QAccessible::Name), QString::fromUtf8(text));
        QVERIFY2(!b->toolTip().isEmpty(), name);
    }
    // The day list's columns as a screen reader reads their headers: the picture columns too.
    QAccessibleInterface* day = QAccessible::queryAccessibleInterface(child<MultiColumnList>(p, "ctList1"));
    QStringList headers;
    // The list's accessible children are of several roles, so the headers are picked out by role.
    for (int i = 0; i < day->childCount(); ++i)
        if (day->child(i)->role() == QAccessible::ColumnHeader)
            headers << day->child(i)->text(QAccessible::Name);
    // Only the first eight headers are compared. The ninth field of an entry is the employee
    // number, and the third column has an empty name.
    QCOMPARE(headers.mid(0, 8), (QStringList{"Geburtstag", "Genehmigung", "", "Notiz", "Mitarbeiter", "Grund",
                                             "Vertretung", "Abteilung"}));
    // No button of the planner that a user can reach is nameless.
    for (QAbstractButton* b : p.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&p))
            QVERIFY2(!QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name).isEmpty(),
                 qPrintable(b->objectName() + QLatin1Char(' ') + QString::fromLatin1(b->metaObject()->className())
                            + QLatin1Char(' ') + (b->parentWidget() ? b->parentWidget()->objectName() : QString())));
}

// The tree's option group switched the way a screen reader does it (the button's press
// action, and the arrow keys' plain toggling) rebuilds the tree like a click.
void TestPlaner::treeChoiceThroughAccessibility()
{
    Fixture f;
    ScriptedFenster fen;
    Planer p;
    auto* tree = p.findChild<TreeList*>(QStringLiteral("ctTree1"));
    QVERIFY(tree);
    const int alle = tree->nodeCount();
    QList<QRadioButton*> choices = p.findChild<QGroupBox*>(QStringLiteral("opgTree"))->findChildren<QRadioButton*>();
    // The order of the buttons matters below: index 0, 1 and 2 belong to the tree kinds 1, 2 and 3
    // in state().
    QCOMPARE(choices.size(), 3);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(choices[1]);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Abteilung"));
    QAccessibleActionInterface* act = a->actionInterface();
    QVERIFY(act);
    // Which of the two actions a radio button offers is left to Qt. Either will do, and toggling
    // is preferred when both exist.
    QVERIFY(act->actionNames().contains(QAccessibleActionInterface::pressAction())
            || act->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    act->doAction(act->actionNames().contains(QAccessibleActionInterface::toggleAction())
                      ? QAccessibleActionInterface::toggleAction()
                      : QAccessibleActionInterface::pressAction());
    QVERIFY(choices[1]->isChecked());
    QCOMPARE(state().m_akttree, 2);
    // By department: the two departments head their employees.
    QStringList texte;
    for (int i = 0; i < tree->nodeCount(); ++i)
        texte << tree->nodeText(i);
    QVERIFY2(texte.join(QLatin1Char('|')).contains(QStringLiteral("Lager")), qPrintable(texte.join('|')));
    // Three employees alone in the flat view, against five nodes here with the headings Lager and
    // Vertrieb.
    QVERIFY(tree->nodeCount() > alle);
    // Toggled without a click (as the arrow keys and screen readers do): rebuilt as well.
    choices[2]->setChecked(true);
    // setChecked() emits toggled but not clicked, so a handler that listened to clicks alone would
    // leave the kind at 2.
    QCOMPARE(state().m_akttree, 3);
    texte.clear();
    for (int i = 0; i < tree->nodeCount(); ++i)
        texte << tree->nodeText(i);
    QVERIFY2(texte.join(QLatin1Char('|')).contains(QStringLiteral("Team")), qPrintable(texte.join('|')));
}

// The tests defined below this line run as well, because Qt Test takes the slots from the class
// declaration and not from the order of the definitions.
QTEST_MAIN(TestPlaner)

// At opening the tree shows its columns whole within its width: "Telefon" and "Kürzel" as wide
// as their headers and their widest texts, "Mitarbeiter" at least as wide as its header.
void TestPlaner::treeColumnsReadable()
{
    Fixture f;
    auto kern = *store::Mitarb(f.t.db()).get(f.kern);
    // Telephone number and abbreviation are made long before the planner is built, since the
    // column widths are fitted when it opens.
    kern.Tel = QStringLiteral("030 1234567-89");
    kern.Kuerzel = QStringLiteral("WWWWW");
    store::Mitarb(f.t.db()).update(kern);
    ScriptedFenster fen;
    Planer p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    auto* tree = child<TreeList>(p, QStringLiteral("ctTree1"));
    const QHeaderView* h = tree->header();
    QCOMPARE(tree->columnHeader(2), QStringLiteral("Telefon"));
    // Header sections count from 0, columnHeader() from 1: section 1 is columnHeader(2),
    // "Telefon".
    for (int c = 0; c < 3; ++c)
        QVERIFY2(h->sectionSize(c) >= h->sectionSizeHint(c), qPrintable(tree->columnHeader(c + 1)));
    const QFontMetrics fm(tree->font());
    for (int i = 0; i < tree->nodeCount(); ++i)
        for (int c = 1; c < 3; ++c) {
            // Takes one field of the text joined by ";": 1 is the telephone number, 2 the
            // abbreviation. The name in field 0 is left out, as it need not be whole in this test.
            const QString text = tree->nodeText(i).section(QLatin1Char(';'), c, c);
            QVERIFY2(fm.horizontalAdvance(text) < h->sectionSize(c), qPrintable(text));
        }
    // The three columns together must fit the visible width, so the widths checked above may not
    // be gained by scrolling sideways.
    QVERIFY(h->length() <= tree->viewport()->width());
    QCOMPARE(tree->horizontalScrollBar()->maximum(), 0);
}
// Every view kind the user switches to shows the names whole, indented under their headings,
// beside the telephone numbers and abbreviations, every heading opened.
void TestPlaner::treeColumnsFollowTheView_data()
{
    // "from" is the tree kind kept in state(), "to" the caption of the option to click.
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("Alle to Gruppe") << 1 << "Gruppe";
    QTest::newRow("Alle to Abteilung") << 1 << "Abteilung";
    QTest::newRow("Gruppe to Alle") << 3 << "Alle";
}

void TestPlaner::treeColumnsFollowTheView()
{
    QFETCH(int, from);
    QFETCH(QString, to);
    Fixture f;
    store::MitarbRow r;
    r.Nachname = QStringLiteral("Brandenburg");
    r.Vorname = QStringLiteral("Eva");
    r.Abteilung = QStringLiteral("Lager");
    r.Tel = QStringLiteral("0711 4711-100");
    r.Kuerzel = QStringLiteral("EBR");
    const int lang = store::Mitarb(f.t.db()).add(r);
    // In Lager and in "Team" she stands under a heading in both grouped views, so her long name is
    // measured with its indentation.
    store::MitGrp(f.t.db()).add(lang, QStringLiteral("Team"));
    state().m_akttree = from;
    ScriptedFenster fen;
    Planer p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    auto* tree = child<TreeList>(p, QStringLiteral("ctTree1"));
    treeChoice(p, to)->click();
    // Rows under a closed heading do not count towards the size hint, so all of them are opened
    // before measuring.
    tree->expandAllNodes();
    QApplication::processEvents();
    const QHeaderView* h = tree->header();
    // QTreeView makes this method protected while its base class has it public. The call is
    // virtual, so through the base pointer it still reaches the tree's own version.
    const int names = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(0);
    QVERIFY2(names <= h->sectionSize(0), qPrintable(QStringLiteral("%1 > %2").arg(names).arg(h->sectionSize(0))));
    QVERIFY(h->length() <= tree->viewport()->width());
    const QFontMetrics fm(tree->font());
    QVERIFY(fm.horizontalAdvance(r.Tel) < h->sectionSize(1));
    QVERIFY(fm.horizontalAdvance(r.Kuerzel) < h->sectionSize(2));
}

// Once the user has set a column's width himself, a change of the view kind keeps it.
void TestPlaner::treeColumnsKeepTheUsersWidths()
{
    Fixture f;
    ScriptedFenster fen;
    Planer p;
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    auto* tree = child<TreeList>(p, QStringLiteral("ctTree1"));
    QHeaderView* h = tree->header();
    // A double click on the handle after the name column sizes it to its contents.
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionSize(0) - 1, h->height() / 2));
    // The double click landed one pixel inside the right edge of the first section, where the
    // header treats it as a click on the handle.
    QVERIFY(tree->columnsSizedByUser());
    // Taken after the double click, so any later difference comes from the change of view.
    const QList<int> widths{h->sectionSize(0), h->sectionSize(1), h->sectionSize(2)};
    treeChoice(p, QStringLiteral("Gruppe"))->click();
    QCOMPARE((QList<int>{h->sectionSize(0), h->sectionSize(1), h->sectionSize(2)}), widths);
}

// "Mitarbeiter löschen" from the tree's menu: the employee leaves the tree, the next one (or the
// last, when none follows) is selected and positioned in his place.
void TestPlaner::deletedEmployeeLeavesTheTree_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("next");
    // The tree lists Adler, Kern, Müller. Behind Kern comes Müller; behind Müller comes nobody, so
    // the selection falls back to Kern.
    QTest::newRow("all, one follows") << 1 << "Kern" << "Müller";
    QTest::newRow("all, the last one") << 1 << "Müller" << "Kern";
    QTest::newRow("by department, one follows") << 2 << "Kern" << "Müller";
}

void TestPlaner::deletedEmployeeLeavesTheTree()
{
    QFETCH(int, view);
    QFETCH(QString, deleted);
    QFETCH(QString, next);
    Fixture f;
    ScriptedFenster fen;
    ScriptedDialoge dlg;
    // The answer has to be waiting before the menu entry is triggered, because deleting asks
    // first. The single message counted below is that question.
    dlg.answers = {MsgAnswer::Yes};
    state().m_akttree = view;
    Planer p;
    p.FktAktDatum(kMo);
    p.AktualisiereTag();
    const int gone = deleted == u"Kern" ? f.kern : f.mueller;
    const int follows = next == u"Kern" ? f.kern : f.mueller;
    TreeList* tree = child<TreeList>(p, "ctTree1");
    // Hides the function of the same name for the rest of this test and fixes the tree, so that
    // only the key is passed. Indices are looked up anew each time, as the deletion shifts them.
    const auto nodeOf = [tree](int key) {
        for (int i = 0; i < tree->nodeCount(); ++i)
            if (tree->nodeKey(i) == key)
                return i;
        return -1;
    };
    emit tree->nodeRightClicked(nodeOf(gone), QPoint(5, 5));
    action(shownMenu(), QStringLiteral("Mitarbeiter &löschen"))->trigger();
    QCOMPARE(dlg.messages.size(), 1);
    QVERIFY(!store::Mitarb(f.t.db()).get(gone));
    QCOMPARE(nodeOf(gone), -1);
    QVERIFY(nodeOf(follows) >= 0);
    // The selection, the current employee and the positioned one must move together; a number left
    // behind would point later commands at the deleted employee.
    QCOMPARE(tree->selectedIndex(), nodeOf(follows));
    QCOMPARE(p.hAktLfdNr(), follows);
    QCOMPARE(p.positionedLfdNr(), follows);
    // His absences are gone from the views too; the other one's stay.
    auto* list = child<MultiColumnList>(p, "ctList1");
    // Both employees of a row have an absence on this date, so one entry has to go and the other
    // has to stay.
    QCOMPARE(entryWith(list, deleted), -1);
    QVERIFY(entryWith(list, next) >= 0);
}

// The employee window renames the employee whose absence the day list shows: when it closes
// the list shows the new name.
class RenamingFenster : public ScriptedFenster {
public:
    explicit RenamingFenster(store::Database& db) : db_(db) {}
    int MitBea(QWidget* w, int lfdnr, int mode) override
    {
        ScriptedFenster::MitBea(w, lfdnr, mode);
        store::Mitarb m(db_);
        // The stored row is read, changed in one field and written back, so all other fields keep
        // their values.
        auto row = *m.get(lfdnr);
        row.Nachname = QStringLiteral("Möller");
        m.update(row);
        // The edited employee's number is the answer to the planner; the result of the base class,
        // which only records the call, is dropped.
        return lfdnr;
    }

private:
    store::Database& db_;
};

void TestPlaner::editedEmployeeShowsInTheViews()
{
    Fixture f;
    RenamingFenster fen(f.t.db());
    Planer p;
    p.FktAktDatum(kMo);
    p.AktualisiereTag();
    auto* list = child<MultiColumnList>(p, "ctList1");
    QVERIFY(entryWith(list, QStringLiteral("Müller")) >= 0);
    TreeList* tree = child<TreeList>(p, "ctTree1");
    emit tree->nodeRightClicked(nodeOf(tree, f.mueller), QPoint(5, 5));
    action(shownMenu(), QStringLiteral("Mitarbeiter &bearbeiten..."))->trigger();
    QCOMPARE(fen.opened.size(), 1);
    // "Möller" does not contain "Müller", so the two checks together show that the old name is
    // gone and the new one is there.
    QCOMPARE(entryWith(list, QStringLiteral("Müller")), -1);
    QVERIFY(entryWith(list, QStringLiteral("Möller")) >= 0);
}

// The day list shows every column readable beside the others: a long department shows whole
// next to the names, reasons and substitutes of the day, on the opening day and on a day shown
// later (whose entries were not there when the columns were fitted).
void TestPlaner::dayListColumnsReadable_data()
{
    QTest::addColumn<int>("later");   // days after the opening day that hold the long entry
    QTest::newRow("on the opening day") << 0;
    QTest::newRow("on a day shown later") << 1;
}

void TestPlaner::dayListColumnsReadable()
{
    QFETCH(int, later);
    Fixture f;
    store::MitarbRow r;
    r.Nachname = QStringLiteral("Schwarzenberger");
    r.Vorname = QStringLiteral("Maximiliane");
    r.Anrede = QStringLiteral("Frau");
    r.Abteilung = QStringLiteral("Qualitätssicherung Nord");
    const int lang = store::Mitarb(f.t.db()).add(r);
    store::KalenderRow k;
    k.LfdNr = lang;
    k.Datum = kMo.addDays(later);
    k.Grund = QStringLiteral("Berufsschule");
    // A substitute is entered so that this column needs room too, next to the long name and
    // department.
    k.VertrLfdNr = f.mueller;
    k.Genehmigt = true;
    store::Kalender(f.t.db()).upsert(k);
    // Fixes the day on which the planner opens. Without this the columns would be fitted to the
    // entries of the real date.
    setToday(kMo);
    ScriptedFenster fen;
    Planer p;
    // Taken back at once after the construction, before a failing check could leave the test with
    // the day still fixed.
    setToday(QDate());
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    p.FktAktDatum(kMo.addDays(later));
    p.AktualisiereTag();
    auto* l = child<MultiColumnList>(p, "ctList1");
    QVERIFY(entryWith(l, QStringLiteral("Schwarzenberger")) >= 0);
    // An empty text means that nothing in the list is cut off. Otherwise QCOMPARE prints what
    // cutInList() returned.
    QCOMPARE(test::cutInList(l), QString());
}

#include "test_planer.moc"
