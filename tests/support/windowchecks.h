#pragma once
// Checks that several window tests share: the resizer grip as the user reaches it, lists
// whose columns show whole, and controls that lie over one another or beyond the window.
#include <QSize>
#include <QString>

class QTreeView;
class QWidget;

namespace kavendro::test {

// Shows `window` at its opening size, finds what lies under its bottom-right corner (the grip
// must be on top there, not a container of the window) and drags it by (dx, dy) with the
// mouse. Returns the window's size after the drag; an invalid size with `why` when the grip
// could not be reached.
QSize dragGrip(QWidget* window, int dx, int dy, QString* why);

// What of the shown `list` is cut: a visible column beyond the view's width, a header or an
// entry (in bold, as the lists show them) wider than its column, or sideways scrolling. Empty
// when everything shows whole.
QString cutInList(const QTreeView* list);

// What of the shown `window`'s visible controls (fields, buttons, labels, lists, charts) is out of
// place: two whose areas overlap ("A and B overlap"), one that reaches beyond the window's edge or
// a label too narrow for its one line of text ("A is cut off"); empty when each has a place of its own inside the window. Parts of one
// control (a combo box's field, a list's scroll bar) are not compared with it.
QString misplacedControls(const QWidget* window);

} // namespace kavendro::test
