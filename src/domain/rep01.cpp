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
#include <map>
#include <numeric>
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
    };
    const Reason& operator()(QByteArrayView utf8)
    {
        // A month has few reasons: most are found in a small table by their length and their
        // first and last bytes, before the full hash.
        const std::string_view key(utf8.data(), size_t(utf8.size()));
        Recent& recent = recent_[key.empty() ? 0
                                             : (key.size() * 7 + uchar(key.front()) * 3 + uchar(key.back())) % recent_.size()];
        if (recent.reason && recent.key == key)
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
                }
            it = reasons_.emplace(std::string(key), g).first;
        }
        recent = {it->first, &it->second};
        return it->second;
    }

private:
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

// The employees in the table's last-name order (last-name key, then row id) from the snapshot,
// which keeps them by last-name key and number: the same order unless the ids of one key run
// against their numbers; only then is a copy made, in `copy`.
const QList<store::MitarbRow>& inTableOrder(const store::StaffSnapshot& s, QList<store::MitarbRow>& copy)
{
    const qsizetype n = s.rows.size();
    bool same = true;
    for (qsizetype i = 1; i < n && same; ++i)
        same = s.rows[i - 1].id < s.rows[i].id || s.nachnameKeys[i - 1] != s.nachnameKeys[i];
    if (same)
        return s.rows;
    std::vector<qsizetype> order(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&s](qsizetype x, qsizetype y) {
        const int c = s.nachnameKeys[x].compare(s.nachnameKeys[y]);
        return c != 0 ? c < 0 : s.rows[x].id < s.rows[y].id;
    });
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
    QVariantList v{z.Gruppier, z.Summe, z.LfdNr, z.Nachname, z.Vorname, z.Abteilung, z.Gruppe, z.Kuerzel};
    for (size_t t = 0; t < Rep01Days::size(); ++t)
        v << z.Tag[t];
    return v;
}

