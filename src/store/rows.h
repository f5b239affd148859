#pragma once
// Column lists and row readers shared by the table classes and the joined reads. Internal.
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QSqlQuery>

namespace kavendro::store::detail {

// "id, LfdNr, ..." with every column name prefixed (e.g. "m.").
QString mitarbColumns(const QString& prefix = {});
QString kalenderColumns(const QString& prefix = {});
constexpr int MitarbColumnCount = 18;
constexpr int KalenderColumnCount = 11;

MitarbRow readMitarb(const QSqlQuery& q, int first = 0);
KalenderRow readKalender(const QSqlQuery& q, int first = 0);

// Text bounds for a leading-part search: rows with key >= prefix, the first one checked in code.
inline QString trimmedRight(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return s.left(end);
}

// Exact name match as the windows mean it: case ignored, trailing blanks ignored.
inline bool sameName(const QString& a, const QString& b)
{
    return trimmedRight(a).compare(trimmedRight(b), Qt::CaseInsensitive) == 0;
}

} // namespace kavendro::store::detail
