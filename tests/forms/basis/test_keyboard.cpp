// Every window worked with the keyboard alone: Tab goes through the controls in reading order and
// comes back to the first, reaching each one and announcing each by name; Enter and Esc do what
// the window's buttons say; no two controls of a window share a hot key.
#include "domain/clock.h"
#include "domain/programstate.h"
#include "forms/abwesenheit/atbea.h"
#include "forms/basis/keyboard.h"
#include "forms/basis/previewwindow.h"
#include "forms/abwesenheit/atdelzr.h"
#include "forms/abwesenheit/sammeleintrag.h"
#include "forms/ausgabe/abwexportdialog.h"
#include "forms/ausgabe/druck.h"
#include "forms/ausgabe/excelkalender.h"
#include "forms/ausgabe/vorschau.h"
#include "forms/hilfsfenster/allgsuch.h"
#include "forms/hilfsfenster/autor.h"
#include "forms/hilfsfenster/frmscreenshot.h"
#include "forms/hilfsfenster/onlinenews.h"
#include "forms/hilfsfenster/tipps.h"
#include "forms/hilfsfenster/userbea.h"
#include "forms/hilfsfenster/wdatum.h"
#include "forms/kalender/kaljahr.h"
#include "forms/kalender/kalmonat.h"
#include "forms/kalender/kalsum.h"
#include "forms/planer/mitfilt.h"
#include "forms/planer/mitsuch.h"
#include "forms/planer/planer.h"
#include "forms/stammdaten/abtbea.h"
#include "forms/stammdaten/ansprbea.h"
#include "forms/stammdaten/feierbea.h"
#include "forms/stammdaten/feiererz.h"
#include "forms/stammdaten/grp2mit.h"
#include "forms/stammdaten/grpbea.h"
#include "forms/stammdaten/grundbea.h"
#include "forms/stammdaten/mit2grp.h"
#include "forms/stammdaten/mitbea.h"
#include "forms/wartung/deldata.h"
#include "forms/wartung/reorgan.h"
#include "widgets/multicolumnlist.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "support/testdb.h"
#include "widgets/screenreader.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

using namespace kavendro;
using kavendro::test::ScriptedDialoge;
using kavendro::test::ScriptedFenster;
using kavendro::test::TestDb;

namespace {

// 4 March 2024 is a Monday, which is why the entry made for this day can be looked for in the
// planner's "Montag" column further down. Another date here means changing that column name and
// the expected "04.03.2024" with it.
const QDate Tag(2024, 3, 4);

// Meier in "Verwaltung" with a day of "Urlaub"; a group, a department below another.
struct Fixture {
    // The database is declared first and so is destroyed last, after the scripted dialogs and
    // windows. Each test makes its own fixture, so no row of a test sees what an earlier one
    // stored.
    TestDb tdb{test::DbKind::SQLite, true};
    QTemporaryDir start;   // the start directory, with the program's tips
    ScriptedDialoge dlg;
    ScriptedFenster fen;
    int meier = 0, verwaltung = 0, gruppe = 0, urlaub = 0;

