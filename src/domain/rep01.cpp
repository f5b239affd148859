#include "domain/rep01.h"
#include "domain/dates.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "store/planerqueries.h"
#include "store/staff.h"
#include "store/values.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kavendro {

namespace {

constexpr int GroupKeyWidth = 50, SumWidth = 10, LastNameWidth = 30, DepartmentGroupWidth = 25;

// The lines' order is that of the index Idx1: Gruppier, Summe and Nachname at their full widths,
// groups and names in the German order of the tree and the lists (umlauts with their base letter,
// any case). Each part is ranked among its distinct values, so the lines sort by three numbers;
// the parts have fixed widths, so that is the order of the joined key. Returns the rank of each
// distinct value; values whose keys are equal share one.
std::vector<int> idx1Rank(const QStringList& values, int width, bool sorted)
{
    QStringList keys;
    keys.reserve(values.size());
    for (const QString& w : values)
        keys << store::padded(sorted ? store::sortKey(w) : w, width);
    std::vector<int> order(size_t(keys.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int x, int y) { return keys[x] < keys[y]; });
    std::vector<int> rank(order.size());
    for (size_t r = 0, level = 0; r < order.size(); ++r) {
        if (r > 0 && keys[order[r - 1]] != keys[order[r]])
            ++level;
        rank[size_t(order[r])] = int(level);
    }
    return rank;
}

// Distinct texts, each numbered in the order first seen. Texts that share their memory with one
// seen shortly before (the snapshot makes repeated texts once) are numbered without hashing them.
class Distinct {
public:
    int place(const QString& text)
    {
        // A slot holds its text, so memory it names is never given to another text meanwhile.
        Seen& seen = seen_[(quintptr(text.constData()) / sizeof(QChar)) % seen_.size()];
        if (seen.place >= 0 && seen.text.constData() == text.constData() && seen.text.size() == text.size())
            return seen.place;
        auto it = places_.constFind(text);
        if (it == places_.cend()) {
            it = places_.insert(text, int(texts.size()));
            texts << text;
        }
        seen = {text, *it};
        return *it;
    }
    QStringList texts;

private:
    struct Seen {
        QString text;
        int place = -1;
    };
    QHash<QString, int> places_;
    std::array<Seen, 61> seen_{};
};

// The reasons of the month's days: whether the selection lets each pass, and the places of its
// two codes (not approved, approved) in the table of day texts, each made once.
class Reasons {
public:
    Reasons(const Rep01Selection& selection, QStringList& texts) : selection_(selection), texts_(texts) {}

