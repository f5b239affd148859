#include "store/staff.h"
#include "store/enginerows.h"
#include "store/rows.h"

#include <QSqlQuery>

#include <algorithm>
#include <numeric>
#include <utility>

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
    // Every employee: straight from the engine into the snapshot, repeated texts made once.
    auto s = std::make_shared<StaffSnapshot>();
    TextPool texts;
    db.scan(sql, {}, [&](const EngineRow& q) {
        readMitarb(q, s->rows.emplaceBack(), texts);
        s->nachnameKeys.append(texts(q.utf8(MitarbColumnCount)));
        s->abteilungKeys.append(texts(q.utf8(MitarbColumnCount + 1)));
    });
    const int n = int(s->rows.size());
    // Ties of the last-name key by number (the read orders them by row id, which mostly follows
    // the numbers: then nothing moves).
    const auto before = [&](int a, int b) {
        return nameBefore(s->nachnameKeys[a], s->rows[a].LfdNr, s->nachnameKeys[b], s->rows[b].LfdNr);
    };
    int i = 1;
    while (i < n && !before(i, i - 1))
        ++i;
    if (i < n) {
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), before);
        QList<MitarbRow> rows;
        QStringList names, departments;
        rows.reserve(n);
        names.reserve(n);
        departments.reserve(n);
        for (const int from : order) {
            rows.append(std::move(s->rows[from]));
            names.append(std::move(s->nachnameKeys[from]));
            departments.append(std::move(s->abteilungKeys[from]));
        }
        s->rows = std::move(rows);
        s->nachnameKeys = std::move(names);
        s->abteilungKeys = std::move(departments);
    }
    indexNumbers(*s);
    // Positions in last-name order already break ties of the name key by number. The keys of one
    // department mostly share their text (made once per read), which settles the comparison.
    std::vector<int> byDepartment(static_cast<size_t>(n));
    std::iota(byDepartment.begin(), byDepartment.end(), 0);
    std::stable_sort(byDepartment.begin(), byDepartment.end(), [&](int a, int b) {
        const QString &x = s->abteilungKeys[a], &y = s->abteilungKeys[b];
        return !(x.constData() == y.constData() && x.size() == y.size()) && x.compare(y) < 0;
    });
    s->departmentRank.resize(size_t(n));
    for (int r = 0; r < n; ++r)
        s->departmentRank[size_t(byDepartment[size_t(r)])] = r;
    return s;
}

