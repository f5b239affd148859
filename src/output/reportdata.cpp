#include "output/reportdata.h"

namespace kavendro::output {

QVariant ReportData::value(int row, const QString& field) const
{
    const int c = fields.indexOf(field);
    if (c < 0 || row < 0 || row >= rows.size() || c >= rows[row].size())
        return {};
    return rows[row][c];
}

} // namespace kavendro::output