    struct Reason {
        bool chosen = false;
        std::array<quint32, 2> code{};
        std::array<bool, 2> counted{};   // whether the code counts its day as absent (it is not empty)
    };
    const Reason& operator()(QByteArrayView utf8)
    {
        // A month has few reasons: most are found in a small table by their length and their
        // first and last bytes, before the full hash.
        const std::string_view key(utf8.data(), size_t(utf8.size()));
        Recent& recent = recent_[key.empty() ? 0
                                             : (key.size() * 7 + uchar(key.front()) * 3 + uchar(key.back())) % recent_.size()];
        if (recent.reason && same(recent.key, key))
            return *recent.reason;
        auto it = reasons_.find(key);
        if (it == reasons_.end()) {
            const QString text = QString::fromUtf8(utf8);
            Reason g;
            g.chosen = FktIs_Grund(selection_, text);
            if (g.chosen)
                for (const bool approved : {false, true}) {
                    g.code[approved ? 1 : 0] = quint32(texts_.size());
                    texts_ << reasonDayCode(text, approved);
                    g.counted[approved ? 1 : 0] = !texts_.last().isEmpty();
                }
            it = reasons_.emplace(std::string(key), g).first;
        }
        recent = {it->first, &it->second};
        return it->second;
    }

private:
    // Reasons are short: up to 16 bytes they are compared by two loads each, the second where
    // the text ends (overlapping the first), without a call.
    static bool same(std::string_view x, std::string_view y)
    {
        const size_t n = x.size();
        if (n != y.size())
            return false;
        const auto at = [](const char* p, auto word) {
            std::memcpy(&word, p, sizeof word);
            return word;
        };
        if (n >= 8 && n <= 16)
            return at(x.data(), quint64()) == at(y.data(), quint64())
                && at(x.data() + n - 8, quint64()) == at(y.data() + n - 8, quint64());
        if (n >= 4 && n < 8)
            return at(x.data(), quint32()) == at(y.data(), quint32())
                && at(x.data() + n - 4, quint32()) == at(y.data() + n - 4, quint32());
        return x == y;
    }
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Recent {
        std::string_view key;   // the map's own key
        const Reason* reason = nullptr;
    };
    const Rep01Selection& selection_;
    QStringList& texts_;
    std::unordered_map<std::string, Reason, Hash, std::equal_to<>> reasons_;   // its nodes stay in place
    std::array<Recent, 61> recent_{};
};

QString groupKey(int grouping, const QString& department, const QString& group)
{
    switch (grouping) {
    case 2: return department;
    case 3: return group;
    case 4: return store::trimmedRight(store::padded(department, DepartmentGroupWidth) + group);
    case 5: return store::trimmedRight(store::padded(group, DepartmentGroupWidth) + department);
    default: return {};
    }
}

// The employees in the table's last-name order (last-name key, then row id), a copy of the
// snapshot's, which keeps them by last-name key and number.
QList<store::MitarbRow> inTableOrder(const store::StaffSnapshot& s)
{
    const qsizetype n = s.rows.size();
    std::vector<qsizetype> order(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&s](qsizetype x, qsizetype y) {
        const int c = s.nachnameKeys[x].compare(s.nachnameKeys[y]);
        return c != 0 ? c < 0 : s.rows[x].id < s.rows[y].id;
    });
    QList<store::MitarbRow> copy;
    copy.reserve(n);
    for (const qsizetype i : order)
        copy.append(s.rows[i]);
    return copy;
}

QString headline2(const Rep01Choices& a)
{
    const auto entry = [](const Rep01Selection& l) { return store::trimmedRight(l.current).toUpper(); };
    return QStringLiteral("Abteilung: ") + entry(a.department) + QStringLiteral("  Gruppe: ") + entry(a.group)
        + QStringLiteral("  Grund: ") + entry(a.reason);
}

} // namespace

bool Rep01Selection::passes(const QString& name) const
{
    if (alle)
        return true;
    return std::any_of(names.begin(), names.end(), [&](const QString& e) { return store::sameName(e, name); });
}

bool FktIs_Abteilung(const Rep01Selection& departments, bool hDeaktiv, const store::MitarbRow& m)
{
    if (m.deAktiv && !hDeaktiv)
        return false;
    return departments.passes(m.Abteilung);
}

bool FktIs_Gruppe(const Rep01Selection& groups, const QString& group) { return groups.passes(group); }

bool FktMitIn_Gruppe(const Rep01Selection& groups, int lfdnr, const QSet<QPair<int, QString>>& memberships)
{
    if (groups.alle)
        return true;
    return std::any_of(groups.names.begin(), groups.names.end(), [&](const QString& g) {
        return memberships.contains({lfdnr, store::nameKey(g)});
    });
}

bool FktIs_Grund(const Rep01Selection& reasons, const QString& reason) { return reasons.passes(reason); }

QString reasonDayCode(const QString& reason, bool approved)
{
    const QString k = reason.left(2);
    return approved ? k.toUpper() : k.toLower();
}

QString twoPlaces(int n)
{
    if (n == 0)
        return {};
    if (n > 99 || n < -9)
        return QStringLiteral("**");
    return QString::number(n);
}

QStringList Rep01::columns()
{
    QStringList s{QStringLiteral("Gruppier"), QStringLiteral("Summe"), QStringLiteral("LfdNr"),
                  QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Abteilung"),
                  QStringLiteral("Gruppe"), QStringLiteral("Kuerzel")};
    for (int t = 1; t <= 31; ++t)
        s << QStringLiteral("Tag%1").arg(t);
    return s;
}

QVariantList Rep01::values(const Rep01Line& z)
{
    QVariantList v{z.gruppier(), z.summe(), z.lfdNr(), z.nachname(), z.vorname(), z.abteilung(), z.gruppe(), z.kuerzel()};
    for (size_t t = 0; t < Rep01Line::days(); ++t)
        v << z.tag(t);
    return v;
}