namespace {

// Where an employee with these keys belongs in last-name order.
int namePlace(const StaffSnapshot& s, const QString& name, int nr)
{
    int lo = 0, hi = int(s.rows.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (nameBefore(s.nachnameKeys[mid], s.rows[mid].LfdNr, name, nr))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void eraseAt(StaffSnapshot& s, int at)
{
    const int rank = s.departmentRank[size_t(at)];
    if (const int nr = s.rows[at].LfdNr; nr >= 0)
        s.byNr[size_t(nr)] = -1;
    s.rows.remove(at);
    s.nachnameKeys.remove(at);
    s.abteilungKeys.remove(at);
    s.departmentRank.erase(s.departmentRank.begin() + at);
    for (int& r : s.departmentRank)
        r -= r > rank;
    for (int& i : s.byNr)
        i -= i > at;
}

void insertRead(StaffSnapshot& s, Read&& read)
{
    const int nr = read.row.LfdNr;
    const int at = namePlace(s, read.name, nr);
    // Its department rank: the rows before it in department order (key, then name place).
    std::vector<int> byDepartment(s.departmentRank.size());
    for (size_t i = 0; i < s.departmentRank.size(); ++i)
        byDepartment[size_t(s.departmentRank[i])] = int(i);
    const int rank = int(std::partition_point(byDepartment.begin(), byDepartment.end(), [&](int i) {
                             const int c = s.abteilungKeys[i].compare(read.department);
                             return c != 0 ? c < 0 : i < at;
                         })
                         - byDepartment.begin());
    for (int& r : s.departmentRank)
        r += r >= rank;
    for (int& i : s.byNr)
        i += i >= at;
    s.rows.insert(at, std::move(read.row));
    s.nachnameKeys.insert(at, std::move(read.name));
    s.abteilungKeys.insert(at, std::move(read.department));
    s.departmentRank.insert(s.departmentRank.begin() + at, rank);
    if (nr >= 0) {
        if (size_t(nr) >= s.byNr.size())
            s.byNr.resize(size_t(nr) + 1, -1);
        s.byNr[size_t(nr)] = at;
    }
}

// Changes a snapshot no one else holds in place, for a few changed employees: a row whose keys
// stay is replaced where it stands; others leave their place and are put in at their new one.
void patchInPlace(StaffSnapshot& s, const std::vector<int>& changed, std::vector<Read>& read)
{
    for (const int nr : changed) {
        const int at = s.indexOf(nr);
        const auto it = std::find_if(read.begin(), read.end(), [&](const Read& r) { return r.row.LfdNr == nr; });
        if (at >= 0 && it != read.end() && it->name == s.nachnameKeys[at] && it->department == s.abteilungKeys[at]) {
            s.rows[at] = std::move(it->row);
            continue;
        }
        if (at >= 0)
            eraseAt(s, at);
        if (it != read.end())
            insertRead(s, std::move(*it));
    }
}

} // namespace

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
    // Prepared anew each time: a plan kept for every stamp cannot know that only a few rows
    // follow the one given (PostgreSQL would then join by reading every employee).
    QSqlQuery q = db.exec(sql, {since, most + 2});
    while (q.next()) {
        logStart = q.value(0).toLongLong();
        if (q.value(LogNumber).isNull())
            continue;
        changed.push_back(q.value(LogNumber).toInt());
        if (!q.value(1).isNull())
            read.push_back(readRow(q, 1));
    }
    if (logStart < 0 || logStart > since || int(changed.size()) > most)
        return nullptr;
    if (changed.empty())
        return old;
    auto& from = const_cast<StaffSnapshot&>(*old);   // made writable, as every snapshot is
    if (takeRows && changed.size() <= 16 && from.rows.isDetached() && from.nachnameKeys.isDetached()
        && from.abteilungKeys.isDetached()) {
        patchInPlace(from, changed, read);
        return old;
    }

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
    // Moved out of a snapshot no one else holds; a list still shared with a copy handed out is
    // copied from instead.
    const bool moveRows = takeRows && from.rows.isDetached();
    const bool moveNames = takeRows && from.nachnameKeys.isDetached();
    const bool moveDepartments = takeRows && from.abteilungKeys.isDetached();
    // Each employee read again goes before the first old row that sorts after it.
    std::vector<int> placeOfRead(read.size());
    for (size_t r = 0; r < read.size(); ++r) {
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (nameBefore(old->nachnameKeys[mid], old->rows[mid].LfdNr, read[r].name, read[r].row.LfdNr))
                lo = mid + 1;
            else
                hi = mid;
        }
        placeOfRead[r] = lo;
    }
    // Department order is the department key, then the place in last-name order. The old rows
    // keep theirs among themselves; each employee read again goes before the first old row that
    // sorts after it there. Found before the old rows give up their keys.
    std::vector<int> oldByDepartment(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        oldByDepartment[size_t(old->departmentRank[size_t(i)])] = i;
    std::vector<int> departmentPlaceOfRead(read.size());
    for (size_t r = 0; r < read.size(); ++r) {
        const auto before = [&](int i) {   // old row i before the employee read again
            const int c = old->abteilungKeys[i].compare(read[r].department);
            return c != 0 ? c < 0 : i < placeOfRead[r];
        };
        departmentPlaceOfRead[r] = int(std::partition_point(oldByDepartment.begin(), oldByDepartment.end(), before)
                                       - oldByDepartment.begin());
    }

    std::vector<int> newOfOld(size_t(n), -1), newOfRead(read.size());
    size_t j = 0;
    const auto takeReadBefore = [&](int i) {
        for (; j < read.size() && placeOfRead[j] <= i; ++j) {
            newOfRead[j] = int(s->rows.size());
            s->rows.append(std::move(read[j].row));
            s->nachnameKeys.append(std::move(read[j].name));
            s->abteilungKeys.append(std::move(read[j].department));
        }
    };
    const auto take = [](auto& list, auto& kept, int i, bool move) {
        if (move)
            list.append(std::move(kept[i]));
        else
            list.append(std::as_const(kept)[i]);
    };
    for (int i = 0; i < n; ++i) {
        takeReadBefore(i);
        if (gone[size_t(i)])
            continue;
        newOfOld[size_t(i)] = int(s->rows.size());
        take(s->rows, from.rows, i, moveRows);
        take(s->nachnameKeys, from.nachnameKeys, i, moveNames);
        take(s->abteilungKeys, from.abteilungKeys, i, moveDepartments);
    }
    takeReadBefore(n);
    indexNumbers(*s);

    std::vector<int> readByDepartment(read.size());
    std::iota(readByDepartment.begin(), readByDepartment.end(), 0);
    std::sort(readByDepartment.begin(), readByDepartment.end(), [&](int a, int b) {
        const int pa = departmentPlaceOfRead[size_t(a)], pb = departmentPlaceOfRead[size_t(b)];
        if (pa != pb)
            return pa < pb;
        const int c = s->abteilungKeys[newOfRead[size_t(a)]].compare(s->abteilungKeys[newOfRead[size_t(b)]]);
        return c != 0 ? c < 0 : a < b;   // read in last-name order
    });
    s->departmentRank.resize(size_t(total));
    int rank = 0;
    j = 0;
    const auto rankReadBefore = [&](int k) {
        for (; j < readByDepartment.size() && departmentPlaceOfRead[size_t(readByDepartment[j])] <= k; ++j)
            s->departmentRank[size_t(newOfRead[size_t(readByDepartment[j])])] = rank++;
    };
    for (int k = 0; k < n; ++k) {
        rankReadBefore(k);
        if (const int at = newOfOld[size_t(oldByDepartment[size_t(k)])]; at >= 0)
            s->departmentRank[size_t(at)] = rank++;
    }
    rankReadBefore(n);
    return s;
}

} // namespace kavendro::store::detail