    Fixture()
    {
        // The program state is shared by the whole process, so it is pointed at this fixture's
        // database and directory before any window is built. The paths hold only as long as the
        // fixture lives, since the temporary directory goes with it.
        state().m_username = QStringLiteral("Planer1");
        state().m_database = tdb.catalogueFile();
        QFile::copy(QStringLiteral(KAVENDRO_RUNTIME_SRC "/tips.txt"), start.filePath("tips.txt"));
        state().startDir = start.path();
        state().inidatei_user = start.filePath("KOV2020User.INI");
        state().inidatei_app = start.filePath("KOV.ini");
        // The order matters: "Verwaltung" is there before "Buchhaltung" names it as the department
        // above and before Meier is put into it. The ids returned are kept because the factories
        // below open their windows on these records.
        verwaltung = tdb.addDepartment(QStringLiteral("Verwaltung"));
        tdb.addDepartment(QStringLiteral("Buchhaltung"), QStringLiteral("Verwaltung"));
        gruppe = tdb.addGroup(QStringLiteral("Ersthelfer"));
        urlaub = tdb.addReason(QStringLiteral("Urlaub"), 0x0000FF);
        meier = tdb.addEmployee(QStringLiteral("Meier"), QStringLiteral("Anna"), QStringLiteral("Verwaltung"));
        // Gives the windows opened on Meier and this day an entry to show, edit or delete. The
        // planner and month plan tests rely on it when Enter is to open the entry.
        tdb.addDay(meier, Tag);
    }
};

using Factory = std::function<QWidget*(Fixture&)>;

// The preview window on three pages of text.
QWidget* previewWindow()
{
    // Printer and pages are static so that they outlive the window, which the caller receives and
    // deletes long after this function has returned.
    static QPrinter printer(QPrinter::HighResolution);
    // The three functions are, in order, the layout that gives the number of pages, the painting
    // of one page and the printing. Pages are counted from 0, so page 0 draws "1" and page 2 draws
    // "3". Printing only reports success.
    static const PreviewPages pages{[](const QPrinter&) { return 3; },
                                    [](QPainter& p, int page) { p.drawText(QPointF(100, 300), QString::number(page + 1)); },
                                    [](QPrinter*) { return true; }};
    return new PreviewWindow(nullptr, printer, pages, QStringLiteral("Bericht.pdf"));
}

// The windows, each opened as the program opens it.
const QList<QPair<QString, Factory>>& windows()
{
    // The name is both the key factory() looks for and the window name in the test rows, so a
    // change here must be made in tabOrder_data() and enterAndEsc_data() too. Each call builds a
    // new window that belongs to the caller. Where a window has several modes, the number passed
    // goes with the key: 4 for "list", 2 for "edit", 1 for "new".
    static const QList<QPair<QString, Factory>> all = {
        {"Planer", [](Fixture&) -> QWidget* { return new Planer; }},
        {"UserBea", [](Fixture&) -> QWidget* { return new UserBea; }},
        {"AtBea", [](Fixture& f) -> QWidget* { return new AtBea(nullptr, f.meier, Tag, true); }},
        {"AtDelZR", [](Fixture& f) -> QWidget* { return new AtDelZR(nullptr, f.meier, Tag); }},
        {"SammelEintrag", [](Fixture&) -> QWidget* { return new SammelEintrag(nullptr, Tag); }},
        {"wDatum", [](Fixture&) -> QWidget* { return new wDatum(nullptr, Tag); }},
        {"KalMonat", [](Fixture& f) -> QWidget* { return new KalMonat(f.meier, Tag); }},
        {"KalJahr", [](Fixture& f) -> QWidget* { return new KalJahr(f.meier, Tag); }},
        {"KalSum", [](Fixture& f) -> QWidget* { return new KalSum(f.meier, Tag); }},
        {"MitBea list", [](Fixture& f) -> QWidget* { return new MitBea(f.meier, 4); }},
        {"MitBea edit", [](Fixture& f) -> QWidget* { return new MitBea(f.meier, 2); }},
        {"AbtBea list", [](Fixture&) -> QWidget* { return new AbtBea(0, 4); }},
        {"AbtBea edit", [](Fixture& f) -> QWidget* { return new AbtBea(f.verwaltung, 2); }},
        {"GrundBea list", [](Fixture&) -> QWidget* { return new GrundBea(0, 4); }},
        {"GrundBea edit", [](Fixture& f) -> QWidget* { return new GrundBea(f.urlaub, 2); }},
        {"GrpBea list", [](Fixture&) -> QWidget* { return new GrpBea(0, 4); }},
        {"GrpBea edit", [](Fixture& f) -> QWidget* { return new GrpBea(f.gruppe, 2); }},
        {"FeierBea list", [](Fixture&) -> QWidget* { return new FeierBea(QDate(), 4); }},
        {"FeierBea new", [](Fixture&) -> QWidget* { return new FeierBea(QDate(), 1); }},
        {"FeierErz", [](Fixture&) -> QWidget* { return new FeierErz; }},
        {"AnsprBea list", [](Fixture& f) -> QWidget* { return new AnsprBea(f.meier, 2024, QString(), 4); }},
        {"AnsprBea new", [](Fixture& f) -> QWidget* { return new AnsprBea(f.meier, 2024, QString(), 1); }},
        {"Mit2Grp", [](Fixture& f) -> QWidget* { return new Mit2Grp(f.meier); }},
        {"Grp2Mit", [](Fixture&) -> QWidget* { return new Grp2Mit(QStringLiteral("Ersthelfer")); }},
        {"AllgSuch", [](Fixture&) -> QWidget* { return new AllgSuch(QString(), QStringLiteral("Wen suchen Sie?")); }},
        {"MitFilt", [](Fixture&) -> QWidget* { return new MitFilt; }},
        {"MitSuch", [](Fixture&) -> QWidget* { return new MitSuch; }},
        {"Vorschau", [](Fixture&) -> QWidget* { return new Vorschau(nullptr, Tag); }},
        {"Druck", [](Fixture&) -> QWidget* { return new Druck; }},
        {"ExcelKalender", [](Fixture&) -> QWidget* { return new ExcelKalender; }},
        {"AbwExport", [](Fixture& f) -> QWidget* { return new AbwExportDialog(AbwExportDialog::Format::Csv, f.meier); }},
        {"DelData", [](Fixture&) -> QWidget* { return new DelData; }},
        {"Reorgan", [](Fixture&) -> QWidget* { return new Reorgan; }},
        {"Tipps", [](Fixture&) -> QWidget* { return new Tipps; }},
        {"Autor", [](Fixture&) -> QWidget* { return new Autor; }},
        {"OnlineNews", [](Fixture&) -> QWidget* { return new OnlineNews; }},
        {"frmscreenshot", [](Fixture&) -> QWidget* { return new frmscreenshot; }},
        {"PreviewWindow", [](Fixture&) { return previewWindow(); }},
    };
    return all;
}

// Looks the name up from the top of the list and returns the first match. A name that is not in
// the list ends the whole test program through qFatal, which does not return, so a misspelt row
// cannot pass unnoticed.
Factory factory(const QString& name)
{
    for (const auto& w : windows())
        if (w.first == name)
            return w.second;
    qFatal("no window %s", qPrintable(name));
}

// The control a screen reader announces for the focus widget: a spin box or combo box rather
// than the line edit inside it.
QWidget* announced(QWidget* w)
{
    // Only the direct parent is looked at, which is enough for the edit field of a combo box or
    // spin box. A line edit in a plain container is returned as it is, and null comes back as
    // null.
    if (w && w->parentWidget()
        && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
        return w->parentWidget();
    return w;
}

// Gives the accessible name, or an empty string when Qt has no interface for the widget. The
// interface belongs to Qt's accessibility cache and must not be deleted here.
QString nameOf(QWidget* w)
{
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announced(w));
    return a ? a->text(QAccessible::Name) : QString();
}

// Owns the window, shows it and waits until it is active, because the focus widget the tests start
// from needs an active window. The tests declare it after their Fixture, so the window is
// destroyed first, while database, state and scripted dialogs are still there. A window that does
// not become active gives only a warning.
struct Shown {
    std::unique_ptr<QWidget> window;
    explicit Shown(QWidget* w) : window(w)
    {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window not active");
    }
};

// The focus widgets Tab goes through, from the first focus until it comes back to it.
QList<QWidget*> tabChain(QWidget* window, bool* closed)
{
    // Each widget is added before Tab is sent from it, so the start is in the chain once and not
    // again when the focus returns. Without a focus widget the loop does not run: the chain stays
    // empty and closed stays false.
    QList<QWidget*> chain;
    QWidget* start = QApplication::focusWidget();
    *closed = false;
    // The limit of 120 ends a walk that never gets back to the start. If Tab goes from A to B to C
    // and then back to B, the loop would circle between B and C for ever; so it stops with closed
    // still false.
    for (QWidget* w = start; w && chain.size() < 120;) {
        chain << w;
        // A label with links takes Tab for its links first.
        for (int tries = 0; tries < 3 && QApplication::focusWidget() == w; ++tries)
            QTest::keyClick(w, Qt::Key_Tab);
        // A control that keeps the focus after three Tabs is taken again and added again until the
        // limit ends the walk. Only if it is the start itself does the walk close, which makes a
        // window with a single Tab stop a chain of one.
        w = QApplication::focusWidget();
        if (w == start) {
            *closed = true;
            break;
        }
        // When the focus lands in another window the walk ends without closing, and the foreign
        // widget is not added. A lost focus, where w is null, ends it through the loop condition.
        if (w && w->window() != window)
            break;
    }
    return chain;
}

// The hot keys of the controls the user sees: the letter after a single '&'.
QStringList mnemonics(QWidget* window)
{
    // Matches a '&' followed by anything but another '&' and captures that character, the hot key.
    static const QRegularExpression hot(QStringLiteral("&([^&])"));
    QStringList keys;
    // Turns one text into an entry that starts with the hot key in lower case, followed by the
    // text for the failure message: "Dr&ucken" becomes "u (Drucken)". A text without a hot key
    // adds nothing.
    auto add = [&keys](const QString& text, const QWidget* w) {
        QString t = text;
        // A doubled '&' stands for a plain ampersand. It has to go before the search, or its
        // second half would match with the character behind it: in "A && &B" the blank would be
        // taken for the hot key instead of b.
        t.replace(QStringLiteral("&&"), QString());
        const auto m = hot.match(t);
        if (m.hasMatch())
            keys << m.captured(1).toLower() + QStringLiteral(" (") + QString(text).remove(QLatin1Char('&')).trimmed()
                        + QLatin1Char(')');
        Q_UNUSED(w);
    };
    // Hidden buttons are left out, so controls that are not on show together may use the same
    // letter. The search goes through all levels of child widgets, not only the window's direct
    // children.
    for (auto* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible())
            add(b->text(), b);
    // A label acts on its hot key only through its buddy, the control that gets the focus. Without
    // one the '&' is no hot key and must not count.
    for (auto* l : window->findChildren<QLabel*>())
        if (l->isVisible() && l->buddy())
            add(l->text(), l);
    for (auto* g : window->findChildren<QGroupBox*>())
        if (g->isVisible())
            add(g->title(), g);
    return keys;
}

} // namespace

