#include "domain/planviews.h"
#include "domain/dates.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/planerqueries.h"
#include "store/staff.h"
#include "store/values.h"

#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <optional>
#include <span>

namespace kavendro {

namespace {
QString keyColumn(int lfdnr) { return numberKey(lfdnr, store::width::LfdNrDigits); }

// The pieces one after the other in one allocation (the views make tens of thousands of texts).
QString joinedViews(std::span<const QStringView> pieces)
{
    qsizetype size = 0;
    for (const QStringView p : pieces)
        size += p.size();
    QString out(size, Qt::Uninitialized);
    QChar* at = out.data();
    for (const QStringView p : pieces)
        at = std::copy(p.cbegin(), p.cend(), at);
    return out;
}
template <typename... Texts>
QString joined(const Texts&... pieces)
{
    const QStringView views[] = {QStringView(pieces)...};
    return joinedViews(views);
}

// Asks the processor to bring that memory into its cache (a hint only).
inline void prefetch(const void* p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}
// The parts of an employee's row that a name reads.
void prefetchNameRow(const store::MitarbRow& m)
{
    for (const void* p : {static_cast<const void*>(&m.Nachname), static_cast<const void*>(&m.Vorname),
                          static_cast<const void*>(&m.Anrede)})
        prefetch(p);
}

// The parts of an employee's row that the pass over the staff reads: the abbreviation and the
// birthday, and with a filter what the filter asks.
void prefetchPassRow(const store::MitarbRow& m, bool filtered)
{
    prefetch(&m.Kuerzel);
    prefetch(&m.GebDatum);
    if (filtered)
        for (const void* p : {static_cast<const void*>(&m.LfdNr), static_cast<const void*>(&m.Abteilung),
                              static_cast<const void*>(&m.deAktiv)})
            prefetch(p);
}

// The text without its trailing blanks, as a view into it.
QStringView rightTrimmed(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return QStringView(s).left(end);
}

// The pieces of a text that is made in one allocation at the end.
class Pieces {
public:
    Pieces& operator<<(QStringView p)
    {
        if (!p.isEmpty())
            pieces_.push_back(p);
        return *this;
    }
    QString joined() const { return joinedViews(pieces_); }
    void clear() { pieces_.clear(); }

private:
    QVarLengthArray<QStringView, 24> pieces_;
};

// "Nachname,V. " and, with a salutation, "(Herr) " after it.
void addShortName(Pieces& out, const QString& nachname, const QString& vorname, const QString& anrede)
{
    const QStringView a = rightTrimmed(anrede);
    out << rightTrimmed(nachname) << u"," << QStringView(vorname).left(1);
    if (a.isEmpty())
        out << u". ";
    else
        out << u". (" << a << u") ";
}

void addAbsenceName(Pieces& out, const QString& nachname, const QString& vorname, const QString& anrede)
{
    if (!rightTrimmed(vorname).isEmpty()) {
        addShortName(out, nachname, vorname, anrede);
        return;
    }
    const QStringView a = rightTrimmed(anrede);
    out << rightTrimmed(nachname);
    if (!a.isEmpty())
        out << u" (" << a << u") ";
}

// A substitute's texts where they are kept (in the views' substitutes or the snapshot's rows).
struct SubstituteTexts {
    const QString* Anrede = nullptr;
    const QString* Nachname = nullptr;
    const QString* Tel = nullptr;
    explicit operator bool() const { return Nachname != nullptr; }
};

void addSubstitute(Pieces& out, const SubstituteTexts& v)
{
    if (const QStringView a = rightTrimmed(*v.Anrede); !a.isEmpty())
        out << a << u" ";
    out << rightTrimmed(*v.Nachname) << u" " << QStringView(*v.Tel);
}

// Whether a date falls on a month and day of any year: the Julian days of that month and day
// in the years birthdays fall in, one bit each, so that a pass over thousands of dates asks a
// bit for each instead of counting its month and day.
class OnMonthDay {
public:
    OnMonthDay(int month, int day) : monthDay_{month, day}, first_(QDate(FirstYear, 1, 1).toJulianDay())
    {
        bits_.assign(size_t((QDate(LastYear, 12, 31).toJulianDay() - first_) / 64 + 1), 0);
        for (int y = FirstYear; y <= LastYear; ++y)
            if (const QDate d(y, month, day); d.isValid()) {
                const auto i = quint64(d.toJulianDay() - first_);
                bits_[i / 64] |= quint64(1) << (i % 64);
            }
    }
    // For a valid date.
    bool operator()(const QDate& d) const
    {
        const qint64 i = d.toJulianDay() - first_;
        if (i >= 0 && i < qint64(bits_.size()) * 64)
            return (bits_[size_t(i) / 64] >> (i % 64)) & 1;
        return monthDay(d) == monthDay_;
    }

private:
    static constexpr int FirstYear = 1870, LastYear = 2130;
    MonthDay monthDay_;
    qint64 first_;
    std::vector<quint64> bits_;
};

// The employees of one rebuild, in last-name order: found by number; the position in that order
// is the last-name rank. What the month asks of every employee (the filter, the abbreviation)
// and who was born on the day are taken in one pass in memory order: a large staff's rows lie
// far apart, and the month visits nearly all of them.
class Staff {
public:
    // The width of an abbreviation in the month's texts, the blank after it included.
    static constexpr qsizetype KuerzelField = store::width::Kuerzel + 1;

