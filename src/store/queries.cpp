#include "store/queries.h"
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
    const std::vector<KalenderRow>& days;
    const std::vector<int>& who;     // position of each day's employee in the snapshot, or -1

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
        return days[size_t(a)].LfdNr < days[size_t(b)].LfdNr;
    }
};

} // namespace

QList<AbsenceRow> absencesBetween(Database& db, const QDate& from, const QDate& to)
{
    // The day rows alone; employee and substitute come from the connection's staff snapshot.
    static const QString sql = "SELECT " + kalenderColumns() + " FROM Kalender "
                               "WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum, LfdNr";
    const auto staff = db.staff();
    std::vector<KalenderRow> days;
    std::vector<int> who;
    db.forEach(sql, {dateValue(from), dateValue(to)}, [&](const QSqlQuery& q) {
        days.push_back(readKalender(q, 0));
        who.push_back(staff->indexOf(days.back().LfdNr));
    });

    // Within each date (the read comes in date order) into department order.
    std::vector<int> order(days.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    const DepartmentOrder less{*staff, days, who};
    for (size_t i = 0, n = days.size(); i < n;) {
        size_t j = i + 1;
        while (j < n && days[j].Datum == days[i].Datum)
            ++j;
        std::sort(order.begin() + qsizetype(i), order.begin() + qsizetype(j), less);
        i = j;
    }

    static const auto nobody = std::make_shared<const MitarbRow>();
    QList<AbsenceRow> out;
    out.reserve(qsizetype(days.size()));
    for (const int i : order) {
        const int w = who[size_t(i)];
        const MitarbRow* v = days[size_t(i)].VertrLfdNr != 0 ? staff->find(days[size_t(i)].VertrLfdNr) : nullptr;
        // Sharing the snapshot's row: no copy of its texts per absence.
        auto employee = w >= 0 ? std::shared_ptr<const MitarbRow>(staff, &staff->rows[w]) : nobody;
        out.append(AbsenceRow{std::move(days[size_t(i)]), std::move(employee),
                              v ? v->Nachname : QString(), v ? v->Vorname : QString(),
                              v ? v->Kuerzel : QString()});
    }
    return out;
}

} // namespace kavendro::store