// Each test with a _data() function runs once for every row of its table, with a new fixture and a
// new window each time. The keys are sent to real, shown windows, so the tests need a platform on
// which a window can become active.
class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test. With the effect off, no combo box animation
    // is running while the tests send keys and read the focus.
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void tabOrder_data();
    void tabOrder();
    void hotKeysUnique_data();
    void hotKeysUnique();
    void enterAndEsc_data();
    void enterAndEsc();
    void enterEditsPlannerEntry_data();
    void enterEditsPlannerEntry();
    void toolBarInBarOrder();
};

void TestKeyboard::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    // Names that Tab reaches in this order, the first focus first (other controls may lie between).
    QTest::addColumn<QStringList>("order");
    // Uses the window's name both as the row's tag and as the key for factory(), so a failure
    // names the window at once.
    auto row = [](const char* w, const QStringList& order) { QTest::newRow(w) << QString::fromLatin1(w) << order; };
    // Both texts return in many rows and are compared as a whole, character by character. The two
    // blanks in the second are part of the name expected.
    const QString help = QStringLiteral("Zeigt eine Hilfe an");
    const QString shot = QStringLiteral("hiermit erzeugen Sie eine Bildschirmkopie  auf den Drucker oder in eine Datei");
    row("Planer", {"Neu", "Bearbeiten", "Löschen", "Heute", "Suchen", "Drucken", "Excel", "Tagesübersicht",
                   "Wochenübersicht", "Monatsübersicht", "Hilfe.", shot, "Abwesenheiten des Tages", "Datum",
                   "Mitarbeiter", "Alle", "Alle aufklappen", "Alle zuklappen", "Gruppenzuordnung eines Mitarbeiters",
                   "Mitarbeiter filtrieren"});
    row("UserBea", {"Benutzer:", help, shot, "OK", "Abbrechen"});
    // The day boxes go down the weekdays first; the bottom row from left to right.
    row("AtBea", {"Datum:", "Ersten Tag im Kalender auswählen", "bis:", "Letzten Tag im Kalender auswählen", "Urlaub", "Info:", "bei Montag eintragen",
                  "bei Dienstag eintragen", "bei Mittwoch eintragen", "bei Donnerstag eintragen",
                  "bei Freitag eintragen", "bei Samstagen eintragen", "bei Sonntagen eintragen",
                  "bei Feiertagen eintragen", "diese Abwesenheit ist genehmigt", help, shot, "OK", "Abbrechen"});
    row("AtDelZR", {"von Datum:", "Ersten Tag im Kalender auswählen", "bis Datum:", "Letzten Tag im Kalender auswählen", "Nachname:", "Vorname:",
                    help, shot, "OK", "Abbrechen"});
    row("SammelEintrag", {"Info", "bei Montag eintragen", "bei Dienstag eintragen", "bei Samstagen eintragen",
                          "Abteilungen", "Gruppen", "Einzelne Mitarbeiter", "OK", "Abbrechen"});
    // A short row fixes the order of just these names. The other controls of the window still go
    // through the checks of tabOrder() for being reached and having a name.
    row("wDatum", {"OK", "Abbrechen"});
    // Here, as in the year plan, the preview and the print dialog, "Abbrechen" comes before the
    // help and screenshot buttons, while most windows end with it.
    row("KalMonat", {"Wochennummer", "Bearbeiten", "Löschen", "Drucken", "Abbrechen", help, shot});
    // "Vorlage" stands below the arrows, above the buttons.
    row("KalJahr", {"Anzeige 3x4", "zurück", "weiter ", "Vorlage", "Bearbeiten", "Löschen", "Monatsplan", "Summe",
                    "Abbrechen", help, shot});
    row("KalSum", {"Jahr", help, shot, "Abbrechen"});
    // Tab leaves the grid for the buttons beside it.
    row("MitBea list", {"Mitarbeiterliste.", "Neu", "Bearbeiten", "Löschen", "Suchen", "OK", "Abbrechen"});
    // Tab leaves the multi-line info field for the picture's buttons.
    row("MitBea edit", {"Nachname:", "Vorname:", "Kürzel:", "Durchwahl:", "E-Mail:", "Info:", "Bild:",
                        "Abwesenheitsanspruch", "Gruppenzuordnung", "OK", "Abbrechen"});
    row("AbtBea list", {"Neu", "Bearbeiten", "Löschen", "Suchen", "Z-A", "A-Z", help, shot, "OK", "Abbrechen"});
    row("AbtBea edit", {"Abteilung:", "Diese Abteilung ist untergeordnete Abteilung von:", help, shot, "OK", "Abbrechen"});
    row("GrundBea list", {"Neu", "Bearbeiten", "Löschen", "Suchen", "OK", "Abbrechen"});
    row("GrundBea edit", {"Grund:", "OK", "Abbrechen"});
    row("GrpBea list", {"Neu", "Bearbeiten", "Löschen", "Suchen", "OK", "Abbrechen"});
    row("GrpBea edit", {"Gruppe:", "OK", "Abbrechen"});
    row("FeierBea list", {"Neu", "Bearbeiten", "Löschen", "Suchen", "OK", "Abbrechen"});
    row("FeierBea new", {"Datum:", "Datum auswählen...", "Feiertag", "OK", "Abbrechen"});
    row("FeierErz", {"Erstes Jahr", "Letztes Jahr", help, shot, "OK", "Abbrechen"});
    row("AnsprBea list", {"Neu", "Bearbeiten", "Löschen", "Suchen", "OK", "Abbrechen"});
    row("AnsprBea new", {"OK", "Abbrechen"});
    // The button is called "Ok" in this window and the next, not "OK" as elsewhere. The comparison
    // tells upper from lower case, so the spelling matters.
    row("Mit2Grp", {"übertragen", "alle übertragen", "löschen", "alle löschen", help, shot, "Ok", "Abbrechen"});
    row("Grp2Mit", {"übertragen", "alle übertragen", "löschen", "alle löschen", help, shot, "Ok", "Abbrechen"});
    row("AllgSuch", {"Wen suchen Sie?", "OK", "Abbrechen"});
    row("MitFilt", {"OK", "Abbrechen"});
    row("MitSuch", {"Bitte geben Sie den zu suchenden Begriff ein.", "Name", help, shot, "OK", "Abbrechen"});
    row("Vorschau", {"Zeitraum", "nächste Woche", "nächste Monat", "nächstes Jahr", "Alle",
                     "Anzahl der Tage für die Vorschau", "Nachname", "Diese Vorschau bei jedem Start anzeigen ?",
                     "Mitarbeiter filtrieren", "OK", "Abbrechen", help, shot});
    row("Druck", {"Monatsplan", "Monat:", "Jahr:", "Abteilung", "Gruppe", "Grund", "keine Gruppierung",
                  "mit ausgeschiedenen Mitarbeitern", "Vorschau", "Drucken", "Exportiert den Report in Excel",
                  "Abbrechen", help, shot});
    row("ExcelKalender", {"Start bei Monat", "Start bei Jahr", "mit ausgeschiedenen Mitarbeitern", "OK", "Abbrechen"});
    row("AbwExport", {"Von:", "Ersten Tag im Kalender auswählen", "Bis:", "Letzten Tag im Kalender auswählen", "mit ausgeschiedenen Mitarbeitern",
                      help, shot, "OK", "Abbrechen"});
    // The boxes stand above the buttons.
    row("DelData", {"Eingabefeld:", "Kalender löschen", "Abwesenheitsanspruch der Mitarbeiter", help, shot,
                    "Löschen", "Abbrechen"});
    row("Reorgan", {"Reorganisieren", "Abbrechen"});
    // The names must be written as the control gives them, with umlauts and ß, since a name is
    // found only if it is equal as a whole.
    row("Tipps", {"Schließen", "Dieses Dialogfeld bei jedem Start zeigen", "Zurück", "Weiter"});
    row("Autor", {"info@kavendro.example", "OK", "Hilfe"});
    row("frmscreenshot", {"Bereich wählen", "Als Bild speichern", "Drucken", "Abbrechen"});
    row("PreviewWindow", {"Seiten", "Erste Seite", "Vorherige Seite", "Seite", "Nächste Seite", "Letzte Seite",
                          "Seitenbreite", "Ganze Seite", "Vergrößern", "Verkleinern", "Hochformat", "Querformat",
                          "Drucken", "Als PDF speichern"});
    row("OnlineNews", {"Zurück", "Vorwärts", "Anhalten", "Aktualisieren", "Startseite", "Drucken", "E-Mail",
                       "Seite"});
}