    Staff(const PlanData& data, const MitInFilt& filt, const QDate& shownDate) : rows_(data.staff)
    {
        const int n = int(rows_.size());
        if (data.snapshot && data.snapshot->rows.constData() == rows_.constData()) {
            snapshot_ = data.snapshot.get();
        } else {
            ownByNr_.reserve(n);
            for (int i = 0; i < n; ++i)
                ownByNr_.insert(rows_[i].LfdNr, i);
            // The department order as the snapshot keeps it: department key, then rank.
            QStringList keys;
            for (const auto& m : rows_)
                keys.append(store::sortKey(m.Abteilung));
            std::vector<int> byDepartment(static_cast<size_t>(n));
            std::iota(byDepartment.begin(), byDepartment.end(), 0);
            std::stable_sort(byDepartment.begin(), byDepartment.end(),
                             [&keys](int a, int b) { return keys[a].compare(keys[b]) < 0; });
            ownDepartmentRank_.resize(size_t(n));
            for (int p = 0; p < n; ++p)
                ownDepartmentRank_[size_t(byDepartment[size_t(p)])] = p;
        }
        everyone_ = filt.passesEveryone();
        const std::optional<OnMonthDay> born =
            data.bornFromStaff ? std::optional<OnMonthDay>(std::in_place, shownDate.month(), shownDate.day()) : std::nullopt;
        if (!everyone_)
            passes_.resize(size_t(n));
        kuerzelAt_.resize(size_t(n) + 1);
        // Most abbreviations fit their field: room for that, more where one is longer.
        constexpr qsizetype field = KuerzelField;
        kuerzel_.resize(size_t(n * field));
        size_t at = 0;
        // The pass reads a few fields of each row, too few for the processor to see it walking
        // the rows: those of the rows a few places on are asked for ahead, then their
        // abbreviations' texts.
        constexpr int ahead = 16;
        for (int i = 0; i < n; ++i) {
            if (i + ahead < n)
                prefetchPassRow(rows_[i + ahead], !everyone_);
            if (i + ahead / 2 < n)
                prefetch(rows_[i + ahead / 2].Kuerzel.constData());
            const store::MitarbRow& m = rows_[i];
            if (!everyone_)
                passes_[size_t(i)] = filt(m);
            if (const QDate& b = m.GebDatum; born && b.isValid() && (*born)(b) && passes(i))
                born_.push_back(i);
            kuerzelAt_[size_t(i)] = at;
            const QString& k = m.Kuerzel;
            const size_t padded = size_t(std::max<qsizetype>(k.size() + 1, field));
            if (at + padded > kuerzel_.size())
                kuerzel_.resize(std::max(kuerzel_.size() * 2, at + padded));
            QChar* out = std::copy(k.cbegin(), k.cend(), kuerzel_.data() + at);
            std::fill(out, kuerzel_.data() + at + padded, QLatin1Char(' '));
            at += padded;
        }
        kuerzelAt_[size_t(n)] = at;
        std::sort(born_.begin(), born_.end(), [this](int a, int b) { return rows_[a].LfdNr < rows_[b].LfdNr; });
    }

