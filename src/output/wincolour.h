#pragma once
// Colours are stored as Windows RGB integers (red in the lowest byte); these two convert, and one
// puts a colour into words.
#include <QColor>
#include <QString>

namespace kavendro::output {

QColor fromWinRgb(int rgb);
int toWinRgb(const QColor& c);
// What a screen reader says for a colour swatch: "Rot 255, Grün 0, Blau 0".
QString colourText(int rgb);

} // namespace kavendro::output
