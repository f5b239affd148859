#include "store/queries.h"
#include "store/enginerows.h"
#include "store/rows.h"
#include "store/staff.h"

#include <algorithm>

namespace kavendro::store {

using namespace detail;

namespace {

// The order of rows of one date: department key, last-name key, number; an absence whose
// employee no longer exists has empty keys. Existing employees compare by their rank in the
// snapshot, which is that same order.
struct DepartmentOrder {
    const StaffSnapshot& staff;
    const QList<AbsenceRow>& rows;
    const std::vector<int>& who;     // position of each row's employee in the snapshot, or -1

    bool operator()(int a, int b) const
    {
        const int wa = who[size_t(a)], wb = who[size_t(b)];
        if (wa >= 0 && wb >= 0)
            return staff.departmentRank[size_t(wa)] < staff.departmentRank[size_t(wb)];
        static const QString none;
        const QString& da = wa >= 0 ? staff.abteilungKeys[wa] : none;
        const QString& db = wb >= 0 ? staff.abteilungKeys[wb] : none;
        if (const int c = da.compare(db); c != 0)
            return c < 0;
        const QString& na = wa >= 0 ? staff.nachnameKeys[wa] : none;
        const QString& nb = wb >= 0 ? staff.nachnameKeys[wb] : none;
        if (const int c = na.compare(nb); c != 0)
            return c < 0;
        return rows[a].day.LfdNr < rows[b].day.LfdNr;
    }
};

// Puts rows[order[i]] at place i, moving each row once along the permutation's cycles.
void permute(QList<AbsenceRow>& rows, std::vector<int>& order)
{
    for (size_t start = 0; start < order.size(); ++start) {
        if (order[start] < 0 || size_t(order[start]) == start)
            continue;
        AbsenceRow held = std::move(rows[qsizetype(start)]);
        size_t at = start;
        while (size_t(order[at]) != start) {
            const size_t from = size_t(order[at]);
            rows[qsizetype(at)] = std::move(rows[qsizetype(from)]);
            order[at] = -1;
            at = from;
        }
        rows[qsizetype(at)] = std::move(held);
        order[at] = -1;
    }
}

} // namespace

QList<AbsenceRow> absencesBetween(Database& db, const QDate& from, const QDate& to)
{
    // The day rows alone, straight from the engine; employee and substitute come from the
    // connection's staff snapshot, whose rows are shared, not copied.
    static const QString sql = "SELECT " + kalenderColumns() + " FROM Kalender "
                               "WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum, LfdNr";
    static const auto nobody = std::make_shared<const MitarbRow>();
    const auto staff = db.staff();
    QList<AbsenceRow> out;
    std::vector<int> who;
    // Reasons, notes and user names repeat over thousands of rows: each made once.
    TextPool texts;
    db.scan(sql, {dateValue(from), dateValue(to)}, [&](const EngineRow& q) {
        AbsenceRow& r = out.emplaceBack();
        readKalender(q, r.day, texts);
        const int w = staff->indexOf(r.day.LfdNr);
        r.employee = w >= 0 ? std::shared_ptr<const MitarbRow>(staff, &staff->rows[w]) : nobody;
        if (r.day.VertrLfdNr != 0)
            if (const int v = staff->indexOf(r.day.VertrLfdNr); v >= 0)
                r.substitute = std::shared_ptr<const MitarbRow>(staff, &staff->rows[v]);
        who.push_back(w);
    });

    // Within each date (the read comes in date order) into department order. Each row's rank
    // sits beside it, so that the sort compares neighbours in memory, not rows of the snapshot
    // all over it; rows without an employee compare by their keys.
    std::vector<std::pair<int, int>> keyed(who.size());   // (rank or -1, row)
    for (size_t i = 0; i < who.size(); ++i)
        keyed[i] = {who[i] >= 0 ? staff->departmentRank[size_t(who[i])] : -1, int(i)};
    const DepartmentOrder less{*staff, out, who};
    const auto byRank = [&less](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.first >= 0 && b.first >= 0 ? a.first < b.first : less(a.second, b.second);
    };
    for (qsizetype i = 0, n = out.size(); i < n;) {
        qsizetype j = i + 1;
        while (j < n && out[j].day.Datum == out[i].day.Datum)
            ++j;
        std::sort(keyed.begin() + i, keyed.begin() + j, byRank);
        i = j;
    }
    std::vector<int> order(keyed.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        order[i] = keyed[i].second;
    permute(out, order);
    return out;
}

} // namespace kavendro::store