    // The rank of the employee with this number, -1 when there is none.
    int rank(int lfdnr) const { return snapshot_ ? snapshot_->indexOf(lfdnr) : ownByNr_.value(lfdnr, -1); }
    // Whether the employee of this rank passes the filter.
    bool passes(int rank) const { return everyone_ || passes_[size_t(rank)]; }
    // The rank of the employee with this number when he exists and passes the filter, else -1.
    int shown(int lfdnr) const
    {
        const int i = rank(lfdnr);
        return i >= 0 && passes(i) ? i : -1;
    }
    const store::MitarbRow& row(int rank) const { return rows_[rank]; }
    // The place in department order (department key, last-name key, number).
    int departmentPlace(int rank) const
    {
        return snapshot_ ? snapshot_->departmentRank[size_t(rank)] : ownDepartmentRank_[size_t(rank)];
    }
    // The ranks of the employees born on that day who pass the filter, by number.
    const std::vector<int>& born() const { return born_; }
    // The abbreviation padded to its field width, and a blank.
    QStringView paddedKuerzel(int rank) const
    {
        const size_t from = kuerzelAt_[size_t(rank)];
        return QStringView(kuerzel_.data() + from, qsizetype(kuerzelAt_[size_t(rank) + 1] - from));
    }

private:
    const QList<store::MitarbRow>& rows_;
    const store::StaffSnapshot* snapshot_ = nullptr;   // its number index, when given
    QHash<int, int> ownByNr_;                           // else one of our own
    std::vector<int> ownDepartmentRank_;                //   and a department order
    bool everyone_ = false;             // the filter lets everyone pass
    std::vector<char> passes_;          //   else whether each does
    std::vector<QChar> kuerzel_;        // every padded abbreviation, one after the other
    std::vector<size_t> kuerzelAt_;     // where each begins; one more for the end
    std::vector<int> born_;
};

// The room of the sorts by rank, kept between them.
struct RankRoom {
    std::vector<quint64> marks;   // the ranks met, one bit each
    std::vector<int> at;          // the item of each rank met
    std::vector<int> starts;      // per rank where its items go
};

// Sorts items by their rank (from 0), equal ranks in the order given. A day of a large staff
// has thousands of absences: then marking their ranks, read back in rank order, is quicker
// than comparing them. Ranks mostly differ (no one is absent twice a day); where two are
// equal the items are counted per rank instead.
template <typename T, typename Rank>
void sortByRank(std::vector<T>& items, Rank rank, RankRoom& room)
{
    if (items.empty())
        return;
    int highest = 0;
    for (const T& t : items)
        highest = std::max(highest, rank(t));
    if (items.size() < 64 || items.size() * 32 < size_t(highest)) {
        std::stable_sort(items.begin(), items.end(), [&rank](const T& a, const T& b) { return rank(a) < rank(b); });
        return;
    }
    const size_t words = size_t(highest) / 64 + 1;
    room.marks.assign(words, 0);
    if (room.at.size() <= size_t(highest))
        room.at.resize(size_t(highest) + 1);
    bool distinct = true;
    for (size_t i = 0; i < items.size() && distinct; ++i) {
        const auto r = size_t(rank(items[i]));
        const quint64 bit = quint64(1) << (r % 64);
        distinct = !(room.marks[r / 64] & bit);
        room.marks[r / 64] |= bit;
        room.at[r] = int(i);
    }
    std::vector<T> sorted;
    if (distinct) {
        sorted.reserve(items.size());
        for (size_t w = 0; w < words; ++w)
            for (quint64 m = room.marks[w]; m != 0; m &= m - 1)
                sorted.push_back(items[size_t(room.at[w * 64 + size_t(std::countr_zero(m))])]);
    } else {
        room.starts.assign(size_t(highest) + 2, 0);
        for (const T& t : items)
            ++room.starts[size_t(rank(t)) + 1];
        std::partial_sum(room.starts.begin(), room.starts.end(), room.starts.begin());
        sorted.resize(items.size());
        for (const T& t : items)
            sorted[size_t(room.starts[size_t(rank(t))]++)] = t;
    }
    items.swap(sorted);
}

DayEntry absenceEntry(const store::KalenderRow& k, const store::MitarbRow& m, const SubstituteTexts& substitute)
{
    DayEntry e;
    const QString key = keyColumn(m.LfdNr);
    Pieces text;
    text << u";;;;";
    addAbsenceName(text, m.Nachname, m.Vorname, m.Anrede);
    text << u";" << rightTrimmed(k.Grund) << u";";
    if (substitute)
        addSubstitute(text, substitute);
    text << u";" << m.Abteilung << u";" << key;
    e.text = text.joined();
    e.approvalPicture = k.Genehmigt ? PicApproved : PicNotApproved;
    e.subText = k.Info.trimmed();
    if (!e.subText.isEmpty()) {
        e.notePicture = PicNote;
        e.subHeight = 15;
    }
    return e;
}

DayEntry birthdayEntry(const store::MitarbRow& m)
{
    DayEntry e;
    Pieces text;
    text << u"!;;;;";
    addShortName(text, m.Nachname, m.Vorname, m.Anrede);
    const QString key = keyColumn(0);
    text << u";Geburtstag;;" << m.Abteilung << u";" << key;
    e.text = text.joined();
    e.birthday = true;
    return e;
}
} // namespace

struct ViewRows {
    QList<store::KalenderRow> days;    // the week's absences as read
    QList<store::KalenderRow> given;   // the day's absences as given (PlanData::day)
    QList<store::MitarbRow> staff;     // in last-name order
    // The day list's absences: (rank in staff, index in days, or in given without dayFromWeek).
    std::vector<std::pair<int, int>> day;
    bool dayFromWeek = true;
    QList<store::MitarbRow> born;      // the birthdays shown, by number
    std::vector<int> bornRanks;        // their ranks in staff, where they come from it (else empty)
    QHash<int, Substitute> substitutes;
    std::shared_ptr<const store::StaffSnapshot> snapshot;   // the substitutes not in `substitutes`
    // The seven columns' entries one after the other: (rank in staff, index in days).
    std::vector<std::pair<int, int>> entries;

