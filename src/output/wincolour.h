#pragma once
// Colours are stored as Windows RGB integers (red in the lowest byte); these two convert.
#include <QColor>

namespace kavendro::output {

QColor fromWinRgb(int rgb);
int toWinRgb(const QColor& c);

} // namespace kavendro::output
