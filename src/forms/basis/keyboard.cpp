/*
 * Gathers the focusable controls of a window's layouts into one list in reading order and chains
 * them pair by pair; collectLayout and collectItem call each other to descend into nested layouts
 * and boxes. A second walk over the same layouts, nameByLabels, names the controls that have no
 * accessible name. Labels with a buddy are handled before that walk, so a buddy's label wins over
 * one that merely stands nearby. tabByColumns only leaves a mark on a grid, which must be there
 * before applyKeyboardOrder reads it.
 */
#include "forms/basis/keyboard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QAccessible>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace kavendro {

namespace {

// Dynamic property set by tabByColumns and read in collectLayout; a grid without it reads as false
// and goes by rows.
const char* const ByColumns = "tabByColumns";

// The mask also accepts StrongFocus and WheelFocus, which contain the TabFocus bit, but not
// ClickFocus. Hidden or disabled controls count too, so they have their place once they are shown
// or enabled.
bool focusable(const QWidget* w) { return w && !w->isWindow() && (w->focusPolicy() & Qt::TabFocus); }

bool unnamed(QWidget* w)
{
    if (!w->accessibleName().isEmpty())
        return false;
    // The interface may derive a name of its own, as from a button's text, and that one is left
    // alone.
    const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a && a->text(QAccessible::Name).isEmpty();
}

// A control that screen readers would announce without a name takes its label's text, else its
// tool tip or status-bar text.
void nameControl(QWidget* w, const QLabel* label)
{
    // Since a name once given counts here, the first caller wins and later calls change nothing.
    if (!unnamed(w))
        return;
    // The mnemonic's ampersand would be read aloud: "&Ort " becomes "Ort".
    QString name = label ? QString(label->text()).remove(QLatin1Char('&')).trimmed() : QString();
    if (name.isEmpty())
        name = !w->toolTip().isEmpty() ? w->toolTip() : w->statusTip();
    if (!name.isEmpty())
        w->setAccessibleName(name);
}

const QLabel* labelOf(const QLayoutItem* item)
{
    return item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
}

// The label of a control is the one in front of it in its row, or else the one above it in a
// grid's column.
void nameByLabels(const QLayout* layout)
{
    const auto* form = qobject_cast<const QFormLayout*>(layout);
    const auto* grid = qobject_cast<const QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (const QLayout* sub = item->layout()) {
            // A form's field made of several controls: the label names the first.
            int row = 0;
            // Starting with SpanningRole keeps the test below false outside a form, where `form`
            // is null.
            QFormLayout::ItemRole role = QFormLayout::SpanningRole;
            if (form)
                form->getItemPosition(i, &row, &role);
            if (const QLabel* label = role == QFormLayout::FieldRole ? labelOf(form->itemAt(row, QFormLayout::LabelRole)) : nullptr)
                for (int j = 0; j < sub->count(); ++j)
                    if (QWidget* first = sub->itemAt(j)->widget(); focusable(first)) {
                        nameControl(first, label);
                        break;
                    }
            // After the form's label has named the first control, so that this walk cannot give it
            // another name.
            nameByLabels(sub);
            continue;
        }
        QWidget* w = item->widget();
        if (!w || w->isWindow())
            continue;
        if (focusable(w)) {
            const QLabel* label = nullptr;
            if (form) {
                int row = 0;
                QFormLayout::ItemRole role;
                form->getItemPosition(i, &row, &role);
                if (role == QFormLayout::FieldRole)
                    label = labelOf(form->itemAt(row, QFormLayout::LabelRole));
            } else if (grid) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                // A control at row 2, column 1 looks for a label at (2, 0), then at (1, 1).
                label = column > 0 ? labelOf(grid->itemAtPosition(row, column - 1)) : nullptr;
                if (!label && row > 0)
                    label = labelOf(grid->itemAtPosition(row - 1, column));
            } else if (i > 0) {
                label = labelOf(layout->itemAt(i - 1));
            }
            nameControl(w, label);
        }
        if (const QLayout* own = w->layout())
            nameByLabels(own);
    }
}