    const store::KalenderRow& dayRow(int index) const { return (dayFromWeek ? days : given)[index]; }
    SubstituteTexts substitute(int lfdnr) const
    {
        if (lfdnr == 0)
            return {};
        if (const auto it = substitutes.constFind(lfdnr); it != substitutes.cend())
            return {&it->Anrede, &it->Nachname, &it->Tel};
        if (const store::MitarbRow* m = snapshot ? snapshot->find(lfdnr) : nullptr)
            return {&m->Anrede, &m->Nachname, &m->Tel};
        return {};
    }
};

DayEntry DayList::entry(int index) const
{
    if (!rows_ || index < 0 || index >= count())
        return {};
    if (index >= absences_)
        return birthdayEntry(rows_->born[index - absences_]);
    const auto& [rank, at] = rows_->day[size_t(index)];
    const store::KalenderRow& k = rows_->dayRow(at);
    return absenceEntry(k, rows_->staff[rank], rows_->substitute(k.VertrLfdNr));
}

namespace {
// What a name in the day list is made of, by the texts' places in memory: the snapshot keeps
// each text that repeats over employees once, so employees of one name mostly share these.
struct NameKey {
    const QChar* nachname;
    qsizetype nachnameSize;
    const QChar* anrede;
    qsizetype anredeSize;
    char16_t initial;
    bool firstName;   // shown with the initial (a birthday always is)
    friend bool operator==(const NameKey&, const NameKey&) = default;
};
NameKey nameKey(const store::MitarbRow& m, bool birthday)
{
    return {m.Nachname.constData(), m.Nachname.size(), m.Anrede.constData(), m.Anrede.size(),
            m.Vorname.isEmpty() ? u'\0' : m.Vorname.front().unicode(), birthday || !rightTrimmed(m.Vorname).isEmpty()};
}
bool sameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}
} // namespace