void TestKeyboard::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    // Must stand before the window: the factory needs the ids, and the window may use the database
    // until it is destroyed.
    Fixture f;
    Shown shown(factory(window)(f));
    QWidget* w = shown.window.get();

    bool closed = false;
    // The walk starts at whichever control has the focus when the window opens, so the focus the
    // window chooses for itself is part of what is tested.
    const QList<QWidget*> chain = tabChain(w, &closed);
    QStringList names;
    // Keeps names in step with chain, one name for each widget, so that the same index means the
    // same control in both.
    for (QWidget* c : chain)
        names << nameOf(c);
    QVERIFY2(closed, qPrintable(QStringLiteral("Tab does not come back to the first control: ") + names.join(" | ")));

    // Each control the user sees and could reach is reached, and says its name.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Left out are controls Tab cannot be asked to reach: hidden or disabled ones, those
        // without Tab focus, and those with a focus proxy, which pass the focus on and never hold
        // it themselves. Child widgets that are windows of their own and the edit fields inside
        // combo and spin boxes are left out as well.
        if (!c->isVisible() || !(c->focusPolicy() & Qt::TabFocus) || !c->isEnabled() || c->focusProxy()
            || c->window() != w || announced(c) != c)
            continue;
        // The chain holds the widgets that had the focus, so this asks for the control itself and
        // not for one of the same name.
        QVERIFY2(chain.contains(c), qPrintable(QStringLiteral("not reached by Tab: %1 %2 \"%3\"")
                                                   .arg(QString::fromLatin1(c->metaObject()->className()),
                                                        c->objectName(), nameOf(c))));
    }
    // A name that is only a sign ("...", "X", ">") says nothing either; a drop-down list reads its
    // chosen entry as its name and its label as a relation.
    for (QWidget* c : chain) {
        QVERIFY2(!saysNothing(nameOf(c)), qPrintable(QStringLiteral("no name: %1 %2 \"%3\"")
                                                         .arg(QString::fromLatin1(c->metaObject()->className()),
                                                              c->objectName(), nameOf(c))));
        if (auto* combo = qobject_cast<QComboBox*>(announced(c)))
            QVERIFY2(!QAccessible::queryAccessibleInterface(combo)->relations(QAccessible::Label).isEmpty(),
                     qPrintable(QStringLiteral("no label: ") + combo->objectName()));
    }

    // The controls come in reading order.
    qsizetype at = 0;
    // Each search starts behind the last match, so a name that stands too early is not found
    // again. With the names "Hilfe | OK | Abbrechen" and the order OK, Hilfe, "OK" is found at 1,
    // the next search starts at 2 and "Hilfe" gives -1. A name listed twice needs two controls.
    for (const QString& want : order) {
        const qsizetype found = names.indexOf(want, at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("\"%1\" not after position %2 in: %3")
                                            .arg(want).arg(at).arg(names.join(" | "))));
        at = found + 1;
    }
}