namespace {

// The places of the day texts: per day and row the place of the row's text among the texts (0:
// none), a byte each while the texts are fewer than 255 (a month has a few dozen reasons), else
// two; places from 0xffff on, which only a month with tens of thousands of reasons gives, are
// kept aside. The days come by date and each day's employees by number, which is the rows'
// order: so each day's places are written along one band of the table.
class DayTable {
public:
    static constexpr size_t Days = Rep01Line::days();

    void reset(size_t rows)
    {
        rows_ = rows;
        narrow_.assign(rows * Days, 0);
        wide_.clear();
        aside_.clear();
    }

    QStringList texts{QString()};   // the day texts, place 0 for none

    quint32 at(int row, size_t day) const
    {
        const size_t i = day * rows_ + size_t(row);
        if (wide_.empty())
            return narrow_[i];
        return wide_[i] != Aside ? wide_[i] : aside_.at({row, day});
    }
    void set(int row, size_t day, quint32 place)
    {
        const size_t i = day * rows_ + size_t(row);
        if (wide_.empty()) {
            if (place <= 0xff) {
                narrow_[i] = quint8(place);
                return;
            }
            widen();
        }
        wide_[i] = quint16(std::min(place, Aside));
        if (place >= Aside) [[unlikely]]
            setAside(row, day, place);
    }

private:
    static constexpr quint32 Aside = 0xffff;
    [[gnu::noinline]] void widen()
    {
        wide_.assign(narrow_.begin(), narrow_.end());
        std::vector<quint8>().swap(narrow_);
    }
    [[gnu::noinline]] void setAside(int row, size_t day, quint32 place) { aside_[{row, day}] = place; }

    size_t rows_ = 0;   // per band
    std::vector<quint8> narrow_;
    std::vector<quint16> wide_;   // instead of narrow_ from the first place above 0xff on
    std::map<std::pair<int, size_t>, quint32> aside_;
};

} // namespace

// A line as its table keeps it: what it is and where its texts are.
struct Rep01Item {
    // What a line is when it is not an employee's.
    enum Kind : qint32 { Separator = -1, Absent = -2, Percent = -3, Empty = -4 };
    qint32 staff;   // an employee line: the employee's place in the staff; else its Kind
    qint32 group;   // an employee line of groupings 3 to 5: the membership's place, else -1
    qint32 key;     // the place of the group key (the group of a total line), -1 for none
    qint32 row;     // the row of its day codes, -1 for none
};

// What a table's lines refer to: the employees and memberships it was made from (shared with
// the lists it was given), the group keys, per group its size, absent employees per day and the
// name of its absent line, the day codes, and the lines themselves.
class Rep01Parts {
public:
    QList<store::MitarbRow> staff;
    QList<store::MitGrpRow> memberships;
    QStringList keys;
    std::vector<int> sizes;
    std::vector<std::array<int, 31>> absent;
    std::vector<QString> absentNames;
    DayTable days;
    std::vector<Rep01Item> items;

    const QString none;
    const QString separatorName = QString(LastNameWidth, QLatin1Char('_'));
    const QString sum1 = QStringLiteral("SUMME1"), sum2 = QStringLiteral("SUMME2"), sum3 = QStringLiteral("SUMME3");
    const QString percentName = QStringLiteral("Abwesenheit in %");

    // The lists are shared with those the table was made from: only ever read (a write would copy them).
    const store::MitarbRow& employee(const Rep01Item& z) const { return staff.at(z.staff); }
};

qsizetype Rep01Lines::size() const { return parts_ ? qsizetype(parts_->items.size()) : 0; }

Rep01Line Rep01Lines::operator[](qsizetype i) const
{
    Q_ASSERT(parts_ && i >= 0 && i < size());
    return Rep01Line(parts_.get(), &parts_->items[size_t(i)]);
}