DayList::Names DayList::names() const
{
    Names out;
    if (!rows_)
        return out;
    out.of.resize(size_t(count()));
    Pieces name;
    // A name with a ";" in it shows up to there in its part.
    const auto made = [&name] {
        QString n = name.joined();
        if (const qsizetype cut = n.indexOf(QLatin1Char(';')); cut >= 0)
            n.truncate(cut);
        name.clear();
        return n;
    };
    // The entries in last-name order, the birthdays among them where their ranks are known:
    // employees of one last name come one after the other, their rows in the order they lie in
    // memory.
    const auto& day = rows_->day;
    const bool bornRanked = rows_->bornRanks.size() == size_t(birthdays_);
    std::vector<std::pair<int, int>> byRank;   // (rank, entry)
    byRank.reserve(size_t(count()));
    for (size_t j = 0; j < day.size(); ++j)
        byRank.emplace_back(day[j].first, int(j));
    if (bornRanked)
        for (int b = 0; b < birthdays_; ++b)
            byRank.emplace_back(rows_->bornRanks[size_t(b)], absences_ + b);
    RankRoom room;
    sortByRank(byRank, [](const std::pair<int, int>& e) { return e.first; }, room);
    // The names of one last name, or of last names of one sort key where the snapshot gives the
    // keys ("Kuhn" and "Kühn", whose names the list interleaves), each once. The texts come in
    // an order near the one the list sorts them in, found without comparing them: by last-name
    // rank, and within a last name (or key) the names without first name before those with
    // it, by initial, by salutation and by the last name's own letters. The list's sort then
    // mostly finds them in order.
    const QStringList* keys = rows_->snapshot && rows_->snapshot->rows.constData() == rows_->staff.constData()
                                  && rows_->snapshot->nachnameKeys.size() == rows_->staff.size()
                                  ? &rows_->snapshot->nachnameKeys
                                  : nullptr;
    const auto rowOf = [this](const std::pair<int, int>& e) -> const store::MitarbRow& {
        return e.second < absences_ ? rows_->staff[e.first] : rows_->born[e.second - absences_];
    };
    struct Name {
        NameKey key;
        char16_t folded;   // the initial, case ignored
        QString text;
    };
    std::vector<Name> ofLastName;   // the names of the last name at hand
    std::vector<int> entryName(byRank.size());   // per entry its name among ofLastName
    std::vector<int> order, placeOf;   // the names of the last name in order; each one's place in texts
    out.texts.reserve(byRank.size() + size_t(birthdays_));
    for (size_t from = 0; from < byRank.size();) {
        const int first = byRank[from].first;
        size_t to = from;
        ofLastName.clear();
        for (; to < byRank.size(); ++to) {
            // The walk skips most rows of a large staff: those a few entries on are asked for ahead.
            if (to + 8 < byRank.size() && byRank[to + 8].second < absences_)
                prefetchNameRow(rows_->staff[byRank[to + 8].first]);
            const auto& e = byRank[to];
            const store::MitarbRow& m = rowOf(e);
            if (to > from && !(keys ? sameText((*keys)[e.first], (*keys)[first])
                                    : sameText(m.Nachname, rows_->staff[first].Nachname)))
                break;
            const bool birthday = e.second >= absences_;
            const NameKey key = nameKey(m, birthday);
            size_t k = 0;
            while (k < ofLastName.size() && !(ofLastName[k].key == key))
                ++k;
            if (k == ofLastName.size()) {
                if (birthday)
                    addShortName(name, m.Nachname, m.Vorname, m.Anrede);
                else
                    addAbsenceName(name, m.Nachname, m.Vorname, m.Anrede);
                ofLastName.push_back({key, char16_t(QChar::toCaseFolded(char32_t(key.initial))), made()});
            }
            entryName[size_t(e.second)] = int(k);
        }
        order.resize(ofLastName.size());
        std::iota(order.begin(), order.end(), 0);
        if (order.size() > 1)
            std::sort(order.begin(), order.end(), [&ofLastName](int a, int b) {
                const NameKey& x = ofLastName[size_t(a)].key;
                const NameKey& y = ofLastName[size_t(b)].key;
                if (x.firstName != y.firstName)
                    return y.firstName;
                if (const char16_t fx = ofLastName[size_t(a)].folded, fy = ofLastName[size_t(b)].folded; fx != fy)
                    return fx < fy;
                if (x.anrede != y.anrede || x.anredeSize != y.anredeSize)
                    if (const int c = QStringView(x.anrede, x.anredeSize)
                                          .compare(QStringView(y.anrede, y.anredeSize), Qt::CaseInsensitive);
                        c != 0)
                        return c < 0;
                return QStringView(x.nachname, x.nachnameSize).compare(QStringView(y.nachname, y.nachnameSize)) < 0;
            });
        // Each name's place among all texts.
        placeOf.resize(order.size());
        for (const int k : order) {
            placeOf[size_t(k)] = int(out.texts.size());
            out.texts.push_back(std::move(ofLastName[size_t(k)].text));
        }
        for (size_t i = from; i < to; ++i) {
            const int entry = byRank[i].second;
            out.of[size_t(entry)] = placeOf[size_t(entryName[size_t(entry)])];
        }
        from = to;
    }
    // Birthdays given without their ranks come last, by number.
    if (!bornRanked)
        for (int b = 0; b < birthdays_; ++b) {
            const store::MitarbRow& m = rows_->born[b];
            out.of[size_t(absences_ + b)] = int(out.texts.size());
            addShortName(name, m.Nachname, m.Vorname, m.Anrede);
            out.texts.push_back(made());
        }
    return out;
}