void TestKeyboard::hotKeysUnique_data()
{
    // The rows come straight from windows(), so a window added there is tested for its hot keys
    // without a row of its own. The Tab order needs one written by hand.
    QTest::addColumn<QString>("window");
    for (const auto& w : windows())
        QTest::newRow(qPrintable(w.first)) << w.first;
}

void TestKeyboard::hotKeysUnique()
{
    QFETCH(QString, window);
    Fixture f;
    Shown shown(factory(window)(f));
    QStringList keys = mnemonics(shown.window.get());
    // Each entry begins with its hot key, so sorting puts equal keys side by side and comparing
    // neighbours finds every clash. "d (Drucken)", "a (Abbrechen)", "d (Datum:)" becomes a, d, d,
    // and the last two fail.
    keys.sort();
    // Starts at 1 because each entry is compared with the one before. A window with no hot key or
    // just one passes.
    for (qsizetype i = 1; i < keys.size(); ++i)
        QVERIFY2(keys.at(i).left(1) != keys.at(i - 1).left(1),
                 qPrintable(QStringLiteral("shared hot key: %1, %2").arg(keys.at(i - 1), keys.at(i))));
}

// How a window stands after the key: Open while it is still visible, otherwise the result it was
// closed with.
enum class Outcome { Accepted, Rejected, Open };
// Makes the type known to Qt's meta type system, so that it can be a column of the test data.
Q_DECLARE_METATYPE(Outcome)

