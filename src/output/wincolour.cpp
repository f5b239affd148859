/*
 * Converts by shifts and masks: 0x0000FF is pure red, 0xFF0000 pure blue, and bits above the
 * lowest 24 are ignored.
 */
#include "output/wincolour.h"

namespace kavendro::output {

QColor fromWinRgb(int rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

int toWinRgb(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QString colourText(int rgb)
{
    return QStringLiteral("Rot %1, Grün %2, Blau %3").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF);
}

} // namespace kavendro::output