const QString& Rep01Line::gruppier() const
{
    return item_->key >= 0 ? parts_->keys.at(item_->key) : parts_->none;
}
const QString& Rep01Line::summe() const
{
    switch (item_->staff) {
    case Rep01Item::Separator: return parts_->sum1;
    case Rep01Item::Absent: return parts_->sum2;
    case Rep01Item::Percent: return parts_->sum3;
    default: return parts_->none;
    }
}
int Rep01Line::lfdNr() const { return item_->staff >= 0 ? parts_->employee(*item_).LfdNr : 0; }
const QString& Rep01Line::nachname() const
{
    switch (item_->staff) {
    case Rep01Item::Separator: return parts_->separatorName;
    case Rep01Item::Absent: return parts_->absentNames[size_t(item_->key)];
    case Rep01Item::Percent: return parts_->percentName;
    case Rep01Item::Empty: return parts_->none;
    default: return parts_->employee(*item_).Nachname;
    }
}
const QString& Rep01Line::vorname() const
{
    return item_->staff >= 0 ? parts_->employee(*item_).Vorname : parts_->none;
}
const QString& Rep01Line::abteilung() const
{
    return item_->staff >= 0 ? parts_->employee(*item_).Abteilung : parts_->none;
}
const QString& Rep01Line::gruppe() const
{
    return item_->staff >= 0 && item_->group >= 0 ? parts_->memberships.at(item_->group).Gruppe : parts_->none;
}
QString Rep01Line::kuerzel() const
{
    if (item_->staff < 0)
        return {};
    const QString& k = parts_->employee(*item_).Kuerzel;
    return k.size() <= 2 ? k : k.left(2);
}
QString Rep01Line::tag(size_t day) const
{
    if (item_->row < 0 || day >= days())
        return {};
    const quint32 place = parts_->days.at(item_->row, day);
    return place == 0 ? QString() : parts_->days.texts.at(qsizetype(place));
}
int Rep01Line::anzahl(size_t day) const
{
    const bool total = item_->staff == Rep01Item::Absent || item_->staff == Rep01Item::Percent;
    return total && day < days() ? parts_->absent[size_t(item_->key)][day] : 0;
}
int Rep01Line::groupSize() const
{
    const bool total = item_->staff == Rep01Item::Absent || item_->staff == Rep01Item::Percent;
    return total ? parts_->sizes[size_t(item_->key)] : 0;
}