WeekEntry WeekColumn::entry(int index) const
{
    if (!rows_ || index < 0 || index >= count_)
        return {};
    const auto& [rank, day] = rows_->entries[size_t(first_ + index)];
    const store::MitarbRow& m = rows_->staff[rank];
    const store::KalenderRow& k = rows_->days[day];
    return WeekEntry{joined(rightTrimmed(m.Nachname), u",", QStringView(m.Vorname).left(1), u". ", k.Grund, u";",
                            keyColumn(m.LfdNr)),
                     k.Info.trimmed()};
}

QDate mondayOf(const QDate& d) { return d.addDays(1 - weekday(d)); }

PlanSpan planSpan(const QDate& shownDate)
{
    const QDate monday = mondayOf(shownDate);
    const QDate sunday = monday.addDays(6);
    const QDate first(shownDate.year(), shownDate.month(), 1);
    const QDate last(shownDate.year(), shownDate.month(), shownDate.daysInMonth());
    return {std::min(monday, first), std::max(sunday, last)};
}

QString absenceName(const QString& nachname, const QString& vorname, const QString& anrede)
{
    Pieces out;
    addAbsenceName(out, nachname, vorname, anrede);
    return out.joined();
}

QString birthdayName(const QString& nachname, const QString& vorname, const QString& anrede)
{
    Pieces out;
    addShortName(out, nachname, vorname, anrede);
    return out.joined();
}

QString substituteText(const Substitute& v)
{
    Pieces out;
    addSubstitute(out, {&v.Anrede, &v.Nachname, &v.Tel});
    return out.joined();
}

QString weekHeader(const QDate& d)
{
    return weekdayShort(weekday(d)) + QLatin1Char('.') + formatDate(d);
}

QString dateTitle(const QDate& d)
{
    return weekdayName(weekday(d)) + QLatin1Char(' ') + formatDate(d);
}

