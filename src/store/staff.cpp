#include "store/staff.h"
#include "store/rows.h"

#include <QSqlQuery>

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

namespace {

// One employee as the snapshot reads it: the row and its two stored sort keys.
struct Read {
    MitarbRow row;
    QString name, department;
};

Read readRow(const QSqlQuery& q, int first)
{
    return {readMitarb(q, first), q.value(first + MitarbColumnCount).toString(),
            q.value(first + MitarbColumnCount + 1).toString()};
}

// Last-name order: the last-name key, ties by number.
bool nameBefore(const QString& a, int aNr, const QString& b, int bNr)
{
    const int c = a.compare(b);
    return c != 0 ? c < 0 : aNr < bNr;
}

// The number index over the rows as they stand.
void indexNumbers(StaffSnapshot& s)
{
    int highest = 0;
    for (const MitarbRow& m : s.rows)
        highest = std::max(highest, m.LfdNr);
    s.byNr.assign(size_t(highest) + 1, -1);
    for (int i = 0; i < s.rows.size(); ++i)
        if (s.rows[i].LfdNr >= 0)
            s.byNr[size_t(s.rows[i].LfdNr)] = i;
}

} // namespace

std::shared_ptr<const StaffSnapshot> readStaff(const Database& db)
{
    static const QString sql = "SELECT " + mitarbColumns() + ", nachname_key, abteilung_key FROM Mitarb "
                               "WHERE geloescht = 0 ORDER BY nachname_key, id";
    std::vector<Read> read;
    db.forEach(sql, {}, [&](const QSqlQuery& q) { read.push_back(readRow(q, 0)); });
    // Ties of the last-name key by number (the read orders them by row id).
    std::stable_sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
        return nameBefore(a.name, a.row.LfdNr, b.name, b.row.LfdNr);
    });

    auto s = std::make_shared<StaffSnapshot>();
    const int n = int(read.size());
    s->rows.reserve(n);
    s->nachnameKeys.reserve(n);
    s->abteilungKeys.reserve(n);
    for (Read& r : read) {
        s->rows.append(std::move(r.row));
        s->nachnameKeys.append(std::move(r.name));
        s->abteilungKeys.append(std::move(r.department));
    }
    indexNumbers(*s);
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

std::shared_ptr<const StaffSnapshot> patchStaff(const Database& db, const std::shared_ptr<const StaffSnapshot>& old,
                                                qint64 since, bool takeRows)
{
    // The log's start comes in the same statement as the employees it names, so a wipe or
    // reorganisation in between cannot go unnoticed. Beyond this many changed employees one
    // read of all of them is the cheaper way.
    const int n = int(old->rows.size());
    const int most = std::max(64, n / 8);
    static const QString sql = "SELECT a.ProtokollAb, " + mitarbColumns("m.")
                               + ", m.nachname_key, m.abteilung_key, l.LfdNr FROM Aenderungen a "
                                 "LEFT JOIN MitarbAenderungen l ON l.Stand > ? "
                                 "LEFT JOIN Mitarb m ON m.LfdNr = l.LfdNr AND m.geloescht = 0 "
                                 "WHERE a.Tabelle = 'Mitarb' LIMIT ?";
    constexpr int LogNumber = 1 + MitarbColumnCount + 2;
    qint64 logStart = -1;
    std::vector<int> changed;
    std::vector<Read> read;
    db.forEach(sql, {since, most + 2}, [&](const QSqlQuery& q) {
        logStart = q.value(0).toLongLong();
        if (q.value(LogNumber).isNull())
            return;
        changed.push_back(q.value(LogNumber).toInt());
        if (!q.value(1).isNull())
            read.push_back(readRow(q, 1));
    });
    if (logStart < 0 || logStart > since || int(changed.size()) > most)
        return nullptr;
    if (changed.empty())
        return old;

    // The changed employees leave their places; those that still exist come back at theirs.
    std::vector<char> gone(size_t(n), 0);
    int left = n;
    for (int nr : changed)
        if (const int i = old->indexOf(nr); i >= 0 && !gone[size_t(i)]) {
            gone[size_t(i)] = 1;
            --left;
        }
    std::sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
        return nameBefore(a.name, a.row.LfdNr, b.name, b.row.LfdNr);
    });

    auto s = std::make_shared<StaffSnapshot>();
    const int total = left + int(read.size());
    s->rows.reserve(total);
    s->nachnameKeys.reserve(total);
    s->abteilungKeys.reserve(total);
    // Moved out of a snapshot no one else holds (it was made writable, as every snapshot is);
    // a list still shared with a copy handed out is copied from instead.
    auto& from = const_cast<StaffSnapshot&>(*old);
    const bool moveRows = takeRows && from.rows.isDetached();
    const bool moveNames = takeRows && from.nachnameKeys.isDetached();
    const bool moveDepartments = takeRows && from.abteilungKeys.isDetached();
    std::vector<int> newOfOld(size_t(n), -1), newOfRead(read.size());
    size_t j = 0;
    const auto takeRead = [&] {
        newOfRead[j] = int(s->rows.size());
        s->rows.append(std::move(read[j].row));
        s->nachnameKeys.append(std::move(read[j].name));
        s->abteilungKeys.append(std::move(read[j].department));
        ++j;
    };
    for (int i = 0; i < n; ++i) {
        while (j < read.size()
               && nameBefore(read[j].name, read[j].row.LfdNr, old->nachnameKeys[i], old->rows[i].LfdNr))
            takeRead();
        if (gone[size_t(i)])
            continue;
        newOfOld[size_t(i)] = int(s->rows.size());
        s->rows.append(moveRows ? std::move(from.rows[i]) : old->rows[i]);
        s->nachnameKeys.append(moveNames ? std::move(from.nachnameKeys[i]) : old->nachnameKeys[i]);
        s->abteilungKeys.append(moveDepartments ? std::move(from.abteilungKeys[i]) : old->abteilungKeys[i]);
    }
    while (j < read.size())
        takeRead();
    indexNumbers(*s);

    // Department order is the department key, then the place in last-name order. The old rows
    // keep theirs among themselves; the employees read again are merged in.
    const auto departmentBefore = [&](int a, int b) {
        const int c = s->abteilungKeys[a].compare(s->abteilungKeys[b]);
        return c != 0 ? c < 0 : a < b;
    };
    std::vector<int> oldByDepartment(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        oldByDepartment[size_t(old->departmentRank[size_t(i)])] = i;
    std::sort(newOfRead.begin(), newOfRead.end(), departmentBefore);
    s->departmentRank.resize(size_t(total));
    int rank = 0;
    j = 0;
    for (const int i : oldByDepartment) {
        const int at = newOfOld[size_t(i)];
        if (at < 0)
            continue;
        while (j < newOfRead.size() && departmentBefore(newOfRead[j], at))
            s->departmentRank[size_t(newOfRead[j++])] = rank++;
        s->departmentRank[size_t(at)] = rank++;
    }
    while (j < newOfRead.size())
        s->departmentRank[size_t(newOfRead[j++])] = rank++;
    return s;
}

} // namespace kavendro::store::detail