namespace {

// Asks the processor for an employee's row, ahead of its use.
void prefetchRow(const store::MitarbRow* m)
{
    // The texts the selection looks at end with Abteilung; it looks at deAktiv too.
    __builtin_prefetch(m);
    __builtin_prefetch(reinterpret_cast<const char*>(m) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(&m->Abteilung + 1) - 1);
    __builtin_prefetch(&m->deAktiv);
}

// The month's days as they are handed to the table: number, date, reason (UTF-8) and approval.
using DaySink = std::function<void(int, const QDate&, QByteArrayView, bool)>;
using DaySource = std::function<void(const DaySink&)>;

// One selected employee line.
struct Entry {
    int staff;                // the employee's place in the staff
    int group;                // groupings 3 to 5: the membership's place, else -1
    int lfdnr;                // the employee's number
    int groupKeys;            // the group key's place among the group keys
    int name;                 // the last name's place among the last names
    int codes = -1;           // the row of its employee's day codes, -1 for none
};

// The employee lines the selection lets pass; their group keys, cut to their width, go to
// `groupKeys`, their last names to `names`. Groupings 1 and 2 take the employees' order as the
// table's for lines that tie: with `lastNameKeys` (the last-name key of each employee) nothing
// when the employees are not in the table's order (last-name key, then row id).
std::optional<std::vector<Entry>> selectEntries(const Rep01Choices& a, const QList<store::MitarbRow>& mitarb,
                                                const QList<store::MitGrpRow>& mitgrp, Distinct& groupKeys,
                                                Distinct& names, const QStringList* lastNameKeys)
{
    std::vector<Entry> entries;
    if (a.hGruppierung <= 2) {
        QSet<QPair<int, QString>> member;
        if (!a.group.alle)
            for (const auto& g : mitgrp)
                member.insert({g.LfdNr, store::nameKey(g.Gruppe)});
        entries.reserve(size_t(mitarb.size()));
        for (qsizetype i = 0; i < mitarb.size(); ++i) {
            constexpr qsizetype ahead = 8;
            if (i + ahead < mitarb.size())
                prefetchRow(&mitarb[i + ahead]);
            const store::MitarbRow& m = mitarb[i];
            if (lastNameKeys && i > 0 && mitarb[i - 1].id >= m.id && lastNameKeys->at(i - 1) == lastNameKeys->at(i))
                return std::nullopt;
            if (!FktIs_Abteilung(a.department, a.hDeaktiv, m) || !FktMitIn_Gruppe(a.group, m.LfdNr, member))
                continue;
            // By department the key is the department itself, mostly: then it is not copied.
            const bool asItIs = a.hGruppierung == 2 && m.Abteilung.size() <= GroupKeyWidth;
            const int key = asItIs ? groupKeys.place(m.Abteilung)
                                   : groupKeys.place(groupKey(a.hGruppierung, m.Abteilung, {}).left(GroupKeyWidth));
            entries.push_back({int(i), -1, m.LfdNr, key, names.place(m.Nachname)});
        }
    } else {
        QHash<int, int> byNumber;
        for (qsizetype i = 0; i < mitarb.size(); ++i)
            byNumber.insert(mitarb[i].LfdNr, int(i));
        for (qsizetype i = 0; i < mitgrp.size(); ++i) {
            const store::MitGrpRow& g = mitgrp[i];
            if (!FktIs_Gruppe(a.group, g.Gruppe))
                continue;
            const int at = byNumber.value(g.LfdNr, -1);
            if (at < 0 || !FktIs_Abteilung(a.department, a.hDeaktiv, mitarb[at]))
                continue;
            const store::MitarbRow* m = &mitarb[at];
            entries.push_back({at, int(i), m->LfdNr,
                               groupKeys.place(groupKey(a.hGruppierung, m->Abteilung, g.Gruppe).left(GroupKeyWidth)),
                               names.place(m->Nachname)});
        }
    }
    return entries;
}

// An employee line's place: the rank of its group key, of its last name, and its entry.
struct Place {
    int g, n, i;
    bool operator<(const Place& o) const { return g != o.g ? g < o.g : n != o.n ? n < o.n : i < o.i; }
};

// The employee lines by group key, then last name (`names`: the last names by their places);
// equal keys keep the order they came in. `sizes` gets each group's number of lines.
std::vector<Place> entryOrder(const std::vector<Entry>& entries, const QStringList& names, const std::vector<int>& gRank,
                              std::vector<int>& sizes)
{
    const std::vector<int> nRank = idx1Rank(names, LastNameWidth, true);
    // Counted out by group rank (groups are few), then each rank's lines, which come in the order
    // they came in and mostly in name order already, sorted where they are not.
    const size_t groupCount = sizes.size();
    std::vector<size_t> rankStart(groupCount + 1);
    for (const Entry& e : entries) {
        ++sizes[size_t(e.groupKeys)];
        ++rankStart[size_t(gRank[size_t(e.groupKeys)]) + 1];
    }
    std::partial_sum(rankStart.begin(), rankStart.end(), rankStart.begin());
    std::vector<Place> order(entries.size());
    {
        std::vector<size_t> nextFree(rankStart.begin(), rankStart.end() - 1);
        for (size_t i = 0; i < entries.size(); ++i) {
            const int g = gRank[size_t(entries[i].groupKeys)];
            order[nextFree[size_t(g)]++] = {g, nRank[size_t(entries[i].name)], int(i)};
        }
    }
    for (size_t g = 0; g + 1 < rankStart.size(); ++g)
        if (!std::is_sorted(order.begin() + qsizetype(rankStart[g]), order.begin() + qsizetype(rankStart[g + 1])))
            std::sort(order.begin() + qsizetype(rankStart[g]), order.begin() + qsizetype(rankStart[g + 1]));
    return order;
}

// The day codes of the employees with a line, and after them the rows of `extraRows` total
// lines; and per group and day its absent employees, counted as the codes come.
class DayCodes {
public:
    // Gives each line (in any order) the row of its employee; the rows are in the order of the
    // numbers. The lines' groups are their group keys' places; `absent` holds a count per group.
    DayCodes(DayTable& table, std::vector<Entry>& lines, size_t extraRows, std::vector<std::array<int, 31>>& absent)
        : table(table), absent_(absent)
    {
        int highest = -1;
        for (const auto& e : lines)
            highest = std::max(highest, e.lfdnr);
        rowOf_.assign(size_t(highest + 1), -1);
        for (const Entry& e : lines)
            if (e.lfdnr >= 0)
                rowOf_[size_t(e.lfdnr)] = 0;
        int rows = 0;
        for (int& row : rowOf_)
            if (row >= 0)
                row = rows++;
        // Each row's lines' groups: the one group of a row with one line in the row itself, the
        // groups of the others one after the other (groupings 3 to 5 give an employee a line per
        // membership).
        rows_.assign(size_t(rows), Row{});
        for (Entry& e : lines) {
            e.codes = e.lfdnr >= 0 ? rowOf_[size_t(e.lfdnr)] : -1;
            if (e.codes >= 0)
                ++rows_[size_t(e.codes)].to;   // counted here, made the end below
        }
        int more = 0;
        for (Row& r : rows_) {
            const int n = r.to;
            r.from = r.to = more;
            if (n > 1) {
                r.group = SeveralGroups;
                more += n;
            }
        }
        groups_.resize(size_t(more));
        for (const Entry& e : lines) {
            if (e.codes < 0)
                continue;
            Row& r = rows_[size_t(e.codes)];
            if (r.group == SeveralGroups)
                groups_[size_t(r.to++)] = e.groupKeys;
            else
                r.group = e.groupKeys;
        }
        firstExtra = rows;
        table.reset(size_t(rows) + extraRows);
    }

