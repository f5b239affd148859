#pragma once
// The spreadsheet writer: a table as one worksheet of an XLSX file, the field names as the
// first row, numbers as numbers, everything else as text.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kavendro::output {

// Writes (replaces) `file`; false with a German `error` naming the file when it failed.
bool writeSpreadsheet(const QString& file, const QStringList& header, const QList<QVariantList>& rows,
                      QString* error = nullptr, const QString& sheetName = QStringLiteral("Tabelle1"));

} // namespace kavendro::output