namespace {

// The week's absences by day, Monday to Sunday, in the order read: (rank in staff, index in
// data.week) of those shown.
using WeekDays = std::array<std::vector<std::pair<int, int>>, 7>;
WeekDays weekDays(const QDate& shownDate, const PlanData& data, const Staff& staff)
{
    const qint64 monday = mondayOf(shownDate).toJulianDay();
    WeekDays days;
    for (qsizetype i = 0; i < data.week.size(); ++i) {
        const QDate& d = data.week[i].Datum;
        const qint64 n = d.isValid() ? d.toJulianDay() - monday : -1;
        if (n < 0 || n > 6)
            continue;
        if (const int r = staff.shown(data.week[i].LfdNr); r >= 0)
            days[size_t(n)].emplace_back(r, int(i));
    }
    return days;
}

// The day list: absences by department and last name, then the birthdays by number.
void fillDay(PlanViews& v, const std::shared_ptr<ViewRows>& shared, const QDate& shownDate, const PlanData& data,
             const Staff& staff, const MitInFilt& filt, const WeekDays& week, RankRoom& room)
{
    ViewRows& rows = *shared;
    rows.dayFromWeek = data.dayFromWeek;
    if (data.dayFromWeek) {
        rows.day = week[size_t(mondayOf(shownDate).daysTo(shownDate))];
        // In department order: department key, then last-name rank.
        sortByRank(rows.day, [&staff](const std::pair<int, int>& e) { return staff.departmentPlace(e.first); }, room);
    } else {
        rows.given = data.day;
        for (qsizetype i = 0; i < data.day.size(); ++i)
            if (const int r = staff.shown(data.day[i].LfdNr); r >= 0)
                rows.day.emplace_back(r, int(i));
    }
    if (data.bornFromStaff) {
        for (const int r : staff.born()) {
            rows.born.append(staff.row(r));
            rows.bornRanks.push_back(r);
        }
    } else {
        for (const auto& m : data.born)
            if (m.GebDatum.isValid() && m.GebDatum.day() == shownDate.day() && m.GebDatum.month() == shownDate.month()
                && filt(m))
                rows.born.append(m);
    }
    v.day = DayList(shared, int(rows.day.size()), int(rows.born.size()));
}

// The week: Monday to Sunday, each day in last-name order; the texts are made when shown.
// `room` is the sorts' room, kept between the views.
void fillWeek(PlanViews& v, const std::shared_ptr<ViewRows>& shared, const QDate& shownDate, WeekDays& days,
              RankRoom& room)
{
    ViewRows& rows = *shared;
    const QDate monday = mondayOf(shownDate);
    size_t total = 0;
    for (const auto& d : days)
        total += d.size();
    rows.entries.reserve(total);
    std::array<int, 7> first{};
    for (int n = 0; n < 7; ++n) {
        auto& day = days[size_t(n)];
        sortByRank(day, [](const std::pair<int, int>& r) { return r.first; }, room);
        first[size_t(n)] = int(rows.entries.size());
        rows.entries.insert(rows.entries.end(), day.begin(), day.end());
    }
    for (int n = 0; n < 7; ++n) {
        WeekColumn& col = v.week[n];
        col = WeekColumn(shared, first[size_t(n)], int(days[size_t(n)].size()));
        col.date = monday.addDays(n);
        col.header = weekHeader(col.date);
    }
}

// The month: holiday names, replaced by the absence text where someone is absent.
void fillMonth(PlanViews& v, const QDate& shownDate, const PlanData& data, const Staff& staff, RankRoom& room)
{
    for (const auto& h : data.holidays)
        if (h.Datum.year() == shownDate.year() && h.Datum.month() == shownDate.month())
            v.monthTexts[h.Datum.day()] = store::trimmedRight(h.Bez);
    // Who is absent, in last-name order.
    std::vector<int> ranks;
    for (const auto& day : data.month) {
        if (day.Datum.year() != shownDate.year() || day.Datum.month() != shownDate.month())
            continue;
        ranks.clear();
        for (const int nr : day.LfdNr)
            if (const int i = staff.rank(nr); i >= 0)
                ranks.push_back(i);
        if (ranks.empty())
            continue;
        sortByRank(ranks, [](int r) { return r; }, room);
        std::erase_if(ranks, [&staff](int r) { return !staff.passes(r); });
        if (ranks.empty())
            continue;
        // "(n) " and the padded abbreviations.
        const QString head = QLatin1Char('(') + QString::number(ranks.size()) + QStringLiteral(") ");
        qsizetype size = head.size();
        for (const int r : ranks)
            size += staff.paddedKuerzel(r).size();
        QString text(size, Qt::Uninitialized);
        QChar* at = std::copy(head.cbegin(), head.cend(), text.data());
        // Tens of thousands of abbreviations a month: those of their field's width (nearly all)
        // are copied as a block of known size, without a call each.
        constexpr qsizetype field = Staff::KuerzelField;
        for (const int r : ranks) {
            const QStringView k = staff.paddedKuerzel(r);
            if (k.size() == field) {
                std::memcpy(static_cast<void*>(at), k.data(), size_t(field) * sizeof(QChar));
                at += field;
            } else {
                at = std::copy(k.cbegin(), k.cend(), at);
            }
        }
        v.monthTexts[day.Datum.day()] = text;
    }
}

} // namespace