    DayTable& table;
    int firstExtra = 0;   // the first row after the employees'

    // The month's days the selection lets pass; their codes go to the table's texts.
    void read(const Rep01Choices& a, const DaySource& days)
    {
        DayTable& t = table;
        Reasons reasons(a.reason, t.texts);
        // The month's days by their distance from its first (no days for a month that does not exist).
        const QDate first(a.hJahr, a.hMonat, 1);
        const qint64 day0 = first.isValid() ? first.toJulianDay() : 1;
        const qint64 monthDays = first.isValid() ? first.daysInMonth() : 0;
        const qint64 highest = qint64(rowOf_.size()) - 1;
        days([&](int lfdnr, const QDate& date, QByteArrayView reason, bool approved) {
            const qint64 day = date.toJulianDay() - day0;
            if (!date.isValid() || day < 0 || day >= monthDays || lfdnr < 0 || lfdnr > highest)
                return;
            // The numbers of a day come in ascending order: their rows are fetched ahead.
            __builtin_prefetch(rowOf_.data() + std::min(qint64(lfdnr) + 64, highest));
            const int row = rowOf_[size_t(lfdnr)];
            if (row < 0)
                return;
            const Reasons::Reason& g = reasons(reason);
            if (!g.chosen)
                return;
            const int k = approved ? 1 : 0;
            t.set(row, size_t(day), g.code[k]);
            // A later row of the same day replaces the code, and whether it counts.
            const quint32 bit = quint32(1) << day;
            Row& r = rows_[size_t(row)];
            // The rows of a day's next employees, which come in ascending order.
            __builtin_prefetch(&r + std::min(RowsAhead, qint64(rows_.size()) - 1 - row));
            if (((r.absentDays & bit) != 0) == g.counted[k])
                return;
            r.absentDays ^= bit;
            const int change = g.counted[k] ? 1 : -1;
            if (r.group >= 0)
                absent_[size_t(r.group)][size_t(day)] += change;
            else
                for (int i = r.from; i < r.to; ++i)
                    absent_[size_t(groups_[size_t(i)])][size_t(day)] += change;
        });
    }

private:
    std::vector<std::array<int, 31>>& absent_;
    std::vector<int> rowOf_;        // by number: the row of the employee's codes, -1 without a line
    // An employee row: the days it is counted absent on (bit t for day t) and its lines' groups,
    // the one `group`, or with SeveralGroups groups_[from .. to).
    struct Row {
        quint32 absentDays = 0;
        int group = -1;
        int from = 0, to = 0;
    };
    static constexpr int SeveralGroups = -2;
    static constexpr qint64 RowsAhead = 24;
    std::vector<Row> rows_;
    std::vector<int> groups_;
};

// The total lines: per group a separator, the absent and the percent line. Among groups of
// equal rank (keys alike but for case) they come by kind, then by their text's rank, then in
// the order of the keys. A count or share n (never negative) is the day text at place
// numbersAt + n, from 100 on the text of 100.
class TotalLines {
public:
    static constexpr int Largest = 100;

