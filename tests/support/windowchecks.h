#pragma once
// Checks that several window tests share: the resizer grip as the user reaches it.
#include <QSize>
#include <QString>

class QWidget;

namespace kavendro::test {

// Shows `window` at its opening size, finds what lies under its bottom-right corner (the grip
// must be on top there, not a container of the window) and drags it by (dx, dy) with the
// mouse. Returns the window's size after the drag; an invalid size with `why` when the grip
// could not be reached.
QSize dragGrip(QWidget* window, int dx, int dy, QString* why);

} // namespace kavendro::test
