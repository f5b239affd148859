#pragma once
// Working a window with the keyboard alone. Tab follows the window's layouts, so that the focus
// goes through the controls as they are read: the rows of a grid or form from left to right,
// then down; a box's or page's own controls together, where the box stands. Controls outside
// any layout keep their place in the chain. Tab always leaves a control: multi-line fields and
// grids take it for the next control rather than for a tab character or the next cell (Ctrl+Tab
// still types a tab, the arrow keys move between cells). A control that screen readers would
// announce without a name is named by the label in front of it (or whose buddy it is), else by
// its tool tip or status-bar text.
class QGridLayout;
class QToolBar;
class QWidget;

namespace kavendro {

void applyKeyboardOrder(QWidget* window);
// The buttons of a tool bar, which take no focus of their own, reached by Tab as well.
void tabToToolButtons(QToolBar* bar);
// A grid whose columns belong together (a column of weekdays): Tab goes down each column first.
void tabByColumns(QGridLayout* grid);

} // namespace kavendro