    // The absent and percent lines take the rows of `codes` after the employees'.
    TotalLines(Rep01Parts& parts, DayCodes& codes, qsizetype numbersAt)
        : parts_(parts), codes_(codes), nextRow_(codes.firstExtra), numbersAt_(numbersAt)
    {
    }

    // The total lines of the groups of one rank (`rankGroups`, in the order of their keys).
    void append(const std::vector<int>& rankGroups)
    {
        if (rankGroups.size() > 1) {
            rankKeys_.clear();
            for (const int g : rankGroups)
                rankKeys_.push_back(store::padded(store::sortKey(parts_.absentNames[size_t(g)]), LastNameWidth));
        }
        for (const Rep01Item::Kind kind : {Rep01Item::Separator, Rep01Item::Absent, Rep01Item::Percent}) {
            std::vector<size_t> sequence(rankGroups.size());
            std::iota(sequence.begin(), sequence.end(), size_t(0));
            if (kind == Rep01Item::Absent && rankGroups.size() > 1)
                std::stable_sort(sequence.begin(), sequence.end(),
                                 [&](size_t x, size_t y) { return rankKeys_[x] < rankKeys_[y]; });
            for (const size_t k : sequence) {
                const int g = rankGroups[k];
                if (kind == Rep01Item::Separator) {
                    parts_.items.push_back({kind, -1, g, -1});
                    continue;
                }
                const int n = parts_.sizes[size_t(g)];
                const std::array<int, 31>& absent = parts_.absent[size_t(g)];
                const int row = nextRow_++;
                for (size_t t = 0; t < Rep01Line::days(); ++t) {
                    const int count = absent[t];
                    // Whole percent, halves upwards, in integers so that 1 of 8 (12.5 %) gives 13.
                    codes_.table.set(row, t, numberPlace(kind == Rep01Item::Absent ? count : (count * 200 + n) / (2 * n)));
                }
                parts_.items.push_back({kind, -1, g, row});
            }
        }
    }

private:
    quint32 numberPlace(int n) const { return n <= 0 ? 0u : quint32(numbersAt_ + std::min(n, Largest)); }

