#include "store/planerqueries.h"
#include "store/engine.h"
#include "store/rows.h"

namespace kavendro::store {

using namespace detail;

QList<AbsenceRow> planAbsencesBetween(Database& db, const QDate& from, const QDate& to)
{
    static const QString sql =
        "SELECT k.LfdNr, k.Datum, k.Grund, k.Genehmigt, k.Info, k.VertrLfdNr, "
        "m.id, m.Nachname, m.Vorname, m.Anrede, m.Abteilung, m.Kuerzel, m.deAktiv "
        "FROM Kalender k JOIN Mitarb m ON m.LfdNr = k.LfdNr AND m.geloescht = 0 "
        "WHERE k.geloescht = 0 AND k.Datum >= ? AND k.Datum <= ? "
        "ORDER BY k.Datum, m.abteilung_key, m.nachname_key, k.LfdNr";
    QList<AbsenceRow> out;
    db.forEach(sql, {dateValue(from), dateValue(to)}, [&](const QSqlQuery& q) {
        AbsenceRow r;
        r.day.LfdNr = q.value(0).toInt();
        r.day.Datum = dateFrom(q.value(1));
        r.day.Grund = q.value(2).toString();
        r.day.Genehmigt = q.value(3).toInt() != 0;
        r.day.Info = q.value(4).toString();
        r.day.VertrLfdNr = q.value(5).toInt();
        r.employee.id = q.value(6).toLongLong();
        r.employee.LfdNr = r.day.LfdNr;
        r.employee.Nachname = q.value(7).toString();
        r.employee.Vorname = q.value(8).toString();
        r.employee.Anrede = q.value(9).toString();
        r.employee.Abteilung = q.value(10).toString();
        r.employee.Kuerzel = q.value(11).toString();
        r.employee.deAktiv = q.value(12).toInt() != 0;
        out.append(std::move(r));
    });
    return out;
}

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
