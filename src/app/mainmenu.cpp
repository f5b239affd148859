/*
 * Builds the main menu from a table. menuTable() describes titles and items as plain data with a
 * closure for each action, and addItems() turns them into Qt menus and actions. The closures ask
 * the context for the planner at the moment of the click, so they follow whatever planner exists
 * then; without one they show a note or fall back to neutral values. Other windows are opened
 * through fenster(), and the planner's views are read again after edits that change what they
 * show.
 */
#include "app/mainmenu.h"
#include "domain/clock.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/basis/sharedprocs.h"
#include "forms/planer/planerhooks.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

namespace kavendro {

namespace {

// One row of the menu table. An empty text is a separator. `key` is the shortcut, `shown`
// the text beside the item (the key's own name when empty).
struct Item {
    // The order of the fields matters, since the table fills them by position. The defaults let a
    // row stop early: a separator gives only the text, an ordinary item ends after `run`, and a
    // submenu leaves `run` empty and fills `sub`.
    QString text;
    QKeySequence key = {};
    QString shown = {};
    std::function<void()> run = {};
    bool bold = false;
    QList<Item> sub = {};
};

// One entry of the menu bar with the rows below it. The title's text carries its hot key as the
// letter after "&".
struct Title {
    QString text;
    QList<Item> items;
    QKeySequence key = {};   // for a title without a hot key that still opens with a key
};

// Recognised in addItems() by its empty text alone, so no real item may have one.
const Item separator{QString()};

// The standard editing actions on the text field that has the focus.
enum class Edit { Undo, Redo, Cut, Copy, Paste, Delete };

// Applies the action to whichever field has the focus when the item is triggered. Line edits and
// the two kinds of text edit share no base class with these methods, so each type is tried in
// turn. With another widget in focus, or none, the casts give null and nothing happens.
void editFocused(Edit what)
{
    QWidget* w = QApplication::focusWidget();
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        switch (what) {
        case Edit::Undo: le->undo(); break;
        case Edit::Redo: le->redo(); break;
        case Edit::Cut: le->cut(); break;
        case Edit::Copy: le->copy(); break;
        case Edit::Paste: le->paste(); break;
        case Edit::Delete: le->del(); break;
        }
        return;
    }
    // A generic lambda, because QTextEdit and QPlainTextEdit have the same methods but are
    // unrelated types. Delete differs from the line edit: there del() without a selection removes
    // the character after the cursor, here only selected text goes. textCursor() returns a copy,
    // yet the removal works on the field's document.
    auto apply = [what](auto* te) {
        switch (what) {
        case Edit::Undo: te->undo(); break;
        case Edit::Redo: te->redo(); break;
        case Edit::Cut: te->cut(); break;
        case Edit::Copy: te->copy(); break;
        case Edit::Paste: te->paste(); break;
        case Edit::Delete: te->textCursor().removeSelectedText(); break;
        }
    };
    if (auto* te = qobject_cast<QTextEdit*>(w))
        apply(te);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        apply(pe);
}

// Builds the whole table anew on each call and opens nothing itself. The helpers at the top return
// closures or values for the rows. The closures capture the context by copy, since they live on in
// the menu's actions after `c` is gone; the parent inside it is a bare pointer and must outlive
// the menu.
QList<Title> menuTable(const MenuContext& c)
{
    QWidget* p = c.parent;
    // Runs f on the planner; without one the item answers with the note.
    auto onPlaner = [c](std::function<void(PlanerHooks&)> f) {
        // The lookup stands inside the returned closure and not in onPlaner itself. The menu can
        // therefore be built before there is a planner, and a planner pointer is never kept from
        // one click to the next.
        return [c, f] {
            if (PlanerHooks* pl = c.planer ? c.planer() : nullptr)
                f(*pl);
            else
                dialoge().hinweis(c.parent, QStringLiteral("Die Funktion \"Planer\" steht in dieser Version "
                                                           "noch nicht zur Verfügung."));
        };
    };
    // 0 means no planner. The menu hands this 0 on to the windows as the employee key, so they
    // have to cope with it.
    auto selected = [c] {
        PlanerHooks* pl = c.planer ? c.planer() : nullptr;
        return pl ? pl->hAktLfdNr() : 0;
    };
    // Used for the employee table under "Tabellen", which starts on the positioned employee and
    // not on the selected one that `selected` gives.
    auto positioned = [c] {
        PlanerHooks* pl = c.planer ? c.planer() : nullptr;
        return pl ? pl->positionedLfdNr() : 0;
    };
    auto datum = [c] {
        PlanerHooks* pl = c.planer ? c.planer() : nullptr;
        return pl ? pl->hAktDatum() : today();
    };
    // After the lists whose names the planner's views show (reasons and departments carried over
    // to the days and employees, holidays) and the group assignments (which the group filter
    // asks): the views read again.
    auto refresh = [c] {
        // Runs after the modal window has returned, so the views read what was saved there. It
        // does so after a cancel too, as the window's result is not checked, and does nothing
        // without a planner.
        if (PlanerHooks* pl = c.planer ? c.planer() : nullptr)
            pl->AktualisiereTag();
    };
    // The plans of the selected employee; through the planner, which shows what they changed.
    auto plan = [c, p](bool year) {
        // plan(false) and plan(true) run while the table is built and only fix the kind of plan;
        // the planner and its employee are looked up at the click.
        return [c, p, year] {
            PlanerHooks* pl = c.planer ? c.planer() : nullptr;
            if (pl && year)
                pl->openYearPlan(pl->hAktLfdNr());
            else if (pl)
                pl->openMonthPlan(pl->hAktLfdNr());
            else if (year)
                fenster().KalJahr(p, 0, today());
            else
                fenster().KalMonat(p, 0, today());
        };
    };
    // Column 1 is the employee and 2 the "Kürzel"; direction 0 is ascending and 1 descending. The
    // entry "...nach Kürzel absteigend" is sort(2, 1) and ends in FktSortTree(2, 1).
    auto sort = [onPlaner](int column, int direction) {
        return onPlaner([column, direction](PlanerHooks& pl) { pl.FktSortTree(column, direction); });
    };
    auto edit = [](Edit what) { return [what] { editFocused(what); }; };

    // Numbers in the rows are modes and views. In FktMitBea 1 is new, 2 edit, 3 delete, and 4 is
    // passed by the items under "Tabellen", as it is to the other editors there; showView takes 1
    // for day, 2 for week and 3 for month. A key may appear only once among the items, because Qt
    // runs neither action when two enabled ones in the same window share a shortcut.
    return {
        {QStringLiteral("&Datei"),
         {{QStringLiteral("&Drucken..."), {}, {}, [p] { fenster().Druck(p); }},
          {QStringLiteral("&Excel-Kalender..."), {}, {}, [p] { fenster().ExcelKalender(p); }},
          {QStringLiteral("E&xportieren"), {}, {}, {}, false,
           {{QStringLiteral("&Kalender-Datei (iCalendar)..."), {}, {}, [p, selected] { fenster().AbwExport(p, true, selected()); }},
            {QStringLiteral("&Abwesenheitsliste (CSV)..."), {}, {}, [p, selected] { fenster().AbwExport(p, false, selected()); }}}},
          separator,
          {QStringLiteral("&Benutzer-Informationen..."), {}, {},
           [c] {
               // The window runs first, whether or not there is an end function. Only when it was
               // not accepted does the program end; accepting it lets the work go on.
               if (!fenster().UserBea(c.parent) && c.end)
                   c.end();
           }},
          separator,
          {QStringLiteral("Alle Daten löschen..."), {}, {}, [c] { if (c.delData) c.delData(); }},
          {QStringLiteral("Reorganisieren..."), {}, {}, [c] { if (c.reorgan) c.reorgan(); }},
          {QStringLiteral("&Online-News..."), {}, {}, [p] { fenster().OnlineNews(p); }},
          separator,
          {QStringLiteral("&Beenden"), QKeySequence(Qt::ALT | Qt::Key_F4), QStringLiteral("ALT+F4"),
           [c] { if (c.end) c.end(); }}}},
        {QStringLiteral("&Bearbeiten"),
         {{QStringLiteral("&Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z), QStringLiteral("Strg+Z"), edit(Edit::Undo)},
          {QStringLiteral("&Wiederholen"), {}, {}, edit(Edit::Redo)},
          separator,
          {QStringLiteral("&Auschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X), QStringLiteral("Strg+X"), edit(Edit::Cut)},
          {QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C), QStringLiteral("Strg+C"), edit(Edit::Copy)},
          {QStringLiteral("E&infügen"), QKeySequence(Qt::CTRL | Qt::Key_V), QStringLiteral("Strg+V"), edit(Edit::Paste)},
          {QStringLiteral("L&öschen"), {}, {}, edit(Edit::Delete)}}},
        {QStringLiteral("&Ansicht"),
         {{QStringLiteral("&Tagesansicht"), {}, {}, onPlaner([](PlanerHooks& pl) { pl.showView(1); })},
          {QStringLiteral("&Wochenansicht"), {}, {}, onPlaner([](PlanerHooks& pl) { pl.showView(2); })},
          {QStringLiteral("&Monatsansicht"), {}, {}, onPlaner([](PlanerHooks& pl) { pl.showView(3); })},
          separator,
          {QStringLiteral("&Vorschau der nächsten Tagen..."), {}, {}, [p] { fenster().Vorschau(p); }},
          separator,
          {QStringLiteral("&Mitarbeiter filtrieren..."), {}, {}, onPlaner([](PlanerHooks& pl) { pl.FktMitFilter(); })},
          {QStringLiteral("&Mitarbeiter den Gruppen zuordnen..."), {}, {}, [p, refresh] { fenster().Grp2Mit(p, QString()); refresh(); }}}},
        {QStringLiteral("Ab&wesenheit"),
         {{QStringLiteral("&Neu..."), QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Strg+N"),
           onPlaner([](PlanerHooks& pl) { pl.FktAtNeu(); })},
          {QStringLiteral("&Sammeleintrag..."), {}, {}, onPlaner([](PlanerHooks& pl) { pl.openBulkEntry(); })},
          separator,
          {QStringLiteral("B&earbeiten..."), QKeySequence(Qt::CTRL | Qt::Key_E), QStringLiteral("Strg+E"),
           onPlaner([](PlanerHooks& pl) { pl.BtnAtBeaClick(); })},
          {QStringLiteral("&Löschen"), {}, {}, onPlaner([](PlanerHooks& pl) { pl.BtnDeleteClick(); })}}},
        {QStringLiteral("&Mitarbeiter"),
         {// Ctrl+E belongs to the absence menu's "Bearbeiten..."; a new employee takes Ctrl+Shift+E.
          {QStringLiteral("N&eu..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), QStringLiteral("Strg+Umschalt+E"),
           [c] { FktMitBea(c.parent, 0, 1, true, c.planer ? c.planer() : nullptr); }},
          {QStringLiteral("Be&arbeiten...  "), QKeySequence(Qt::CTRL | Qt::Key_A), QStringLiteral("Strg+A"),
           [c, selected] { FktMitBea(c.parent, selected(), 2, true, c.planer ? c.planer() : nullptr); }},
          {QStringLiteral("Lö&schen..."), {}, {}, [c, selected] { FktMitBea(c.parent, selected(), 3, true, c.planer ? c.planer() : nullptr); }},
          {QStringLiteral("&Gruppenzuordnung des Mitarbeiters"), {}, {}, [p, selected, refresh] { fenster().Mit2Grp(p, selected()); refresh(); }},
          separator,
          {QStringLiteral("Sor&tieren..."), {}, {}, {}, true,
           {{QStringLiteral("...nach Mitarbeiter aufsteigend  "), {}, {}, sort(1, 0)},
            {QStringLiteral("...nach Mitarbeiter absteigend  "), {}, {}, sort(1, 1)},
            {QStringLiteral("...nach Kürzel aufsteigend  "), {}, {}, sort(2, 0)},
            {QStringLiteral("...nach Kürzel absteigend  "), {}, {}, sort(2, 1)}}},
          {QStringLiteral("&Suchen..."), QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Strg+S"),
           onPlaner([](PlanerHooks& pl) { pl.FktMitSuch(); })},
          separator,
          {QStringLiteral("&Monatsplan des Mitarbeiters"), {}, {}, plan(false)},
          {QStringLiteral("&Jahresplan des Mitarbeiters"), {}, {}, plan(true)},
          {QStringLiteral("&Summenplan des Mitarbeiters"), {}, {}, [p, selected, datum] { fenster().KalSum(p, selected(), datum()); }}}},
        {QStringLiteral("&Tabellen"),
         {{QStringLiteral("Abwesenheitsgründe..."), {}, {}, [p, refresh] { fenster().GrundBea(p, 0, 4); refresh(); }},
          {QStringLiteral("Abteilungen..."), {}, {}, [p, refresh] { fenster().AbtBea(p, 0, 4); refresh(); }},
          {QStringLiteral("Gruppen..."), {}, {}, [p] { fenster().GrpBea(p, 0, 4); }},
          {QStringLiteral("Mitarbeiter..."), {}, {}, [c, positioned] { FktMitBea(c.parent, positioned(), 4, true, c.planer ? c.planer() : nullptr); }},
          {QStringLiteral("Feiertage..."), {}, {}, [p, refresh] { fenster().FeierBea(p, QDate(), 4); refresh(); }}}},
        // "Hilfe" shows no hot key; Alt+H opens it all the same.
        {QStringLiteral("Hilfe"),
         {{QStringLiteral("&Hilfe..."), QKeySequence(Qt::Key_F1), QStringLiteral("F1"), [p] { HelpInhalt(p); }},
          {QStringLiteral("&Suchen..."), {}, {}, [p] { HelpSuchen(p); }},
          {QStringLiteral("&Tips zum Programm..."), {}, {}, [p] { fenster().Tipps(p); }},
          separator,
          {QStringLiteral("&Über den Autor..."), {}, {}, [p] { fenster().Autor(p); }}},
         QKeySequence(Qt::ALT | Qt::Key_H)},
    };
}

// Fills `menu` in table order and calls itself for submenus, so nesting may go to any depth. The
// tests run from special to ordinary: separator, submenu, action.
void addItems(QMenu* menu, const QList<Item>& items)
{
    for (const Item& it : items) {
        if (it.text.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        // A row with `sub` becomes a menu of its own; its `run`, `key` and `shown` are ignored.
        if (!it.sub.isEmpty()) {
            QMenu* sub = menu->addMenu(it.text);
            if (it.bold) {
                // font() returns a copy, so the changed font has to be set back on the action to
                // take effect.
                QFont f = sub->menuAction()->font();
                f.setBold(true);
                sub->menuAction()->setFont(f);
            }
            addItems(sub, it.sub);
            continue;
        }
        // A text after a tab is what the menu shows beside the item instead of the key's name.
        QAction* a = menu->addAction(it.shown.isEmpty() ? it.text : it.text + QLatin1Char('\t') + it.shown);
        // The shortcut is set apart from the text: "Strg+N" after the tab is only what the user
        // reads, Ctrl+N is what triggers the action. If one is changed in the table, the other
        // must follow.
        if (!it.key.isEmpty()) {
            a->setShortcut(it.key);
        }
        // connect stores its own copy of `run`, so the table may vanish afterwards. With `menu` as
        // context the connection ends together with the menu. An ordinary row must have a `run`,
        // as calling an empty std::function throws.
        QObject::connect(a, &QAction::triggered, menu, it.run);
    }
}

} // namespace

void buildMainMenu(QMenuBar* bar, const MenuContext& ctx)
{
    // The old titles go first, otherwise a second call would append the same menus again.
    bar->clear();
    // The table is a temporary that the loop keeps alive until its last pass; the actions do not
    // refer to it later.
    for (const Title& t : menuTable(ctx)) {
        QMenu* m = bar->addMenu(t.text);
        addItems(m, t.items);
        if (!t.key.isEmpty()) {
            // Created on the window and not on the bar, so the key works wherever the focus is
            // within that window.
            auto* open = new QShortcut(t.key, bar->window());
            const auto popup = [bar, m] {
                // Checked when the key is pressed, so the shortcut does not open a menu from a
                // hidden bar. setActiveAction() drops the menu down as a click on its title would.
                if (bar->isVisible())
                    bar->setActiveAction(m->menuAction());
            };
            // When several shortcuts match a key, Qt sends activatedAmbiguously instead of
            // activated, so the same closure is connected to both signals.
            QObject::connect(open, &QShortcut::activated, bar, popup);
            // A window's own hot key on the same letter ("Heute" in the planner) takes turns with it.
            QObject::connect(open, &QShortcut::activatedAmbiguously, bar, popup);
        }
    }
}

} // namespace kavendro