    Rep01Parts& parts_;
    DayCodes& codes_;
    int nextRow_;
    const qsizetype numbersAt_;
    std::vector<QString> rankKeys_;
};

// The table in passes over small records, each line made once in its place: the selected
// employee lines (employee, group, group key), their order, the day codes in a compact table,
// then the lines in order, each total line after the employee lines it sums up. A line is a
// small record referring to the employee and the texts; none of the employee's texts is copied.
// With `lastNameKeys`, nothing when the employees are not in the table's order (see selectEntries).
std::optional<Rep01> buildTable(const Rep01Choices& a, const QList<store::MitarbRow>& mitarb,
                                const QList<store::MitGrpRow>& mitgrp, const DaySource& days,
                                const QStringList* lastNameKeys = nullptr)
{
    Rep01 r;
    r.hHeadline1 = monthName(a.hMonat) + QLatin1Char(' ') + QString::number(a.hJahr);
    r.hHeadline2 = headline2(a);

    auto parts = std::make_shared<Rep01Parts>();
    parts->staff = mitarb;
    parts->memberships = mitgrp;
    // The lines point into the parts' lists, which share their rows with the lists given.
    const QList<store::MitarbRow>& staff = std::as_const(parts->staff);
    const QList<store::MitGrpRow>& memberships = std::as_const(parts->memberships);

    Distinct groupKeys;       // the group keys, cut to their width
    Distinct names;           // the last names
    std::optional<std::vector<Entry>> selected = selectEntries(a, staff, memberships, groupKeys, names, lastNameKeys);
    if (!selected)
        return std::nullopt;
    std::vector<Entry>& entries = *selected;
    parts->keys = groupKeys.texts;
    const QStringList& keys = parts->keys;
    const size_t groupCount = size_t(keys.size());
    const std::vector<int> gRank = idx1Rank(keys, GroupKeyWidth, true);
    parts->sizes.assign(groupCount, 0);
    const std::vector<Place> order = entryOrder(entries, names.texts, gRank, parts->sizes);
    for (const int n : parts->sizes)
        parts->absentNames.push_back(QStringLiteral("Abwesend von ") + QString::number(n));
    // The groups by rank, then in the order of their keys.
    std::vector<int> groupOrder(groupCount);
    std::iota(groupOrder.begin(), groupOrder.end(), 0);
    std::sort(groupOrder.begin(), groupOrder.end(), [&](int x, int y) {
        return gRank[size_t(x)] != gRank[size_t(y)] ? gRank[size_t(x)] < gRank[size_t(y)]
                                                    : keys[x] < keys[y];
    });

    parts->absent.assign(groupCount, std::array<int, 31>{});
    DayCodes codes(parts->days, entries, 2 * groupCount, parts->absent);
    codes.read(a, days);
    QStringList& texts = parts->days.texts;
    const qsizetype numbersAt = texts.size() - 1;
    for (int n = 1; n <= TotalLines::Largest; ++n)
        texts << twoPlaces(n);
    TotalLines totals(*parts, codes, numbersAt);

    // The lines in order.
    std::vector<Rep01Item>& items = parts->items;
    items.reserve(std::max<size_t>(order.size() + 3 * groupCount, 1));
    size_t nextLine = 0, nextGroup = 0;
    std::vector<int> rankGroups;
    while (nextLine < order.size() || nextGroup < groupOrder.size()) {
        const int rank = nextLine < order.size() ? order[nextLine].g : gRank[size_t(groupOrder[nextGroup])];
        for (; nextLine < order.size() && order[nextLine].g == rank; ++nextLine) {
            const Entry& e = entries[size_t(order[nextLine].i)];
            items.push_back({e.staff, e.group, e.groupKeys, e.codes});
        }
        rankGroups.clear();
        for (; nextGroup < groupOrder.size() && gRank[size_t(groupOrder[nextGroup])] == rank; ++nextGroup)
            rankGroups.push_back(groupOrder[nextGroup]);
        totals.append(rankGroups);
    }
    if (items.empty())
        items.push_back({Rep01Item::Empty, -1, -1, -1});
    r.lines = Rep01Lines(std::move(parts));
    return r;
}

} // namespace

Rep01 rep01erzeuge(const Rep01Choices& a, const QList<store::MitarbRow>& mitarb,
                   const QList<store::MitGrpRow>& mitgrp, const QList<store::KalenderRow>& days)
{
    return *buildTable(a, mitarb, mitgrp, [&days](const DaySink& day) {
        for (const auto& k : days)
            day(k.LfdNr, k.Datum, k.Grund.toUtf8(), k.Genehmigt);
    });
}

Rep01 rep01erzeuge(store::Database& db, const Rep01Choices& a, const std::function<void(int, int)>& progress)
{
    const auto step = [&](int n) {
        if (progress)
            progress(n, 4);
    };
    // The employees from the connection's snapshot, the days with the fields the table uses,
    // taken as they are read.
    const auto staff = db.staff();
    step(1);
    // Groupings 1 and 2 look at memberships only when some groups are chosen.
    const bool withGroups = a.hGruppierung >= 3 || !a.group.alle;
    const QList<store::MitGrpRow> mitgrp = withGroups ? store::MitGrp(db).all() : QList<store::MitGrpRow>{};
    step(2);
    const QDate first(a.hJahr, a.hMonat, 1);
    const DaySource days = [&](const DaySink& day) {
        store::reasonDaysBetween(db, first, first.addDays(LastDayOfMonth(a.hMonat, a.hJahr) - 1), day);
        step(3);
    };
    // The snapshot's order is the table's unless the ids of one last-name key run against their
    // numbers: the selection finds out on its way, before the days are read.
    std::optional<Rep01> r = buildTable(a, staff->rows, mitgrp, days, &staff->nachnameKeys);
    if (!r)
        r = buildTable(a, inTableOrder(*staff), mitgrp, days);
    step(4);
    return std::move(*r);
}

} // namespace kavendro