void TestKeyboard::enterAndEsc_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");   // accessible name of the control with the focus; empty: the first
    QTest::addColumn<int>("key");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("opened");    // the window the key opened, if any
    // An empty control leaves the focus where the window put it. An empty opened means that no
    // opened window is checked for, not that none may open. The key is stored as a number and
    // turned back into a Qt::Key when it is sent.
    auto row = [](const char* tag, const char* w, const char* control, Qt::Key key, Outcome o, const char* opened = "") {
        QTest::newRow(tag) << QString::fromLatin1(w) << QString::fromUtf8(control) << int(key) << o
                           << QString::fromUtf8(opened);
    };
    // This is the Return key of the main block; the Enter key of the number pad is a key code of
    // its own and is not tested here.
    const Qt::Key Enter = Qt::Key_Return, Esc = Qt::Key_Escape;
    row("search prompt: Enter answers", "AllgSuch", "", Enter, Outcome::Accepted);
    row("search prompt: Esc cancels", "AllgSuch", "", Esc, Outcome::Rejected);
    row("date picker: Enter takes the day", "wDatum", "", Enter, Outcome::Accepted);
    row("date picker: Esc", "wDatum", "", Esc, Outcome::Rejected);
    row("department: Enter saves", "AbtBea edit", "Abteilung:", Enter, Outcome::Accepted);
    row("department: Esc", "AbtBea edit", "Abteilung:", Esc, Outcome::Rejected);
    row("department list: Enter in the grid is OK", "AbtBea list", "Abteilungen", Enter, Outcome::Accepted);
    row("department list: Esc", "AbtBea list", "Abteilungen", Esc, Outcome::Rejected);
    row("employee: Enter in a field saves", "MitBea edit", "Nachname:", Enter, Outcome::Accepted);
    // A multi-line field has to keep Enter for itself. If the key got through to the default
    // button, the window would close and the outcome would be Accepted instead of Open.
    row("employee: Enter in the info field is a new line", "MitBea edit", "Info:", Enter, Outcome::Open);
    row("absence: Enter in the info field is a new line", "AtBea", "Info:", Enter, Outcome::Open);
    row("absence: Esc", "AtBea", "Info:", Esc, Outcome::Rejected);
    // The plan itself stays open while the key opens the entry's window, so both are checked: the
    // outcome and the name of the window opened.
    row("month plan: Enter edits the day", "KalMonat", "", Enter, Outcome::Open, "AtBea");
    row("month plan: Esc", "KalMonat", "", Esc, Outcome::Rejected);
    row("year plan: Esc", "KalJahr", "", Esc, Outcome::Rejected);
    row("summary: Esc", "KalSum", "", Esc, Outcome::Rejected);
    row("preview: Enter in the name field rebuilds", "Vorschau", "Nachname", Enter, Outcome::Open);
    row("preview: Esc in the list", "Vorschau", "Abwesenheiten und Geburtstage", Esc, Outcome::Rejected);
    row("print dialog: Esc", "Druck", "", Esc, Outcome::Rejected);
    row("calendar export: Esc", "ExcelKalender", "", Esc, Outcome::Rejected);
    row("wipe: Esc", "DelData", "", Esc, Outcome::Rejected);
    row("holidays: Esc", "FeierErz", "", Esc, Outcome::Rejected);
    row("filter: Esc", "MitFilt", "", Esc, Outcome::Rejected);
    row("filter: Enter", "MitFilt", "", Enter, Outcome::Accepted);
    row("about: Enter", "Autor", "", Enter, Outcome::Accepted);
    // The one row in which Esc ends with Accepted; in the others it gives Rejected.
    row("tips: Esc closes as Schließen", "Tipps", "", Esc, Outcome::Accepted);
    row("groups of an employee: Esc", "Mit2Grp", "", Esc, Outcome::Rejected);
    row("screen capture: Esc", "frmscreenshot", "", Esc, Outcome::Rejected);
    row("report preview: Esc", "PreviewWindow", "", Esc, Outcome::Rejected);
    row("report preview: Enter in the page number stays", "PreviewWindow", "Seite", Enter, Outcome::Open);
}