namespace {

// Asks the processor for an employee's row and for the texts a line copies from it, ahead of
// their use.
void prefetchRow(const store::MitarbRow* m)
{
    // The texts a line takes end with Abteilung; the selection looks at deAktiv too.
    __builtin_prefetch(m);
    __builtin_prefetch(reinterpret_cast<const char*>(m) + 64);
    __builtin_prefetch(reinterpret_cast<const char*>(&m->Abteilung + 1) - 1);
    __builtin_prefetch(&m->deAktiv);
}
void prefetchTexts(const store::MitarbRow& m)
{
    for (const QString* t : {&m.Nachname, &m.Vorname, &m.Abteilung, &m.Kuerzel})
        __builtin_prefetch(t->constData());   // the text beside its count of users
}

// The month's days as they are handed to the table: number, date, reason (UTF-8) and approval.
using DaySink = std::function<void(int, const QDate&, QByteArrayView, bool)>;
using DaySource = std::function<void(const DaySink&)>;

// One selected employee line.
struct Entry {
    const store::MitarbRow* m;
    const QString* group;   // groupings 3 to 5: the membership's group
    int lfdnr;                // the employee's number
    int groupKeys;            // the group key's place among the group keys
    int name;                 // the last name's place among the last names
    int codes = -1;           // the row of its employee's day codes, -1 for none
};

// The employee lines the selection lets pass; their group keys, cut to their width, go to
// `groupKeys`, their last names to `names`.
std::vector<Entry> selectEntries(const Rep01Choices& a, const QList<store::MitarbRow>& mitarb,
                                 const QList<store::MitGrpRow>& mitgrp, Distinct& groupKeys, Distinct& names)
{
    std::vector<Entry> entries;
    static const QString noGroup;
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
            if (FktIs_Abteilung(a.department, a.hDeaktiv, m) && FktMitIn_Gruppe(a.group, m.LfdNr, member))
                entries.push_back({&m, &noGroup, m.LfdNr,
                                   groupKeys.place(groupKey(a.hGruppierung, m.Abteilung, {}).left(GroupKeyWidth)),
                                   names.place(m.Nachname)});
        }
    } else {
        QHash<int, const store::MitarbRow*> byNumber;
        for (const auto& m : mitarb)
            byNumber.insert(m.LfdNr, &m);
        for (const auto& g : mitgrp) {
            if (!FktIs_Gruppe(a.group, g.Gruppe))
                continue;
            const store::MitarbRow* m = byNumber.value(g.LfdNr);
            if (!m || !FktIs_Abteilung(a.department, a.hDeaktiv, *m))
                continue;
            entries.push_back({m, &g.Gruppe, m->LfdNr,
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

} // namespace

// The places of the day texts: per day and row the place of the row's text among the texts (0:
// none). The employees' rows come in the order of their first lines, so the lines read them in
// order; the days come by date, so each day's places are written into one band of the table,
// which the processor's cache holds while they come. A band is kept in blocks of 32 rows, each
// block one cache line. Places from 0xffff on, which only a month with tens of thousands of
// reasons gives, are kept aside.
class Rep01Days::Table {
public:
    static constexpr int BlockRows = 32;
    explicit Table(size_t rows) : blocks_((rows + BlockRows - 1) / BlockRows), codes_(blocks_ * Rep01Days::size()) {}

    QStringList texts{QString()};   // the day texts, place 0 for none

    quint32 at(int row, size_t day) const
    {
        const quint16 c = codes_[day * blocks_ + size_t(row) / BlockRows].codes[size_t(row) % BlockRows];
        return c != Wide ? c : wide_.at({row, day});
    }
    void set(int row, size_t day, quint32 place)
    {
        codes_[day * blocks_ + size_t(row) / BlockRows].codes[size_t(row) % BlockRows] = quint16(std::min(place, Wide));
        if (place >= Wide)
            wide_[{row, day}] = place;
    }
    // Asks for the places of the block of `row`, ahead of their use.
    void prefetch(int row) const
    {
        const size_t block = size_t(row) / BlockRows;
        if (row < 0 || block >= blocks_)
            return;
        for (const Block* b = codes_.data() + block; b < codes_.data() + codes_.size(); b += blocks_)
            __builtin_prefetch(b);
    }
    static constexpr bool startsBlock(int row) { return row % BlockRows == 0; }

private:
    static constexpr quint32 Wide = 0xffff;
    struct alignas(64) Block {
        std::array<quint16, BlockRows> codes{};
    };
    size_t blocks_;   // per band
    std::vector<Block> codes_;
    std::map<std::pair<int, size_t>, quint32> wide_;
};

QString Rep01Days::operator[](size_t day) const
{
    if (!table_ || row_ < 0 || day >= size())
        return {};
    const quint32 place = table_->at(row_, day);
    return place == 0 ? QString() : table_->texts.at(qsizetype(place));
}

namespace {

// The day codes of the employees with a line, and after them the rows of `extraRows` total lines.
class DayCodes {
public:
    // Gives each line (the employee lines in their order) the row of its employee.
    DayCodes(std::vector<Entry>& lines, size_t extraRows)
    {
        int highest = -1;
        for (const auto& e : lines)
            highest = std::max(highest, e.lfdnr);
        rowOf_.assign(size_t(highest + 1), -1);
        int rows = 0;
        for (Entry& e : lines) {
            if (e.lfdnr < 0)
                continue;
            int& row = rowOf_[size_t(e.lfdnr)];
            if (row < 0)
                row = rows++;
            e.codes = row;
        }
        firstExtra = rows;
        table = std::make_shared<Rep01Days::Table>(size_t(rows) + extraRows);
    }

    std::shared_ptr<Rep01Days::Table> table;
    int firstExtra = 0;   // the first row after the employees'

    // The month's days the selection lets pass; their codes go to the table's texts.
    void read(const Rep01Choices& a, const DaySource& days)
    {
        Rep01Days::Table& t = *table;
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
            if (g.chosen)
                t.set(row, size_t(day), g.code[approved ? 1 : 0]);
        });
    }

private:
    std::vector<int> rowOf_;   // by number: the row of the employee's codes, -1 without a line
};

// An employee's line: its fields, its day codes, and its absences counted into its group's
// `counts` (`counted`: which day texts count). A Kuerzel's first two characters are made once
// into `shortCodes`.
void fillEmployeeLine(Rep01Line& z, const Entry& e, const QString& groupKeys, const DayCodes& codes,
                      const std::vector<bool>& counted, std::array<int, 31>& counts, QHash<quint32, QString>& shortCodes)
{
    z.Gruppier = groupKeys;
    z.LfdNr = e.lfdnr;
    z.Nachname = e.m->Nachname;
    z.Vorname = e.m->Vorname;
    z.Abteilung = e.m->Abteilung;
    z.Gruppe = *e.group;
    if (const QString& k = e.m->Kuerzel; k.size() <= 2) {
        z.Kuerzel = k;
    } else {
        const quint32 firstTwo = quint32(k[0].unicode()) << 16 | k[1].unicode();
        auto it = shortCodes.constFind(firstTwo);
        if (it == shortCodes.cend())
            it = shortCodes.insert(firstTwo, k.left(2));
        z.Kuerzel = *it;
    }
    if (e.codes < 0)
        return;
    z.Tag = Rep01Days(codes.table, e.codes);
    const Rep01Days::Table& table = *codes.table;
    for (size_t t = 0; t < Rep01Days::size(); ++t)
        counts[t] += counted[table.at(e.codes, t)] ? 1 : 0;
}

// The total lines: per group a separator, the absent and the percent line. Among groups of
// equal rank (keys alike but for case) they come by kind, then by their text's rank, then in
// the order of the keys. A count or share n (never negative) is the day text at place
// numbersAt + n, from 100 on the text of 100.
class TotalLines {
public:
    static constexpr int Largest = 100;

    // The absent and percent lines take the rows of `codes` after the employees'.
    TotalLines(const QStringList& keys, const std::vector<int>& sizes, DayCodes& codes, qsizetype numbersAt)
        : keys_(keys), sizes_(sizes), codes_(codes), nextRow_(codes.firstExtra), numbersAt_(numbersAt)
    {
    }

    QString absentOf(int g) const { return QStringLiteral("Abwesend von ") + QString::number(sizes_[size_t(g)]); }

    // The total lines of the groups of one rank (`rankGroups`, in the order of their keys).
    void append(QList<Rep01Line>& lines, const std::vector<int>& rankGroups,
                const std::vector<std::array<int, 31>>& absent)
    {
        if (rankGroups.size() > 1) {
            rankKeys_.clear();
            for (const int g : rankGroups)
                rankKeys_.push_back(store::padded(store::sortKey(absentOf(g)), LastNameWidth));
        }
        counts_.clear();
        for (const int g : rankGroups)
            counts_.emplace_back(absent[size_t(g)]);
        for (const QString* kind : {&sum1_, &sum2_, &sum3_}) {
            std::vector<size_t> sequence(rankGroups.size());
            std::iota(sequence.begin(), sequence.end(), size_t(0));
            if (kind == &sum2_ && rankGroups.size() > 1)
                std::stable_sort(sequence.begin(), sequence.end(),
                                 [&](size_t x, size_t y) { return rankKeys_[x] < rankKeys_[y]; });
            for (const size_t k : sequence) {
                const int g = rankGroups[k];
                const int n = sizes_[size_t(g)];
                Rep01Line& z = lines.emplaceBack();
                z.Gruppier = keys_[g];
                z.Summe = *kind;
                if (kind == &sum1_) {
                    z.Nachname = separatorName_;
                    continue;
                }
                z.Nachname = kind == &sum2_ ? absentOf(g) : percentName_;
                z.groupSize = n;
                z.Anzahl = counts_[k];
                const int row = nextRow_++;
                for (size_t t = 0; t < Rep01Days::size(); ++t) {
                    const int count = z.Anzahl[t];
                    // Whole percent, halves upwards, in integers so that 1 of 8 (12.5 %) gives 13.
                    codes_.table->set(row, t, numberPlace(kind == &sum2_ ? count : (count * 200 + n) / (2 * n)));
                }
                z.Tag = Rep01Days(codes_.table, row);
            }
        }
    }

private:
    quint32 numberPlace(int n) const { return n <= 0 ? 0u : quint32(numbersAt_ + std::min(n, Largest)); }

    const QStringList& keys_;
    const std::vector<int>& sizes_;
    DayCodes& codes_;
    int nextRow_;
    const qsizetype numbersAt_;
    const QString separatorName_ = QString(LastNameWidth, QLatin1Char('_'));
    const QString sum1_ = QStringLiteral("SUMME1"), sum2_ = QStringLiteral("SUMME2"), sum3_ = QStringLiteral("SUMME3");
    const QString percentName_ = QStringLiteral("Abwesenheit in %");
    std::vector<QString> rankKeys_;
    std::vector<Rep01Counts> counts_;
};

// The table in passes over small records, each line made once in its place: the selected
// employee lines (employee, group, group key), their order, the day codes in a compact table,
// then the lines in order, each total line after the employee lines it sums up.
Rep01 buildTable(const Rep01Choices& a, const QList<store::MitarbRow>& mitarb, const QList<store::MitGrpRow>& mitgrp,
           const DaySource& days)
{
    Rep01 r;
    r.hHeadline1 = monthName(a.hMonat) + QLatin1Char(' ') + QString::number(a.hJahr);
    r.hHeadline2 = headline2(a);

    Distinct groupKeys;       // the group keys, cut to their width
    Distinct names;           // the last names
    const std::vector<Entry> entries = selectEntries(a, mitarb, mitgrp, groupKeys, names);
    const QStringList& keys = groupKeys.texts;
    const size_t groupCount = size_t(keys.size());
    const std::vector<int> gRank = idx1Rank(keys, GroupKeyWidth, true);
    std::vector<int> sizes(groupCount);
    const std::vector<Place> order = entryOrder(entries, names.texts, gRank, sizes);
    // The groups by rank, then in the order of their keys.
    std::vector<int> groupOrder(groupCount);
    std::iota(groupOrder.begin(), groupOrder.end(), 0);
    std::sort(groupOrder.begin(), groupOrder.end(), [&](int x, int y) {
        return gRank[size_t(x)] != gRank[size_t(y)] ? gRank[size_t(x)] < gRank[size_t(y)]
                                                    : keys[x] < keys[y];
    });

    // The employee lines in their order, each taken once from where the selection put it.
    std::vector<Entry> inOrder(order.size());
    for (size_t k = 0; k < order.size(); ++k)
        inOrder[k] = entries[size_t(order[k].i)];
    DayCodes codes(inOrder, 2 * groupCount);
    codes.read(a, days);
    QStringList& texts = codes.table->texts;
    std::vector<bool> counted(size_t(texts.size()));
    for (size_t c = 1; c < counted.size(); ++c)
        counted[c] = !texts[qsizetype(c)].isEmpty();
    const qsizetype numbersAt = texts.size() - 1;
    for (int n = 1; n <= TotalLines::Largest; ++n)
        texts << twoPlaces(n);
    TotalLines totals(keys, sizes, codes, numbersAt);

    // The lines in order.
    r.lines.reserve(qsizetype(std::max<size_t>(entries.size() + 3 * groupCount, 1)));
    std::vector<std::array<int, 31>> absent(groupCount, std::array<int, 31>{});
    QHash<quint32, QString> shortCodes;   // the first two characters of a longer Kuerzel, made once
    size_t nextLine = 0, nextGroup = 0;
    std::vector<int> rankGroups;
    while (nextLine < order.size() || nextGroup < groupOrder.size()) {
        const int rank = nextLine < order.size() ? order[nextLine].g : gRank[size_t(groupOrder[nextGroup])];
        for (; nextLine < order.size() && order[nextLine].g == rank; ++nextLine) {
            // The employees are visited in the lines' order, not in their own: their rows and
            // texts are fetched ahead.
            constexpr size_t ahead = 8;
            if (const size_t k = nextLine + 2 * ahead; k < order.size())
                prefetchRow(inOrder[k].m);
            if (const size_t k = nextLine + ahead; k < order.size())
                prefetchTexts(*inOrder[k].m);
            const Entry& e = inOrder[nextLine];
            if (Rep01Days::Table::startsBlock(e.codes))
                codes.table->prefetch(e.codes + 2 * Rep01Days::Table::BlockRows);   // the block after the next
            fillEmployeeLine(r.lines.emplaceBack(), e, keys[e.groupKeys], codes, counted, absent[size_t(e.groupKeys)],
                             shortCodes);
        }
        rankGroups.clear();
        for (; nextGroup < groupOrder.size() && gRank[size_t(groupOrder[nextGroup])] == rank; ++nextGroup)
            rankGroups.push_back(groupOrder[nextGroup]);
        totals.append(r.lines, rankGroups, absent);
    }
    if (r.lines.isEmpty())
        r.lines << Rep01Line{};
    return r;
}

} // namespace

Rep01 rep01erzeuge(const Rep01Choices& a, const QList<store::MitarbRow>& mitarb,
                   const QList<store::MitGrpRow>& mitgrp, const QList<store::KalenderRow>& days)
{
    return buildTable(a, mitarb, mitgrp, [&days](const DaySink& day) {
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
    QList<store::MitarbRow> resorted;
    const QList<store::MitarbRow>& mitarb = inTableOrder(*staff, resorted);
    step(1);
    // Groupings 1 and 2 look at memberships only when some groups are chosen.
    const bool withGroups = a.hGruppierung >= 3 || !a.group.alle;
    const QList<store::MitGrpRow> mitgrp = withGroups ? store::MitGrp(db).all() : QList<store::MitGrpRow>{};
    step(2);
    const QDate first(a.hJahr, a.hMonat, 1);
    Rep01 r = buildTable(a, mitarb, mitgrp, [&](const DaySink& day) {
        store::reasonDaysBetween(db, first, first.addDays(LastDayOfMonth(a.hMonat, a.hJahr) - 1), day);
        step(3);
    });
    step(4);
    return r;
}

} // namespace kavendro
