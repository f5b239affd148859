#include "output/spreadsheet.h"
#include "domain/filewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <xlsxwriter.h>

namespace kavendro::output {

bool writeSpreadsheet(const QString& file, const QStringList& header, const QList<QVariantList>& rows,
                      QString* error, const QString& sheetName)
{
    const auto fehler = [&] {
        if (error)
            *error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(file));
        return false;
    };
    // Written beside the target first, so a failed export leaves an existing file as it was.
    PartFile part(file);
    const QByteArray tempName = QFile::encodeName(part.path());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = nullptr;
    lxw_workbook* wb = workbook_new_opt(tempName.constData(), &options);
    if (!wb)
        return fehler();
    const QByteArray sheet = sheetName.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.constData());
    lxw_error rc = LXW_NO_ERROR;
    for (int c = 0; c < header.size() && rc == LXW_NO_ERROR; ++c)
        rc = worksheet_write_string(ws, 0, lxw_col_t(c), header[c].toUtf8().constData(), nullptr);
    for (int r = 0; r < rows.size() && rc == LXW_NO_ERROR; ++r) {
        const QVariantList& row = rows[r];
        for (int c = 0; c < row.size() && rc == LXW_NO_ERROR; ++c) {
            const QVariant& v = row[c];
            const auto zeile = lxw_row_t(r + 1);
            const auto spalte = lxw_col_t(c);
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Double:
                rc = worksheet_write_number(ws, zeile, spalte, v.toDouble(), nullptr);
                break;
            default: {
                const QString s = v.toString();
                if (!s.isEmpty())
                    rc = worksheet_write_string(ws, zeile, spalte, s.toUtf8().constData(), nullptr);
            }
            }
        }
    }
    const lxw_error closed = workbook_close(wb);
    if (rc != LXW_NO_ERROR || closed != LXW_NO_ERROR)
        return fehler();
    const QString why = part.commit(zipComplete);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

} // namespace kavendro::output