void TestKeyboard::enterAndEsc()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(Outcome, outcome);
    QFETCH(QString, opened);
    Fixture f;
    Shown shown(factory(window)(f));
    // Only dialogs have a result to compare, so a row for a window that is no dialog, such as the
    // planner, fails here.
    auto* dialog = qobject_cast<QDialog*>(shown.window.get());
    QVERIFY(dialog);
    QWidget* target = QApplication::focusWidget();
    if (!control.isEmpty()) {
        target = nullptr;
        // Goes by the name a screen reader says, so an edit field inside a spin box answers to the
        // spin box's name too. The loop does not stop at a match: where several fit, the last one
        // is used. If none does, the target stays null and the test fails with the name looked
        // for.
        for (QWidget* c : dialog->findChildren<QWidget*>())
            if (c->isVisible() && nameOf(c) == control && (c->focusPolicy() & Qt::TabFocus))
                target = c;
        QVERIFY2(target, qPrintable(control));
        target->setFocus();
    }
    QVERIFY(target);
    // The key is sent straight to the target. The events it posted are worked off before the
    // window's state is read.
    QTest::keyClick(target, Qt::Key(key));
    QApplication::processEvents();
    // Visibility has to be asked first. A dialog that has not been closed already has the result
    // 0, which is also the value of Rejected, so an open window would pass for a cancelled one.
    const Outcome got = dialog->isVisible() ? Outcome::Open
        : dialog->result() == QDialog::Accepted ? Outcome::Accepted : Outcome::Rejected;
    QCOMPARE(got, outcome);
    // Each opened window is recorded as its name with the arguments in brackets, for example
    // "AtBea(1,04.03.2024,0)". The bracket added to the name keeps a longer name with the same
    // beginning from matching.
    if (!opened.isEmpty())
        QVERIFY2(!f.fen.opened.isEmpty() && f.fen.opened.last().startsWith(opened + QLatin1Char('(')),
                 qPrintable(f.fen.opened.join(", ")));
}

