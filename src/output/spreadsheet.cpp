/*
 * Streams a header row and a table of variants through libxlsxwriter into a workbook with one
 * sheet. Each cell write runs only while the last library code is LXW_NO_ERROR, so the first error
 * ends both loops and is reported after the workbook is closed. The finished file reaches its
 * target only through the PartFile's commit, which comes last.
 */
#include "output/spreadsheet.h"
#include "domain/filewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <xlsxwriter.h>

namespace kavendro::output {

QString spreadsheetError(int code)
{
    // Codes with the same remedy for the user share a text; any code not listed keeps its number
    // in the message, and LXW_NO_ERROR gives the empty text.
    switch (code) {
    case LXW_NO_ERROR: return {};
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("Es ist nicht genug Arbeitsspeicher frei.");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("Die Datei lässt sich nicht anlegen; meist fehlt das Schreibrecht für den Ordner, "
                              "oder die Datei ist in einem anderen Programm geöffnet.");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("Im Ordner für temporäre Dateien lässt sich keine Arbeitsdatei anlegen.");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return QStringLiteral("Beim Schreiben der Datei ist ein Fehler aufgetreten; vielleicht ist der "
                              "Datenträger voll.");
    default: return QStringLiteral("Die Arbeitsmappe ließ sich nicht zusammenstellen (Fehler %1).").arg(code);
    }
}

bool writeSpreadsheet(const QString& file, const QStringList& header, const QList<QVariantList>& rows,
                      QString* error, const QString& sheetName)
{
    // Without a code the message is only the sentence naming the file; with one, the reason
    // follows on a second line.
    const auto fail = [&](int code = LXW_NO_ERROR) {
        if (error) {
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(file));
            if (code != LXW_NO_ERROR)
                *error += QLatin1Char('\n') + spreadsheetError(code);
        }
        return false;
    };
    // Written beside the target first, so a failed export leaves an existing file as it was.
    PartFile part(file);
    const QByteArray tempName = QFile::encodeName(part.path());
    lxw_workbook_options options{};
    // In this mode the library flushes a row once a later one begins, so cells must be written row
    // by row from the top, as the loops below do.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = nullptr;
    lxw_workbook* wb = workbook_new_opt(tempName.constData(), &options);
    if (!wb)
        return fail(LXW_ERROR_CREATING_XLSX_FILE);
    lxw_format* percent = workbook_add_format(wb);
    format_set_num_format(percent, "0%");
    const QByteArray sheet = sheetName.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.constData());
    lxw_error rc = LXW_NO_ERROR;
    for (int c = 0; c < header.size() && rc == LXW_NO_ERROR; ++c)
        rc = worksheet_write_string(ws, 0, lxw_col_t(c), header[c].toUtf8().constData(), nullptr);
    for (int r = 0; r < rows.size() && rc == LXW_NO_ERROR; ++r) {
        const QVariantList& row = rows[r];
        for (int c = 0; c < row.size() && rc == LXW_NO_ERROR; ++c) {
            const QVariant& v = row[c];
            // Sheet row 0 belongs to the header, so rows[0] lands in sheet row 1.
            const auto xlsxRow = lxw_row_t(r + 1);
            const auto xlsxColumn = lxw_col_t(c);
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Double:
                rc = worksheet_write_number(ws, xlsxRow, xlsxColumn, v.toDouble(), nullptr);
                break;
            default: {
                // Share has no constant for a case label, so its type is compared here; 0.25 is
                // stored as 0.25 and shown as 25%.
                if (v.metaType() == QMetaType::fromType<Share>()) {
                    rc = worksheet_write_number(ws, xlsxRow, xlsxColumn, v.value<Share>().value, percent);
                    break;
                }
                const QString s = v.toString();
                // Null values and empty texts leave their cell unwritten.
                if (!s.isEmpty())
                    rc = worksheet_write_string(ws, xlsxRow, xlsxColumn, s.toUtf8().constData(), nullptr);
            }
            }
        }
    }
    // Runs even after a failed cell, because closing also frees the workbook.
    const lxw_error closed = workbook_close(wb);
    if (rc != LXW_NO_ERROR || closed != LXW_NO_ERROR)
        return fail(closed != LXW_NO_ERROR ? closed : rc);
    const QString why = part.commit(zipComplete);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

} // namespace kavendro::output
