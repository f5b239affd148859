#include "store/planerqueries.h"
#include "store/engine.h"
#include "store/rows.h"

namespace kavendro::store {

using namespace detail;

QList<MitarbRow> employeesBornOn(Database& db, int month, int day)
{
    const QString sql = "SELECT " + mitarbColumns() + " FROM Mitarb WHERE geloescht = 0 AND "
        + engineSql(db.engine() == Engine::SQLite).monthDay("GebDatum") + " = ? ORDER BY LfdNr";
    const QString key = QString("%1-%2").arg(month, 2, 10, QChar('0')).arg(day, 2, 10, QChar('0'));
    QList<MitarbRow> out;
    db.forEach(sql, {key}, [&](const QSqlQuery& q) { out.append(readMitarb(q)); });
    return out;
}

QList<MitarbRow> employeesWithNumbers(Database& db, const QList<int>& lfdnrs)
{
    QList<MitarbRow> out;
    // Bound numbers in chunks, so that no engine limit on parameters is reached.
    constexpr int chunk = 500;
    for (qsizetype start = 0; start < lfdnrs.size(); start += chunk) {
        const qsizetype n = std::min<qsizetype>(chunk, lfdnrs.size() - start);
        QStringList marks;
        QVariantList binds;
        for (qsizetype i = 0; i < n; ++i) {
            marks << "?";
            binds << lfdnrs.at(start + i);
        }
        const QString sql = "SELECT " + mitarbColumns() + " FROM Mitarb WHERE geloescht = 0 AND LfdNr IN ("
            + marks.join(',') + ") ORDER BY LfdNr";
        db.forEach(sql, binds, [&](const QSqlQuery& q) { out.append(readMitarb(q)); });
    }
    return out;
}

} // namespace kavendro::store
