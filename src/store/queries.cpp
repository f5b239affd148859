#include "store/queries.h"
#include "store/enginerows.h"
#include "store/rows.h"
#include "store/staff.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kavendro::store {

using namespace detail;

namespace {

// One row of the date being read, with what orders it: the department rank of its employee
// (-1 when the employee no longer exists), the employee's position in the snapshot (or -1), the
// row's place among the rows of that date.
struct Ranked {
    int rank, who, row;
    int substitute;   // the substitute's position in the snapshot, or -1
};

// The order of rows of one date: department key, last-name key, number; an absence whose
// employee no longer exists has empty keys. Existing employees compare by their rank in the
// snapshot, which is that same order.
struct DepartmentOrder {
    const StaffSnapshot& staff;
    const std::vector<KalenderRow>& rows;

    bool operator()(const Ranked& a, const Ranked& b) const
    {
        if (a.rank >= 0 && b.rank >= 0)
            return a.rank < b.rank;
        static const QString none;
        const QString& da = a.who >= 0 ? staff.abteilungKeys[a.who] : none;
        const QString& db = b.who >= 0 ? staff.abteilungKeys[b.who] : none;
        if (const int c = da.compare(db); c != 0)
            return c < 0;
        const QString& na = a.who >= 0 ? staff.nachnameKeys[a.who] : none;
        const QString& nb = b.who >= 0 ? staff.nachnameKeys[b.who] : none;
        if (const int c = na.compare(nb); c != 0)
            return c < 0;
        return rows[size_t(a.row)].LfdNr < rows[size_t(b.row)].LfdNr;
    }
};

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
    // Reasons, notes and user names repeat over thousands of rows: each made once.
    TextPool texts;
    // The read comes in date order. The rows of one date wait aside, a few hundred kilobytes
    // that stay in the cache, until the next date begins; then they go into the list in
    // department order, each written there once. Each row's rank sits beside it, so that the
    // sort compares neighbours in memory, not rows of the snapshot all over it; rows without an
    // employee compare by their keys.
    std::vector<KalenderRow> date;
    std::vector<Ranked> ranked;
    bool everyoneKnown = true;   // every row of the date has an existing employee
    const auto takeDate = [&] {
        if (everyoneKnown)
            std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
        else
            std::sort(ranked.begin(), ranked.end(), DepartmentOrder{*staff, date});
        // The rows aside are no longer in the cache when many of them were read (the engine's
        // pages have pushed them out): the next ones are asked for while one is taken.
        constexpr size_t Ahead = 8;
        for (size_t i = 0; i < ranked.size(); ++i) {
            if (i + Ahead < ranked.size()) {
                const char* next = reinterpret_cast<const char*>(&date[size_t(ranked[i + Ahead].row)]);
                for (size_t b = 0; b < sizeof(KalenderRow); b += 64)
                    __builtin_prefetch(next + b);
                __builtin_prefetch(next + sizeof(KalenderRow) - 1);
            }
            const Ranked& k = ranked[i];
            out.append(AbsenceRow{std::move(date[size_t(k.row)]),
                                  k.who >= 0 ? std::shared_ptr<const MitarbRow>(staff, &staff->rows[k.who]) : nobody,
                                  k.substitute >= 0 ? std::shared_ptr<const MitarbRow>(staff, &staff->rows[k.substitute])
                                                    : nullptr});
        }
        date.clear();
        ranked.clear();
        everyoneKnown = true;
    };
    db.scan(sql, {dateValue(from), dateValue(to)}, [&](const EngineRow& q) {
        KalenderRow r;
        readKalender(q, r, texts);
        if (!date.empty() && r.Datum != date.front().Datum)
            takeDate();
        const int w = staff->indexOf(r.LfdNr);
        const int v = r.VertrLfdNr != 0 ? staff->indexOf(r.VertrLfdNr) : -1;
        date.push_back(std::move(r));
        everyoneKnown = everyoneKnown && w >= 0;
        ranked.push_back({w >= 0 ? staff->departmentRank[size_t(w)] : -1, w, int(date.size()) - 1, v});
    });
    takeDate();
    return out;
}

} // namespace kavendro::store
