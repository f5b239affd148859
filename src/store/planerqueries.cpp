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

QList<MitarbRow> planStaff(Database& db, QStringList* nachnameKeys)
{
    static const QString columns = "SELECT LfdNr, Nachname, Vorname, Anrede, Tel, Abteilung, Kuerzel, deAktiv";
    static const QString from = " FROM Mitarb WHERE geloescht = 0 ORDER BY nachname_key, id";
    static const QString plain = columns + from, keyed = columns + ", nachname_key" + from;
    QList<MitarbRow> out;
    if (nachnameKeys)
        nachnameKeys->clear();
    db.forEach(nachnameKeys ? keyed : plain, {}, [&](const QSqlQuery& q) {
        MitarbRow m;
        m.LfdNr = q.value(0).toInt();
        m.Nachname = q.value(1).toString();
        m.Vorname = q.value(2).toString();
        m.Anrede = q.value(3).toString();
        m.Tel = q.value(4).toString();
        m.Abteilung = q.value(5).toString();
        m.Kuerzel = q.value(6).toString();
        m.deAktiv = q.value(7).toInt() != 0;
        out.append(std::move(m));
        if (nachnameKeys)
            nachnameKeys->append(q.value(8).toString());
    });
    return out;
}

QList<KalenderRow> planDaysBetween(Database& db, const QDate& from, const QDate& to)
{
    static const QString sql =
        "SELECT LfdNr, Datum, Grund, Genehmigt, Info, VertrLfdNr FROM Kalender "
        "WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum, LfdNr";
    QList<KalenderRow> out;
    db.forEach(sql, {dateValue(from), dateValue(to)}, [&](const QSqlQuery& q) {
        KalenderRow k;
        k.LfdNr = q.value(0).toInt();
        k.Datum = dateFrom(q.value(1));
        k.Grund = q.value(2).toString();
        k.Genehmigt = q.value(3).toInt() != 0;
        k.Info = q.value(4).toString();
        k.VertrLfdNr = q.value(5).toInt();
        out.append(std::move(k));
    });
    return out;
}

QList<AbsentOn> absentNumbersBetween(Database& db, const QDate& from, const QDate& to)
{
    // One row per day: the day's numbers come as one text, read here digit by digit.
    const QString sql = "SELECT Datum, " + engineSql(db.engine() == Engine::SQLite).numberList("LfdNr")
        + " FROM Kalender WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? GROUP BY Datum ORDER BY Datum";
    QList<AbsentOn> out;
    db.forEach(sql, {dateValue(from), dateValue(to)}, [&](const QSqlQuery& q) {
        AbsentOn day;
        day.Datum = dateFrom(q.value(0));
        const QString list = q.value(1).toString();
        day.LfdNr.reserve(list.size() / 4 + 1);
        int n = 0;
        bool inNumber = false, negative = false;
        for (const QChar c : list) {
            const char16_t u = c.unicode();
            if (u >= '0' && u <= '9') {
                n = n * 10 + int(u - '0');
                inNumber = true;
            } else if (u == '-') {
                negative = true;
            } else if (u == ',') {
                if (inNumber)
                    day.LfdNr.append(negative ? -n : n);
                n = 0;
                inNumber = negative = false;
            }
        }
        if (inNumber)
            day.LfdNr.append(negative ? -n : n);
        out.append(std::move(day));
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
