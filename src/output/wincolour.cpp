#include "output/wincolour.h"

namespace kavendro::output {

QColor fromWinRgb(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

int toWinRgb(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

} // namespace kavendro::output
