/*
 * Reads the employees not marked as deleted with one query and turns each result row into a
 * MitarbRow inside the callback.
 */
#include "store/vorschauqueries.h"

#include <QSqlQuery>
#include <QVariant>

namespace kavendro::store {

QList<MitarbRow> vorschauStaff(Database& db)
{
    static const QString sql =
        "SELECT LfdNr, Nachname, Vorname, Tel, Abteilung, deAktiv, GebDatum "
        "FROM Mitarb WHERE geloescht = 0 ORDER BY LfdNr";
    QList<MitarbRow> out;
    db.forEach(sql, {}, [&](const QSqlQuery& q) {
        MitarbRow m;
        // The indexes follow the column order of the SELECT, so both have to change together.
        m.LfdNr = q.value(0).toInt();
        m.Nachname = q.value(1).toString();
        m.Vorname = q.value(2).toString();
        m.Tel = q.value(3).toString();
        m.Abteilung = q.value(4).toString();
        m.deAktiv = q.value(5).toInt() != 0;
        m.GebDatum = dateFrom(q.value(6));
        out.append(std::move(m));
    });
    return out;
}

} // namespace kavendro::store
