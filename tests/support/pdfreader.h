#pragma once
// Reads back a PDF file written by the program through poppler's pdfinfo and pdftotext.
#include <QString>

namespace kavendro::test {

// The number of pages; 0 when the file cannot be read as a PDF.
int pdfPages(const QString& pdf);
// The text of every page as laid out (pdftotext -layout); empty when it cannot be read.
QString pdfText(const QString& pdf);

} // namespace kavendro::test
