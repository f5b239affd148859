// The menu bar against its table: titles, items, hot keys, keys and the texts beside them,
// separators, the bold sort submenu; and where the items lead.
#include "app/mainmenu.h"
#include "forms/planer/planerhooks.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QtTest>

using namespace kavendro;
using namespace kavendro::test;

namespace {

// The menu as lines "Title > Item<TAB>shown | key"; "-" for a separator, "* " for bold.
QStringList describe(QMenu* menu, const QString& prefix)
{
    // Goes depth first: the lines of a submenu follow directly after the line of its item.
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << prefix + QStringLiteral("-");
            continue;
        }
        QString line = prefix + (a->font().bold() ? QStringLiteral("* ") : QString()) + a->text();
        // Portable text gives "Ctrl+Z" in whatever language the test runs, while the label beside
        // it, part of the item's text after the tab, is the German "Strg+Z".
        if (!a->shortcut().isEmpty())
            line += QStringLiteral(" | ") + a->shortcut().toString(QKeySequence::PortableText);
        out << line;
        // The prefix is built from the bare text, so the "* " of a bold submenu marks its own line
        // and not the lines below it.
        if (a->menu())
            out << describe(a->menu(), prefix + a->text() + QStringLiteral(" > "));
    }
    return out;
}

// Follows a path such as "Ab&wesenheit > &Neu..." one level at a time and returns null as soon as
// a part is not found. Parts are compared with their & marks, dots and trailing blanks, but
// without the tab and the key text behind it.
QAction* findItem(QMenuBar* bar, const QString& path)
{
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& part : path.split(QStringLiteral(" > "))) {
        // Reset for each part, or a missing item would return the parent found before it.
        found = nullptr;
        for (QAction* a : actions)
            if (a->text().section(QLatin1Char('\t'), 0, 0) == part)
                found = a;
        if (!found)
            return nullptr;
        // An item without a submenu leaves an empty list, so a path that goes deeper ends in null.
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>{};
    }
    return found;
}

// Takes the planner's place and notes the calls in order. Some recorded names differ from the
// methods: showView() is noted as showAnsicht, openBulkEntry() as FktSammelEintrag. The expected
// strings in actions_data() use the recorded names.
class FakePlaner : public PlanerHooks {
public:
    QStringList calls;
    void showView(int page) override { calls << QStringLiteral("showAnsicht(%1)").arg(page); }
    void FktMitFilter() override { calls << QStringLiteral("FktMitFilter"); }
    void FktMitSuch() override { calls << QStringLiteral("FktMitSuch"); }
    void FktAtNeu() override { calls << QStringLiteral("FktAtNeu"); }
    void openBulkEntry() override { calls << QStringLiteral("FktSammelEintrag"); }
    void BtnAtBeaClick() override { calls << QStringLiteral("BtnAtBea"); }
    void BtnDeleteClick() override { calls << QStringLiteral("BtnDelete"); }
    void AktualisiereTag() override { calls << QStringLiteral("AktualisiereTag"); }
    void openMonthPlan(int lfdnr) override { calls << QStringLiteral("openMonthPlan(%1)").arg(lfdnr); }
    void openYearPlan(int lfdnr) override { calls << QStringLiteral("openYearPlan(%1)").arg(lfdnr); }
    void FktSortTree(int c, int d) override { calls << QStringLiteral("FktSortTree(%1,%2)").arg(c).arg(d); }
    // Differs from the 34 of positionedLfdNr(), so the number in an expected string tells which of
    // the two methods the menu item asked.
    int hAktLfdNr() const override { return 12; }
    QDate hAktDatum() const override { return QDate(2020, 8, 17); }
    int positionedLfdNr() const override { return 34; }
    void positionEmployee(int lfdnr) override { calls << QStringLiteral("position(%1)").arg(lfdnr); }
    void employeeDeleted(int lfdnr) override { calls << QStringLiteral("deleted(%1)").arg(lfdnr); }
};

// Adds records for the windows below to the list `opened`; rows such as MitBea, Mit2Grp, KalSum
// and Help rely on what ScriptedFenster notes itself.
class MenuFenster : public ScriptedFenster {
public:
    void Druck(QWidget*) override { opened << QStringLiteral("Druck"); }
    void AbwExport(QWidget*, bool ics, int lfdnr) override
    {
        opened << QStringLiteral("AbwExport(%1,%2)").arg(ics ? "ics" : "csv").arg(lfdnr);
    }
    void Grp2Mit(QWidget*, const QString&) override { opened << QStringLiteral("Grp2Mit"); }
    int GrundBea(QWidget*, int nr, int mode) override { opened << QStringLiteral("GrundBea(%1,%2)").arg(nr).arg(mode); return 0; }
    int AbtBea(QWidget*, int nr, int mode) override { opened << QStringLiteral("AbtBea(%1,%2)").arg(nr).arg(mode); return 0; }
    QDate FeierBea(QWidget*, const QDate& d, int mode) override
    {
        // A null date has an empty string form, so it is written as "leer" to be visible in the
        // expected text.
        opened << QStringLiteral("FeierBea(%1,%2)").arg(d.isNull() ? QStringLiteral("leer") : d.toString()).arg(mode);
        return {};
    }
    void Autor(QWidget*) override { opened << QStringLiteral("Autor"); }
};

} // namespace

