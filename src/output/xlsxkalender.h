#pragma once
// Writes the six-month calendar sheet as a spreadsheet workbook (XLSX): the cells with their fills
// from the standard palette, hidden comments on the absences, merged month headings, frozen
// names and headings, a filter on the name columns, thin frames, and the page set up landscape
// with the names and headings on every page and a page per month.
#include <QString>

namespace kavendro { class ExcelSheet; }

namespace kavendro::output {

// The standard 56-colour palette of the spreadsheet program: index 1..56 to 0xRRGGBB.
unsigned paletteRgb(int colorIndex);

// Writes `sheet` to `path`, replacing an existing file only once the new one is complete.
// Returns the empty text on success, else a German message naming the file.
QString writeXlsxKalender(const ExcelSheet& sheet, const QString& path);

} // namespace kavendro::output
