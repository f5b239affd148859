/*
 * Reads a report cell from the cell function if one is set, else from the stored rows; positions
 * outside the table give an empty result.
 */
#include "output/reportdata.h"

namespace kavendro::output {

QVariant ReportData::value(int row, int column) const
{
    if (cell)
        return column < 0 || column >= fields.size() || row < 0 || row >= cellRows ? QVariant() : QVariant(cell(row, column));
    // Stored rows may differ in length, so the column is checked against its own row.
    if (column < 0 || row < 0 || row >= rows.size() || column >= rows[row].size())
        return {};
    return rows[row][column];
}

QString ReportData::text(int row, int column) const
{
    if (cell)
        return column < 0 || column >= fields.size() || row < 0 || row >= cellRows ? QString() : cell(row, column);
    return value(row, column).toString();
}

} // namespace kavendro::output