class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    // Compares the whole menu, so a moved item, a lost separator or a changed key fails the test.
    // An intended change to the menu needs the same change in this list, down to the trailing
    // blanks of the sort items.
    void table()
    {
        QWidget parent;
        QMenuBar bar(&parent);
        // The callbacks stay empty because no item is triggered here.
        buildMainMenu(&bar, MenuContext{&parent, {}, {}, {}, {}});
        QStringList got;
        // A title gets a line with its bare text; describe() adds what is below it.
        for (QAction* title : bar.actions()) {
            got << title->text();
            got << describe(title->menu(), title->text() + QStringLiteral(" > "));
        }
        const QStringList expected = {
            "&Datei",
            "&Datei > &Drucken...",
            "&Datei > &Excel-Kalender...",
            "&Datei > E&xportieren",
            "&Datei > E&xportieren > &Kalender-Datei (iCalendar)...",
            "&Datei > E&xportieren > &Abwesenheitsliste (CSV)...",
            "&Datei > -",
            "&Datei > &Benutzer-Informationen...",
            "&Datei > -",
            "&Datei > Alle Daten löschen...",
            "&Datei > Reorganisieren...",
            "&Datei > &Online-News...",
            "&Datei > -",
            "&Datei > &Beenden\tALT+F4 | Alt+F4",
            "&Bearbeiten",
            "&Bearbeiten > &Rückgängig\tStrg+Z | Ctrl+Z",
            "&Bearbeiten > &Wiederholen",
            "&Bearbeiten > -",
            "&Bearbeiten > &Auschneiden\tStrg+X | Ctrl+X",
            "&Bearbeiten > &Kopieren\tStrg+C | Ctrl+C",
            "&Bearbeiten > E&infügen\tStrg+V | Ctrl+V",
            "&Bearbeiten > L&öschen",
            "&Ansicht",
            "&Ansicht > &Tagesansicht",
            "&Ansicht > &Wochenansicht",
            "&Ansicht > &Monatsansicht",
            "&Ansicht > -",
            "&Ansicht > &Vorschau der nächsten Tagen...",
            "&Ansicht > -",
            "&Ansicht > &Mitarbeiter filtrieren...",
            "&Ansicht > &Mitarbeiter den Gruppen zuordnen...",
            "Ab&wesenheit",
            "Ab&wesenheit > &Neu...\tStrg+N | Ctrl+N",
            "Ab&wesenheit > &Sammeleintrag...",
            "Ab&wesenheit > -",
            "Ab&wesenheit > B&earbeiten...\tStrg+E | Ctrl+E",
            "Ab&wesenheit > &Löschen",
            "&Mitarbeiter",
            "&Mitarbeiter > N&eu...\tStrg+Umschalt+E | Ctrl+Shift+E",
            "&Mitarbeiter > Be&arbeiten...  \tStrg+A | Ctrl+A",
            "&Mitarbeiter > Lö&schen...",
            "&Mitarbeiter > &Gruppenzuordnung des Mitarbeiters",
            "&Mitarbeiter > -",
            "&Mitarbeiter > * Sor&tieren...",
            "&Mitarbeiter > Sor&tieren... > ...nach Mitarbeiter aufsteigend  ",
            "&Mitarbeiter > Sor&tieren... > ...nach Mitarbeiter absteigend  ",
            "&Mitarbeiter > Sor&tieren... > ...nach Kürzel aufsteigend  ",
            "&Mitarbeiter > Sor&tieren... > ...nach Kürzel absteigend  ",
            "&Mitarbeiter > &Suchen...\tStrg+S | Ctrl+S",
            "&Mitarbeiter > -",
            "&Mitarbeiter > &Monatsplan des Mitarbeiters",
            "&Mitarbeiter > &Jahresplan des Mitarbeiters",
            "&Mitarbeiter > &Summenplan des Mitarbeiters",
            "&Tabellen",
            "&Tabellen > Abwesenheitsgründe...",
            "&Tabellen > Abteilungen...",
            "&Tabellen > Gruppen...",
            "&Tabellen > Mitarbeiter...",
            "&Tabellen > Feiertage...",
            "Hilfe",
            "Hilfe > &Hilfe...\tF1 | F1",
            "Hilfe > &Suchen...",
            "Hilfe > &Tips zum Programm...",
            "Hilfe > -",
            "Hilfe > &Über den Autor...",
        };
        QCOMPARE(got, expected);

        // Alt+H opens the help menu, whose title shows no hot key.
        QShortcut* altH = nullptr;
        for (QShortcut* s : parent.findChildren<QShortcut*>())
            if (s->key() == QKeySequence(Qt::ALT | Qt::Key_H))
                altH = s;
        QVERIFY(altH);
        // A popup menu needs its window on screen, so the parent is shown and waited for before
        // the shortcut fires.
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The signal is emitted directly instead of sending the keys, which keeps the check
        // independent of keyboard focus.
        emit altH->activated();
        QVERIFY(bar.activeAction());
        QCOMPARE(bar.activeAction()->text(), QStringLiteral("Hilfe"));
        QVERIFY(bar.activeAction()->menu()->isVisible());
        // Closed again so that the popup does not stay open when the test ends.
        bar.activeAction()->menu()->close();
    }

    // Each row triggers one item and gives the full record expected. The record is grouped by its
    // source, planner calls before windows, messages and program callbacks, so
    // "planer:AktualisiereTag;win:Grp2Mit" does not say which came first.
    void actions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("withPlaner");
        QTest::addColumn<QString>("expected");   // planner calls, windows opened, messages, "ende"; ';'-separated
        QTest::newRow("day view") << "&Ansicht > &Tagesansicht" << true << "planer:showAnsicht(1)";
        QTest::newRow("month view") << "&Ansicht > &Monatsansicht" << true << "planer:showAnsicht(3)";
        // With no planner the item has to answer with a message instead of doing nothing.
        QTest::newRow("view without planner") << "&Ansicht > &Wochenansicht" << false
                                              << "msg:Die Funktion \"Planer\" steht in dieser Version noch nicht zur Verfügung.";
        QTest::newRow("filter") << "&Ansicht > &Mitarbeiter filtrieren..." << true << "planer:FktMitFilter";
        // The group filter asks the memberships: the views read them again after the assignments.
        QTest::newRow("group assignment") << "&Ansicht > &Mitarbeiter den Gruppen zuordnen..." << true
                                          << "planer:AktualisiereTag;win:Grp2Mit";
        QTest::newRow("new absence") << "Ab&wesenheit > &Neu..." << true << "planer:FktAtNeu";
        QTest::newRow("team entry") << "Ab&wesenheit > &Sammeleintrag..." << true << "planer:FktSammelEintrag";
        QTest::newRow("edit absence") << "Ab&wesenheit > B&earbeiten..." << true << "planer:BtnAtBea";
        QTest::newRow("delete absence") << "Ab&wesenheit > &Löschen" << true << "planer:BtnDelete";
        // The path ends in two blanks as in the menu; findItem() would not match without them.
        QTest::newRow("sort descending by short name")
            << "&Mitarbeiter > Sor&tieren... > ...nach Kürzel absteigend  " << true << "planer:FktSortTree(2,1)";
        QTest::newRow("search employee") << "&Mitarbeiter > &Suchen..." << true << "planer:FktMitSuch";
        QTest::newRow("new employee") << "&Mitarbeiter > N&eu..." << true << "win:MitBea(0,1)";
        QTest::newRow("edit selected employee") << "&Mitarbeiter > Be&arbeiten...  " << true << "win:MitBea(12,2)";
        // Without a planner there is no current employee to ask for, hence a message and no
        // window.
        QTest::newRow("edit without selection") << "&Mitarbeiter > Be&arbeiten...  " << false << "msg:Kein Mitarbeiter markiert.";
        QTest::newRow("month plan") << "&Mitarbeiter > &Monatsplan des Mitarbeiters" << true << "planer:openMonthPlan(12)";
        QTest::newRow("year plan") << "&Mitarbeiter > &Jahresplan des Mitarbeiters" << true << "planer:openYearPlan(12)";
        QTest::newRow("summary") << "&Mitarbeiter > &Summenplan des Mitarbeiters" << true << "win:KalSum(12,17.08.2020)";
        QTest::newRow("group membership") << "&Mitarbeiter > &Gruppenzuordnung des Mitarbeiters" << true
                                          << "planer:AktualisiereTag;win:Mit2Grp(12)";
        // 34 comes from positionedLfdNr(), unlike the 12 from hAktLfdNr() in the edit row.
        QTest::newRow("employee list, positioned") << "&Tabellen > Mitarbeiter..." << true << "win:MitBea(34,4)";
        // Reason and department names (carried over to the days and employees) and holidays show
        // in the planner's views: they are read again after these lists.
        QTest::newRow("reasons list") << "&Tabellen > Abwesenheitsgründe..." << true << "planer:AktualisiereTag;win:GrundBea(0,4)";
        QTest::newRow("departments list") << "&Tabellen > Abteilungen..." << true << "planer:AktualisiereTag;win:AbtBea(0,4)";
        QTest::newRow("holidays list") << "&Tabellen > Feiertage..." << true << "planer:AktualisiereTag;win:FeierBea(leer,4)";
        // The window opens without a planner too; just the refresh drops out.
        QTest::newRow("holidays list without planner") << "&Tabellen > Feiertage..." << false << "win:FeierBea(leer,4)";
        QTest::newRow("print") << "&Datei > &Drucken..." << true << "win:Druck";
        QTest::newRow("calendar file") << "&Datei > E&xportieren > &Kalender-Datei (iCalendar)..." << true
                                       << "win:AbwExport(ics,12)";
        // Without a planner the employee number passed on is 0.
        QTest::newRow("CSV without planner") << "&Datei > E&xportieren > &Abwesenheitsliste (CSV)..." << false
                                             << "win:AbwExport(csv,0)";
        QTest::newRow("quit") << "&Datei > &Beenden" << true << "ende";
        // actions() sets userBeaResult to false, and the menu then has to end the program.
        QTest::newRow("user prompt cancelled") << "&Datei > &Benutzer-Informationen..." << true << "win:UserBea;ende";
        QTest::newRow("wipe") << "&Datei > Alle Daten löschen..." << true << "delData";
        QTest::newRow("reorganise") << "&Datei > Reorganisieren..." << true << "reorgan";
        QTest::newRow("help contents") << "Hilfe > &Hilfe..." << true << "win:Help()";
        QTest::newRow("help search") << "Hilfe > &Suchen..." << true << "win:Help(Suchen)";
        QTest::newRow("about") << "Hilfe > &Über den Autor..." << true << "win:Autor";
    }
    // Builds a fresh menu for each row, triggers the item and joins what the recorders noted into
    // one string. The recorders are locals that outlive the trigger, since the context's lambdas
    // hold references to them.
    void actions()
    {
        QFETCH(QString, item);
        QFETCH(bool, withPlaner);
        QFETCH(QString, expected);
        ScriptedDialoge dlg;
        MenuFenster win;
        win.userBeaResult = false;
        FakePlaner planer;
        QStringList program;
        QWidget parent;
        QMenuBar bar(&parent);
        MenuContext ctx;
        ctx.parent = &parent;
        // A function and not a pointer: the row's `withPlaner` decides whether it yields the
        // planner or null.
        ctx.planer = [&]() -> PlanerHooks* { return withPlaner ? &planer : nullptr; };
        ctx.end = [&] { program << QStringLiteral("ende"); };
        ctx.delData = [&] { program << QStringLiteral("delData"); };
        ctx.reorgan = [&] { program << QStringLiteral("reorgan"); };
        buildMainMenu(&bar, ctx);

        QAction* a = findItem(&bar, item);
        // Names the path in the failure, which points at a renamed item, and keeps the next line
        // from using a null pointer.
        QVERIFY2(a, qPrintable(item));
        a->trigger();

        // An extra call, window or message ends up in the string as well, so a row also checks
        // that nothing else was recorded.
        QStringList got;
        for (const QString& c : planer.calls)
            got << QStringLiteral("planer:") + c;
        for (const QString& w : win.opened)
            got << QStringLiteral("win:") + w;
        for (const RecordedMessage& m : dlg.messages)
            got << QStringLiteral("msg:") + m.text;
        got << program;
        QCOMPARE(got.join(QLatin1Char(';')), expected);
    }

    // Cut, paste and undo run in a fixed order, each on the state left by the one before; paste
    // needs the text that cut put on the clipboard.
    void editActsOnTheFocusedField()
    {
        QWidget w;
        QMenuBar bar(&w);
        buildMainMenu(&bar, MenuContext{&w, {}, {}, {}, {}});
        auto* field = new QLineEdit(&w);
        w.show();
        field->setFocus();
        // The items act on the field with the focus, and keyboard focus needs an active window, so
        // activation is requested and waited for.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        field->setText(QStringLiteral("Urlaub"));
        field->selectAll();
        findItem(&bar, QStringLiteral("&Bearbeiten > &Auschneiden"))->trigger();
        QCOMPARE(field->text(), QString());
        findItem(&bar, QStringLiteral("&Bearbeiten > E&infügen"))->trigger();
        QCOMPARE(field->text(), QStringLiteral("Urlaub"));
        // Undo takes back the paste alone, which leaves the field as it was after the cut.
        findItem(&bar, QStringLiteral("&Bearbeiten > &Rückgängig"))->trigger();
        QCOMPARE(field->text(), QString());
    }
};

// Creates the QApplication that menus and line edits need, then runs the test slots.
QTEST_MAIN(TestMainMenu)
#include "test_mainmenu.moc"