void collectLayout(const QLayout* layout, QList<QWidget*>& out);

void collectItem(QLayoutItem* item, QList<QWidget*>& out)
{
    // A form row has no item for the roles it does not use.
    if (!item)
        return;
    if (const QLayout* l = item->layout()) {
        collectLayout(l, out);
        return;
    }
    QWidget* w = item->widget();
    if (!w || w->isWindow())
        return;
    // The container goes before its contents: a checkable group box comes ahead of the controls
    // inside it.
    if (focusable(w))
        out << w;
    // A box or a page: its own controls, in its own layout's order, where it stands.
    if (const QLayout* own = w->layout())
        collectLayout(own, out);
}

void collectLayout(const QLayout* layout, QList<QWidget*>& out)
{
    if (const auto* form = qobject_cast<const QFormLayout*>(layout)) {
        for (int r = 0; r < form->rowCount(); ++r)
            for (auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                collectItem(form->itemAt(r, role), out);
        return;
    }
    if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
        struct Cell { int row, column, index; };
        QList<Cell> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.append({row, column, i});
        }
        const bool byColumns = grid->property(ByColumns).toBool();
        // The grid lists its items as they were added. Cells (0,1), (1,0), (0,0) become (0,0),
        // (0,1), (1,0) by rows, but (0,0), (1,0), (0,1) by columns; items in the same cell keep
        // their order.
        std::stable_sort(cells.begin(), cells.end(), [byColumns](const Cell& a, const Cell& b) {
            if (byColumns)
                return a.column != b.column ? a.column < b.column : a.row < b.row;
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const Cell& c : cells)
            collectItem(grid->itemAt(c.index), out);
        return;
    }
    QList<QLayoutItem*> items;
    for (int i = 0; i < layout->count(); ++i)
        items << layout->itemAt(i);
    // In these directions item 0 stands at the right or the bottom, so the reading order is the
    // reverse.
    if (const auto* box = qobject_cast<const QBoxLayout*>(layout))
        if (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)
            std::reverse(items.begin(), items.end());
    for (QLayoutItem* item : items)
        collectItem(item, out);
}

} // namespace

void applyKeyboardOrder(QWidget* window)
{
    if (!window)
        return;
    if (const QLayout* layout = window->layout()) {
        QList<QWidget*> order;
        collectLayout(layout, order);
        // setTabOrder puts the second control right behind the first, so the pairs must be linked
        // from front to back.
        for (qsizetype i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
    for (auto* e : window->findChildren<QPlainTextEdit*>())
        e->setTabChangesFocus(true);
    for (auto* e : window->findChildren<QTextEdit*>())
        e->setTabChangesFocus(true);
    for (auto* v : window->findChildren<QAbstractItemView*>())
        v->setTabKeyNavigation(false);
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy())
            nameControl(buddy, label);
    if (const QLayout* layout = window->layout())
        nameByLabels(layout);
}

void tabToToolButtons(QToolBar* bar)
{
    // In the bar's order, also for buttons added to it later.
    QWidget* before = nullptr;
    for (QAction* a : bar->actions()) {
        QWidget* w = bar->widgetForAction(a);
        // Tab alone, not a click: clicking a button leaves the focus where it was.
        if (auto* b = qobject_cast<QToolButton*>(w))
            b->setFocusPolicy(Qt::TabFocus);
        if (w && !focusable(w)) {   // a field in a box of its own (the page number)
            const QList<QWidget*> inner = w->findChildren<QWidget*>();
            const auto first = std::find_if(inner.begin(), inner.end(), [](const QWidget* c) { return focusable(c); });
            w = first != inner.end() ? *first : nullptr;
        }
        if (!w)
            continue;
        if (before)
            QWidget::setTabOrder(before, w);
        // Labels and separators never get here, so the chain runs past them to the next control.
        before = w;
    }
}

void tabByColumns(QGridLayout* grid) { grid->setProperty(ByColumns, true); }

} // namespace kavendro