PlanViews buildPlanViews(const QDate& shownDate, const PlanData& data, const MitInFilt& filt)
{
    PlanViews v;
    v.shownDate = shownDate;
    v.shownDateTitle = dateTitle(shownDate);
    const Staff staff(data, filt, shownDate);
    // The rows the day list and the week columns make their entries from.
    auto rows = std::make_shared<ViewRows>();
    rows->days = data.week;
    rows->staff = data.staff;
    rows->substitutes = data.substitutes;
    rows->snapshot = data.snapshot;
    WeekDays week = weekDays(shownDate, data, staff);
    RankRoom room;
    fillDay(v, rows, shownDate, data, staff, filt, week, room);
    fillWeek(v, rows, shownDate, week, room);
    fillMonth(v, shownDate, data, staff, room);
    return v;
}

PlanViews buildPlanViews(const QDate& shownDate, const QList<store::AbsenceRow>& absences,
                         const QList<store::FeiertagRow>& holidays,
                         const QList<store::MitarbRow>& born,
                         const QHash<int, Substitute>& substitutes, const MitInFilt& filt)
{
    PlanData data;
    data.dayFromWeek = false;
    data.holidays = holidays;
    data.born = born;
    data.substitutes = substitutes;
    const QDate monday = mondayOf(shownDate);
    QSet<int> known;
    std::vector<std::pair<QString, store::MitarbRow>> staff;   // with the last-name key
    QMap<QDate, QList<int>> month;
    for (const auto& a : absences) {
        if (a.employee->id == 0)
            continue;   // the employee no longer exists
        if (!known.contains(a.employee->LfdNr)) {
            known.insert(a.employee->LfdNr);
            staff.push_back({store::sortKey(a.employee->Nachname), *a.employee});
        }
        const qint64 n = monday.daysTo(a.day.Datum);
        if (n >= 0 && n <= 6)
            data.week.append(a.day);
        if (a.day.Datum == shownDate)
            data.day.append(a.day);
        if (a.day.Datum.year() == shownDate.year() && a.day.Datum.month() == shownDate.month())
            month[a.day.Datum].append(a.day.LfdNr);
    }
    std::sort(staff.begin(), staff.end(), [](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : a.second.LfdNr < b.second.LfdNr;
    });
    for (const auto& m : staff)
        data.staff.append(m.second);
    for (auto it = month.cbegin(); it != month.cend(); ++it)
        data.month.append(store::AbsentOn{it.key(), it.value()});
    return buildPlanViews(shownDate, data, filt);
}

PlanViews readPlanViews(store::Database& db, const QDate& shownDate, const MitFilter& filter)
{
    PlanData data;
    // The connection's staff snapshot, already in last-name order with ties by number.
    data.snapshot = db.staff();
    data.staff = data.snapshot->rows;
    const QDate monday = mondayOf(shownDate);
    data.week = store::planDaysBetween(db, monday, monday.addDays(6));
    const QDate first(shownDate.year(), shownDate.month(), 1);
    const QDate last = first.addDays(shownDate.daysInMonth() - 1);
    // The month's days outside the week; those inside come from the week's rows.
    const QDate sunday = monday.addDays(6);
    data.month = store::absentNumbersBetween(db, first, last, monday, sunday);
    for (const auto& k : std::as_const(data.week)) {
        if (k.Datum < first || k.Datum > last)
            continue;
        if (data.month.isEmpty() || data.month.constLast().Datum != k.Datum)
            data.month.append(store::AbsentOn{k.Datum, {}});
        data.month.last().LfdNr.append(k.LfdNr);
    }
    std::sort(data.month.begin(), data.month.end(),
              [](const store::AbsentOn& a, const store::AbsentOn& b) { return a.Datum < b.Datum; });
    data.holidays = store::Feiertag(db).between(first, last);
    data.bornFromStaff = true;
    // The day's substitutes are looked up in the snapshot, among all employees (the filter does
    // not hide them), when their entries are made.
    return buildPlanViews(shownDate, data, MitInFilt::load(db, filter));
}

} // namespace kavendro
