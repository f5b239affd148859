#include "store/queries.h"
#include "store/enginerows.h"
#include "store/rows.h"
#include "store/staff.h"

#include <algorithm>
#include <array>
#include <bit>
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

// Sorts by rank (0 <= rank < limit), equal ranks kept in their order: eight bits of the rank a
// pass through the rows, no comparisons. For the thousands of rows of a date.
void sortByRank(std::vector<Ranked>& rows, std::vector<Ranked>& scratch, int limit)
{
    scratch.resize(rows.size());
    const int bits = int(std::bit_width(unsigned(limit)));
    for (int shift = 0; shift < bits; shift += 8) {
        std::array<int, 256> place{};
        for (const Ranked& r : rows)
            ++place[size_t(r.rank >> shift) & 0xff];
        int at = 0;
        for (int& p : place)
            at += std::exchange(p, at);
        for (const Ranked& r : rows)
            scratch[size_t(place[size_t(r.rank >> shift) & 0xff]++)] = r;
        rows.swap(scratch);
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
    // Reasons, notes and user names repeat over thousands of rows: each made once.
    TextPool texts;
    // The read comes in date order. The rows of one date wait aside until the next date
    // begins; then they go into the list in department order, each written there once. Each
    // row's rank sits beside it, so that the sort compares neighbours in memory, not rows of the
    // snapshot all over it; rows without an employee compare by their keys.
    std::vector<KalenderRow> date;   // the rows aside, reused from date to date
    std::vector<Ranked> ranked, scratch;
    // Takes the first `count` rows aside (those of one date) into the list.
    const auto takeDate = [&](size_t count) {
        // Employees, substitutes and ranks are looked up here, not row by row as the engine
        // hands them out: one after the other, the lookups that miss the cache overlap.
        ranked.resize(count);
        bool everyoneKnown = true;
        for (size_t i = 0; i < count; ++i) {
            const KalenderRow& day = date[i];
            const int w = staff->indexOf(day.LfdNr);
            everyoneKnown = everyoneKnown && w >= 0;
            ranked[i] = {w >= 0 ? staff->departmentRank[size_t(w)] : -1, w, int(i),
                         day.VertrLfdNr != 0 ? staff->indexOf(day.VertrLfdNr) : -1};
        }
        if (!everyoneKnown)
            std::sort(ranked.begin(), ranked.end(), DepartmentOrder{*staff, date});
        else if (count > 64)
            sortByRank(ranked, scratch, int(staff->rows.size()));
        else
            std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank < b.rank; });
        // The rows aside are no longer in the cache when many of them were read (the engine's
        // pages have pushed them out): the next ones are asked for while one is taken.
        constexpr size_t Ahead = 8;
        for (size_t i = 0; i < count; ++i) {
            if (i + Ahead < count) {
                const char* next = reinterpret_cast<const char*>(&date[size_t(ranked[i + Ahead].row)]);
                for (size_t b = 0; b < sizeof(KalenderRow); b += 64)
                    __builtin_prefetch(next + b);
                __builtin_prefetch(next + sizeof(KalenderRow) - 1);
            }
            const Ranked& k = ranked[i];
            out.emplaceBack(std::move(date[size_t(k.row)]),
                            k.who >= 0 ? std::shared_ptr<const MitarbRow>(staff, &staff->rows[k.who]) : nobody,
                            k.substitute >= 0 ? std::shared_ptr<const MitarbRow>(staff, &staff->rows[k.substitute])
                                              : nullptr);
        }
    };
    size_t aside = 0;
    db.scan(sql, {dateValue(from), dateValue(to)}, [&](const EngineRow& q) {
        // A row given up to the list before is read into again: the reader sets every field.
        if (aside == date.size())
            date.emplace_back();
        KalenderRow& r = date[aside];
        readKalender(q, r, texts);
        if (aside > 0 && r.Datum != date.front().Datum) {
            takeDate(aside);
            std::swap(date.front(), r);   // the first row of the next date
            aside = 0;
        }
        ++aside;
    });
    takeDate(aside);
    return out;
}

} // namespace kavendro::store
