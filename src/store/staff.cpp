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

// Whether two texts are one: the keys of one read are made once per text, so that equal keys
// mostly share their characters.
bool sameText(const QString& a, const QString& b) { return a.constData() == b.constData() && a.size() == b.size(); }

// Last-name order: the last-name key, ties by number.
bool nameBefore(const QString& a, int aNr, const QString& b, int bNr)
{
    const int c = sameText(a, b) ? 0 : a.compare(b);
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

// The department ranks of rows in last-name order: department key, then place. Each department
// is put in key order once; the rows then take their ranks in one pass, each department's in
// last-name order.
void rankDepartments(StaffSnapshot& s)
{
    const int n = int(s.rows.size());
    // Each row's department, numbered as first met: found by where its key's characters are
    // (one text for all keys alike in a read), else by the characters themselves.
    std::vector<int> department(static_cast<size_t>(n));
    std::vector<const QString*> keys;
    QHash<std::pair<const QChar*, qsizetype>, int> byPlace;
    QHash<QString, int> byText;
    for (int i = 0; i < n; ++i) {
        const QString& key = s.abteilungKeys[i];
        auto it = byPlace.constFind({key.constData(), key.size()});
        if (it == byPlace.cend()) {
            auto t = byText.constFind(key);
            if (t == byText.cend()) {
                t = byText.insert(key, int(keys.size()));
                keys.push_back(&key);
            }
            it = byPlace.insert({key.constData(), key.size()}, *t);
        }
        department[size_t(i)] = *it;
    }
    // The departments in key order, and where each one's ranks begin.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)]->compare(*keys[size_t(b)]) < 0; });
    std::vector<int> start(keys.size(), 0);
    for (const int d : department)
        ++start[size_t(d)];
    int next = 0;
    for (const int d : order)
        next += std::exchange(start[size_t(d)], next);
    s.departmentRank.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        s.departmentRank[size_t(i)] = start[size_t(department[size_t(i)])]++;
}

} // namespace