void TestKeyboard::enterEditsPlannerEntry_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("day list") << QStringLiteral("Abwesenheiten des Tages");
    QTest::newRow("week column") << QStringLiteral("Montag");
}

// The planner is no dialog: Enter on an entry opens it as a double click does.
void TestKeyboard::enterEditsPlannerEntry()
{
    QFETCH(QString, list);
    Fixture f;
    // The day with Meier's entry becomes today before the planner is built, so that its lists show
    // this entry.
    setToday(Tag);
    Planer p;
    p.show();
    auto* l = test::child<MultiColumnList>(p, list);
    // The column belongs to the week view, so the button for it is clicked first. The day list
    // needs no click, and the check below makes sure that either one is in view before it gets the
    // focus.
    if (list == QStringLiteral("Montag"))
        test::child<QAbstractButton>(p, QStringLiteral("BtnWoche"))->click();
    QVERIFY(l->isVisible());
    l->setFocus();
    // Selects the first entry, as Enter works on the selected one.
    l->Selected(0);
    QTest::keyClick(l, Qt::Key_Return);
    // Takes the day set above back. It comes before the comparison because a failing QCOMPARE
    // leaves the function at once and later tests would keep the wrong day.
    setToday(QDate());
    // Compares the whole list, so a second window opened by the same key would fail as well.
    QCOMPARE(f.fen.opened, QStringList{QStringLiteral("AtBea(%1,04.03.2024,0)").arg(f.meier)});
}

// A tool bar's buttons and fields, also one added after the others were made, in the bar's order.
void TestKeyboard::toolBarInBarOrder()
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    // Made before the bar but laid out below it. Qt's Tab order follows the order in which widgets
    // are made, so this field would come ahead of the bar's buttons if that order were left alone.
    auto* after = new QLineEdit(&w);
    after->setAccessibleName(QStringLiteral("danach"));
    auto* bar = new QToolBar(&w);
    layout->addWidget(bar);
    layout->addWidget(after);
    bar->addAction(QStringLiteral("Erste"));
    // Has no parent yet; the tool bar takes it over in addWidget(). The field sits one level
    // deeper, inside this container, so the order must also cover fields that are not direct
    // children of the bar.
    auto* box = new QWidget;
    auto* inBox = new QHBoxLayout(box);
    auto* page = new QLineEdit(box);
    page->setAccessibleName(QStringLiteral("Seite"));
    inBox->addWidget(page);
    bar->addWidget(box);
    QAction* last = bar->addAction(QStringLiteral("Letzte"));
    // The action is made last but stands before "Letzte". By age the order would be Erste, Seite,
    // Letzte, Zweite; in the bar it is Erste, Seite, Zweite, Letzte. Only the second is accepted
    // below.
    bar->insertAction(last, new QAction(QStringLiteral("Zweite"), bar));
    // Called once the bar is complete, so that the inserted button is among those put in order.
    tabToToolButtons(bar);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // tabChain() begins at the focus widget, so the focus goes to the first button to make the
    // names start with "Erste".
    bar->widgetForAction(bar->actions().first())->setFocus();
    bool closed = false;
    QStringList names;
    for (QWidget* c : tabChain(&w, &closed))
        names << nameOf(c);
    QCOMPARE(names, (QStringList{"Erste", "Seite", "Zweite", "Letzte", "danach"}));
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
