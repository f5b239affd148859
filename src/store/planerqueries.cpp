/*
 * Answers the planner's questions about absences and employees. Absences are read from Kalender,
 * by scan where the result may be large, while birthdays, employee lists and numbers are answered
 * from the staff snapshot that db.staff() hands out. Date spans include both ends. Nothing is kept
 * here between calls except fixed SQL texts.
 */
#include "store/planerqueries.h"
#include "store/engine.h"
#include "store/enginerows.h"
#include "store/rows.h"
#include "store/staff.h"

#include <algorithm>

namespace kavendro::store {

using namespace detail;

QList<AbsenceRow> planAbsencesBetween(Database& db, const QDate& from, const QDate& to)
{
    QList<AbsenceRow> out = absencesBetween(db, from, to);
    // An employee id of 0 marks an absence without an existing employee. Removing such rows leaves
    // the order of the others unchanged.
    out.removeIf([](const AbsenceRow& r) { return r.employee->id == 0; });
    return out;
}

QList<MitarbRow> planStaff(Database& db, QStringList* nachnameKeys)
{
    // Keys and rows are taken from the same snapshot, so entry i of one belongs to entry i of the
    // other.
    const auto staff = db.staff();
    if (nachnameKeys)
        *nachnameKeys = staff->nachnameKeys;
    return staff->rows;
}

QList<KalenderRow> planDaysBetween(Database& db, const QDate& from, const QDate& to,
                                   const std::function<void(const QDate& reached)>& reached)
{
    static const QString sql =
        "SELECT LfdNr, Datum, Grund, Genehmigt, Info, VertrLfdNr, Wert FROM Kalender "
        "WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum, LfdNr";
    QList<KalenderRow> out;
    TextPool texts;
    db.scan(sql, {dateValue(from), dateValue(to)}, [&](const EngineRow& q) {
        // The reference holds only until the next row is appended, so it is used within this call
        // alone.
        KalenderRow& k = out.emplaceBack();
        k.LfdNr = int(q.integer(0));
        k.Datum = q.date(1);
        k.Grund = texts(q.utf8(2));
        k.Genehmigt = q.integer(3) != 0;
        k.Info = texts(q.utf8(4));
        k.VertrLfdNr = int(q.integer(5));
        k.Wert = q.real(6);
        // True at 4096, 8192 and so on; a read of 4000 rows reports nothing. The row is complete
        // by then, and since rows come by date, the reported dates never go back.
        if (reached && (out.size() & 4095) == 0)
            reached(k.Datum);
    });
    return out;
}

void reasonDaysBetween(Database& db, const QDate& from, const QDate& to,
                       const std::function<void(int lfdnr, const QDate& datum, QByteArrayView grund, bool approved)>& row)
{
    static const QString sql = "SELECT LfdNr, Datum, Grund, Genehmigt FROM Kalender "
                               "WHERE geloescht = 0 AND Datum >= ? AND Datum <= ?";
    // The reason is passed on as a view of the engine's own text, which spares a string for each
    // row.
    db.scan(sql, {dateValue(from), dateValue(to)},
            [&](const EngineRow& q) { row(int(q.integer(0)), q.date(1), q.utf8(2), q.integer(3) != 0); });
}

QList<KalenderRow> departmentDaysBetween(Database& db, const QString& abteilungKey, const QDate& from, const QDate& to)
{
    QList<KalenderRow> out;
    // The join drops absences whose employee is missing or marked, and the department is the one
    // now stored with the employee.
    db.forEach("SELECT k.LfdNr, k.Datum FROM Kalender k JOIN Mitarb m ON m.LfdNr = k.LfdNr AND m.geloescht = 0 "
               "WHERE k.geloescht = 0 AND k.Datum >= ? AND k.Datum <= ? AND m.abteilung_key = ? "
               "ORDER BY k.Datum, k.LfdNr",
               {dateValue(from), dateValue(to), abteilungKey}, [&](const QSqlQuery& q) {
                   KalenderRow r;
                   r.LfdNr = q.value(0).toInt();
                   r.Datum = dateFrom(q.value(1));
                   out.append(r);
               });
    return out;
}

QList<AbsentOn> absentNumbersBetween(Database& db, const QDate& from, const QDate& to, const QDate& skipFrom,
                                     const QDate& skipTo)
{
    // One row per day: the day's numbers come as one text, read here digit by digit.
    const EngineSql& engine = engineSql(db.engine() == Engine::SQLite);
    // Yields one row per date, its numbers joined by commas, such as "12,7,31".
    const QString perDay = "SELECT Datum, " + engine.numberList("LfdNr")
        + " FROM Kalender WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? GROUP BY Datum";
    QString sql = perDay + " ORDER BY Datum";
    QVariantList binds{dateValue(from), dateValue(to)};
    // The span is cut out only when it is valid and overlaps from..to; otherwise the plain query
    // reads everything.
    if (skipFrom.isValid() && skipTo.isValid() && skipFrom <= skipTo && skipFrom <= to && skipTo >= from) {
        // The days before and after the skipped span (either part may be empty).
        sql = perDay + " UNION ALL " + perDay + " ORDER BY 1";
        // For days 1 to 31 with 10 to 20 skipped, the parts are 1 to 9 and 21 to 31. If the
        // skipped span starts on day 1, the first part ends before it begins and yields no rows.
        // The parts never overlap, so UNION ALL cannot give a day twice.
        binds = {dateValue(from), dateValue(std::min(to, skipFrom.addDays(-1))),
                 dateValue(std::max(from, skipTo.addDays(1))), dateValue(to)};
    }
    QList<AbsentOn> out;
    db.scan(sql, binds, [&](const EngineRow& q) {
        AbsentOn day;
        day.Datum = q.date(0);
        const QByteArrayView list = q.utf8(1);
        // A rough guess of four characters per number; it sets only the capacity, and the list
        // grows if numbers are shorter.
        day.LfdNr.reserve(list.size() / 4 + 1);
        int n = 0;
        bool inNumber = false, negative = false;
        // For "12,-7" the digits build 1, then 12; the comma stores 12 and resets the state; the
        // minus is remembered and 7 follows.
        for (const char c : list) {
            if (c >= '0' && c <= '9') {
                n = n * 10 + int(c - '0');
                inNumber = true;
            } else if (c == '-') {
                negative = true;
            } else if (c == ',') {
                if (inNumber)
                    day.LfdNr.append(negative ? -n : n);
                n = 0;
                inNumber = negative = false;
            }
        }
        // No comma follows the last number, so it is stored here. An empty text stores nothing.
        if (inNumber)
            day.LfdNr.append(negative ? -n : n);
        out.append(std::move(day));
    });
    return out;
}

QList<MitarbRow> employeesBornOn(Database& db, int month, int day)
{
    return bornOn(*db.staff(), month, day);
}

QList<MitarbRow> employeesWithNumbers(Database& db, const QList<int>& lfdnrs)
{
    const auto staff = db.staff();
    QList<MitarbRow> out;
    // Numbers not in the snapshot give a null pointer and are skipped.
    for (const int nr : lfdnrs)
        if (const MitarbRow* m = staff->find(nr))
            out.append(*m);
    // Sorting first brings repeated numbers together, which std::unique needs because it drops
    // only neighbours: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
    std::sort(out.begin(), out.end(), [](const MitarbRow& a, const MitarbRow& b) { return a.LfdNr < b.LfdNr; });
    out.erase(std::unique(out.begin(), out.end(), [](const MitarbRow& a, const MitarbRow& b) { return a.LfdNr == b.LfdNr; }), out.end());
    return out;
}

} // namespace kavendro::store