std::shared_ptr<const StaffSnapshot> readStaff(const Database& db, qsizetype expected)
{
    static const QString sql = "SELECT " + mitarbColumns() + ", nachname_key, abteilung_key FROM Mitarb "
                               "WHERE geloescht = 0 ORDER BY nachname_key, id";
    // Every employee: straight from the engine into the snapshot, repeated texts made once.
    auto s = std::make_shared<StaffSnapshot>();
    s->rows.reserve(expected);
    s->nachnameKeys.reserve(expected);
    s->abteilungKeys.reserve(expected);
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
    rankDepartments(*s);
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

// The rows in department order: the inverse of the department ranks.
std::vector<int> departmentOrder(const StaffSnapshot& s)
{
    std::vector<int> order(s.departmentRank.size());
    for (size_t i = 0; i < s.departmentRank.size(); ++i)
        order[size_t(s.departmentRank[i])] = int(i);
    return order;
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
    const std::vector<int> byDepartment = departmentOrder(s);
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

namespace {

// The employees changed after a stamp and the log's start, read in one statement so that a wipe
// or reorganisation in between cannot go unnoticed.
struct Changes {
    qint64 logStart = -1;
    std::vector<int> changed;
    std::vector<Read> read;   // those of them that still exist
};

Changes readChanges(const Database& db, qint64 since, int most)
{
    static const QString sql = "SELECT a.ProtokollAb, " + mitarbColumns("m.")
                               + ", m.nachname_key, m.abteilung_key, l.LfdNr FROM Aenderungen a "
                                 "LEFT JOIN MitarbAenderungen l ON l.Stand > ? "
                                 "LEFT JOIN Mitarb m ON m.LfdNr = l.LfdNr AND m.geloescht = 0 "
                                 "WHERE a.Tabelle = 'Mitarb' LIMIT ?";
    constexpr int LogNumber = 1 + MitarbColumnCount + 2;
    Changes c;
    // Prepared anew each time: a plan kept for every stamp cannot know that only a few rows
    // follow the one given (PostgreSQL would then join by reading every employee).
    QSqlQuery q = db.exec(sql, {since, most + 2});
    while (q.next()) {
        c.logStart = q.value(0).toLongLong();
        if (q.value(LogNumber).isNull())
            continue;
        c.changed.push_back(q.value(LogNumber).toInt());
        if (!q.value(1).isNull())
            c.read.push_back(readRow(q, 1));
    }
    return c;
}

// Marks the old rows of the changed employees; left is what stays of the others.
std::vector<char> leavingRows(const StaffSnapshot& old, const std::vector<int>& changed, int& left)
{
    std::vector<char> gone(size_t(old.rows.size()), 0);
    left = int(old.rows.size());
    for (int nr : changed)
        if (const int i = old.indexOf(nr); i >= 0 && !gone[size_t(i)]) {
            gone[size_t(i)] = 1;
            --left;
        }
    return gone;
}

// Department order is the department key, then the place in last-name order. The old rows
// keep theirs among themselves; each employee read again goes before the first old row that
// sorts after it there.
std::vector<int> departmentPlaces(const StaffSnapshot& old, const std::vector<int>& oldByDepartment,
                                  const std::vector<Read>& read, const std::vector<int>& placeOfRead)
{
    std::vector<int> places(read.size());
    for (size_t r = 0; r < read.size(); ++r) {
        const auto before = [&](int i) {   // old row i before the employee read again
            const int c = old.abteilungKeys[i].compare(read[r].department);
            return c != 0 ? c < 0 : i < placeOfRead[r];
        };
        places[r] = int(std::partition_point(oldByDepartment.begin(), oldByDepartment.end(), before)
                        - oldByDepartment.begin());
    }
    return places;
}

// Where the rows of a merge ended up in the new snapshot: each old row (-1 when it left) and
// each employee read again.
struct MergedPlaces {
    std::vector<int> ofOld, ofRead;
};

// Fills s in last-name order with the old rows that stay and the employees read again, each of
// them before the first old row that sorts after it. Moved out of a snapshot no one else holds;
// a list still shared with a copy handed out is copied from instead.
MergedPlaces mergeRows(StaffSnapshot& s, StaffSnapshot& from, const std::vector<char>& gone, std::vector<Read>& read,
                       const std::vector<int>& placeOfRead, bool takeRows)
{
    const int n = int(from.rows.size());
    const bool moveRows = takeRows && from.rows.isDetached();
    const bool moveNames = takeRows && from.nachnameKeys.isDetached();
    const bool moveDepartments = takeRows && from.abteilungKeys.isDetached();
    MergedPlaces at{std::vector<int>(size_t(n), -1), std::vector<int>(read.size())};
    size_t j = 0;
    const auto takeReadBefore = [&](int i) {
        for (; j < read.size() && placeOfRead[j] <= i; ++j) {
            at.ofRead[j] = int(s.rows.size());
            s.rows.append(std::move(read[j].row));
            s.nachnameKeys.append(std::move(read[j].name));
            s.abteilungKeys.append(std::move(read[j].department));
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
        at.ofOld[size_t(i)] = int(s.rows.size());
        take(s.rows, from.rows, i, moveRows);
        take(s.nachnameKeys, from.nachnameKeys, i, moveNames);
        take(s.abteilungKeys, from.abteilungKeys, i, moveDepartments);
    }
    takeReadBefore(n);
    return at;
}

// The department ranks of the merged snapshot: the old rows in their old department order, each
// employee read again before the first old row that sorts after it there.
void rankDepartments(StaffSnapshot& s, const std::vector<int>& oldByDepartment,
                     const std::vector<int>& departmentPlaceOfRead, const MergedPlaces& at)
{
    const int n = int(oldByDepartment.size());
    std::vector<int> readByDepartment(departmentPlaceOfRead.size());
    std::iota(readByDepartment.begin(), readByDepartment.end(), 0);
    std::sort(readByDepartment.begin(), readByDepartment.end(), [&](int a, int b) {
        const int pa = departmentPlaceOfRead[size_t(a)], pb = departmentPlaceOfRead[size_t(b)];
        if (pa != pb)
            return pa < pb;
        const int c = s.abteilungKeys[at.ofRead[size_t(a)]].compare(s.abteilungKeys[at.ofRead[size_t(b)]]);
        return c != 0 ? c < 0 : a < b;   // read in last-name order
    });
    s.departmentRank.resize(size_t(s.rows.size()));
    int rank = 0;
    size_t j = 0;
    const auto rankReadBefore = [&](int k) {
        for (; j < readByDepartment.size() && departmentPlaceOfRead[size_t(readByDepartment[j])] <= k; ++j)
            s.departmentRank[size_t(at.ofRead[size_t(readByDepartment[j])])] = rank++;
    };
    for (int k = 0; k < n; ++k) {
        rankReadBefore(k);
        if (const int i = at.ofOld[size_t(oldByDepartment[size_t(k)])]; i >= 0)
            s.departmentRank[size_t(i)] = rank++;
    }
    rankReadBefore(n);
}

} // namespace

std::shared_ptr<const StaffSnapshot> patchStaff(const Database& db, const std::shared_ptr<const StaffSnapshot>& old,
                                                qint64 since, bool takeRows)
{
    // Beyond this many changed employees one read of all of them is the cheaper way.
    const int n = int(old->rows.size());
    const int most = std::max(64, n / 8);
    Changes c = readChanges(db, since, most);
    if (c.logStart < 0 || c.logStart > since || int(c.changed.size()) > most)
        return nullptr;
    if (c.changed.empty())
        return old;
    auto& from = const_cast<StaffSnapshot&>(*old);   // made writable, as every snapshot is
    if (takeRows && c.changed.size() <= 16 && from.rows.isDetached() && from.nachnameKeys.isDetached()
        && from.abteilungKeys.isDetached()) {
        patchInPlace(from, c.changed, c.read);
        return old;
    }

    // The changed employees leave their places; those that still exist come back at theirs.
    int left = 0;
    const std::vector<char> gone = leavingRows(*old, c.changed, left);
    std::vector<Read>& read = c.read;
    std::sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
        return nameBefore(a.name, a.row.LfdNr, b.name, b.row.LfdNr);
    });
    // Their places among the old rows, found before the old rows give up their keys.
    std::vector<int> placeOfRead(read.size());
    for (size_t r = 0; r < read.size(); ++r)
        placeOfRead[r] = namePlace(*old, read[r].name, read[r].row.LfdNr);
    const std::vector<int> oldByDepartment = departmentOrder(*old);
    const std::vector<int> departmentPlaceOfRead = departmentPlaces(*old, oldByDepartment, read, placeOfRead);

    auto s = std::make_shared<StaffSnapshot>();
    const int total = left + int(read.size());
    s->rows.reserve(total);
    s->nachnameKeys.reserve(total);
    s->abteilungKeys.reserve(total);
    const MergedPlaces at = mergeRows(*s, from, gone, read, placeOfRead, takeRows);
    indexNumbers(*s);
    rankDepartments(*s, oldByDepartment, departmentPlaceOfRead, at);
    return s;
}

} // namespace kavendro::store::detail
