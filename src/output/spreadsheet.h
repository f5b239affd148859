#pragma once
// The spreadsheet writer: a table as one worksheet of an XLSX file, the field names as the
// first row, numbers as numbers, shares (Share) as numbers in the percent format, everything
// else as text.
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kavendro::output {

// A share, 0.25 for 25 %; written as a number shown as "25%".
struct Share {
    double value = 0;
};

// The German reason for a spreadsheet library error code (never the library's English text).
QString spreadsheetError(int code);

// Writes (replaces) `file`; false with a German `error` naming the file when it failed.
bool writeSpreadsheet(const QString& file, const QStringList& header, const QList<QVariantList>& rows,
                      QString* error = nullptr, const QString& sheetName = QStringLiteral("Tabelle1"));

} // namespace kavendro::output

Q_DECLARE_METATYPE(kavendro::output::Share)
