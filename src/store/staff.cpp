#include "store/staff.h"
#include "store/rows.h"

#include <algorithm>
#include <numeric>

namespace kavendro::store {

QList<MitarbRow> bornOn(const StaffSnapshot& staff, int month, int day)
{
    QList<MitarbRow> out;
    for (const MitarbRow& m : staff.rows)
        if (m.GebDatum.isValid() && m.GebDatum.month() == month && m.GebDatum.day() == day)
            out.append(m);
    std::sort(out.begin(), out.end(), [](const MitarbRow& a, const MitarbRow& b) { return a.LfdNr < b.LfdNr; });
    return out;
}

} // namespace kavendro::store

namespace kavendro::store::detail {

std::shared_ptr<const StaffSnapshot> readStaff(const Database& db)
{
    static const QString sql = "SELECT " + mitarbColumns() + ", nachname_key, abteilung_key FROM Mitarb "
                               "WHERE geloescht = 0 ORDER BY nachname_key, id";
    struct Read {
        MitarbRow row;
        QString name, department;
    };
    std::vector<Read> read;
    db.forEach(sql, {}, [&](const QSqlQuery& q) {
        read.push_back({readMitarb(q), q.value(MitarbColumnCount).toString(),
                        q.value(MitarbColumnCount + 1).toString()});
    });
    // Ties of the last-name key by number (the read orders them by row id).
    std::stable_sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
        const int c = a.name.compare(b.name);
        return c != 0 ? c < 0 : a.row.LfdNr < b.row.LfdNr;
    });

    auto s = std::make_shared<StaffSnapshot>();
    const int n = int(read.size());
    s->rows.reserve(n);
    s->nachnameKeys.reserve(n);
    s->abteilungKeys.reserve(n);
    int highest = 0;
    for (const Read& r : read)
        highest = std::max(highest, r.row.LfdNr);
    s->byNr.assign(size_t(highest) + 1, -1);
    for (int i = 0; i < n; ++i) {
        if (read[size_t(i)].row.LfdNr >= 0)
            s->byNr[size_t(read[size_t(i)].row.LfdNr)] = i;
        s->rows.append(std::move(read[size_t(i)].row));
        s->nachnameKeys.append(std::move(read[size_t(i)].name));
        s->abteilungKeys.append(std::move(read[size_t(i)].department));
    }
    // Positions in last-name order already break ties of the name key by number.
    std::vector<int> byDepartment(static_cast<size_t>(n));
    std::iota(byDepartment.begin(), byDepartment.end(), 0);
    std::stable_sort(byDepartment.begin(), byDepartment.end(), [&](int a, int b) {
        return s->abteilungKeys[a].compare(s->abteilungKeys[b]) < 0;
    });
    s->departmentRank.resize(size_t(n));
    for (int r = 0; r < n; ++r)
        s->departmentRank[size_t(byDepartment[size_t(r)])] = r;
    return s;
}

} // namespace kavendro::store::detail
