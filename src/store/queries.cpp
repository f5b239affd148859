#include "store/queries.h"
#include "store/rows.h"

#include <QHash>

namespace kavendro::store {

using namespace detail;

QList<AbsenceRow> absencesBetween(Database& db, const QDate& from, const QDate& to)
{
    static const QString sql =
        "SELECT " + kalenderColumns("k.") + ", " + mitarbColumns("m.") +
        ", v.Nachname, v.Vorname, v.Kuerzel FROM Kalender k "
        "LEFT JOIN Mitarb m ON m.LfdNr = k.LfdNr AND m.geloescht = 0 "
        "LEFT JOIN Mitarb v ON v.LfdNr = k.VertrLfdNr AND v.geloescht = 0 "
        "WHERE k.geloescht = 0 AND k.Datum >= ? AND k.Datum <= ? "
        "ORDER BY k.Datum, COALESCE(m.abteilung_key, ''), COALESCE(m.nachname_key, ''), k.LfdNr";
    constexpr int substitute = KalenderColumnCount + MitarbColumnCount;
    QList<AbsenceRow> out;
    // An employee is absent on many days of a range: read each one's fields once.
    QHash<int, MitarbRow> employees;
    db.forEach(sql, {dateValue(from), dateValue(to)}, [&](const QSqlQuery& q) {
        AbsenceRow r;
        r.day = readKalender(q, 0);
        if (!q.isNull(KalenderColumnCount)) {
            auto it = employees.constFind(r.day.LfdNr);
            if (it == employees.constEnd())
                it = employees.insert(r.day.LfdNr, readMitarb(q, KalenderColumnCount));
            r.employee = *it;
        }
        r.VertrNachname = q.value(substitute).toString();
        r.VertrVorname = q.value(substitute + 1).toString();
        r.VertrKuerzel = q.value(substitute + 2).toString();
        out.append(std::move(r));
    });
    return out;
}

} // namespace kavendro::store
