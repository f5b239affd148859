#include "domain/planviews.h"
#include "domain/dates.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/planerqueries.h"
#include "store/staff.h"
#include "store/values.h"

#include <QSet>
#include <algorithm>

namespace kavendro {

namespace {
const QChar kSep = QLatin1Char(';');

QString keyColumn(int lfdnr) { return numberKey(lfdnr, store::width::LfdNrDigits); }

// The pieces one after the other in one allocation (the views make tens of thousands of texts).
QString joinedViews(std::initializer_list<QStringView> pieces)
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
template <typename... Pieces>
QString joined(const Pieces&... pieces)
{
    return joinedViews({QStringView(pieces)...});
}

// The text without its trailing blanks, as a view into it.
QStringView rightTrimmed(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return QStringView(s).left(end);
}

// "Nachname,V. " and, with a salutation, "(Herr) " after it.
QString shortName(const QString& nachname, const QString& vorname, const QString& anrede)
{
    const QStringView a = rightTrimmed(anrede);
    if (a.isEmpty())
        return joined(rightTrimmed(nachname), u",", QStringView(vorname).left(1), u". ");
    return joined(rightTrimmed(nachname), u",", QStringView(vorname).left(1), u". (", a, u") ");
}

// The employees of one rebuild, in last-name order: found by number, the filter asked once for
// each employee that appears; the position in that order is the last-name rank. The pieces of
// text an employee shows in every entry are made once per rebuild.
class Staff {
public:
    Staff(const PlanData& data, const MitInFilt& filt) : rows_(data.staff), filt_(filt)
    {
        const int n = int(rows_.size());
        if (data.snapshot && data.snapshot->rows.constData() == rows_.constData()) {
            snapshot_ = data.snapshot.get();
        } else {
            ownByNr_.reserve(n);
            for (int i = 0; i < n; ++i)
                ownByNr_.insert(rows_[i].LfdNr, i);
        }
        shown_.assign(size_t(n), -1);
        weekName_.resize(size_t(n));
        key_.resize(size_t(n));
        kuerzel_.resize(size_t(n));
    }

    // The rank of the employee with this number when he exists and passes the filter, else -1.
    int shown(int lfdnr) const
    {
        const int i = snapshot_ ? snapshot_->indexOf(lfdnr) : ownByNr_.value(lfdnr, -1);
        if (i < 0)
            return -1;
        signed char& s = shown_[size_t(i)];
        if (s < 0)
            s = filt_(rows_[i]) ? 1 : 0;
        return s ? i : -1;
    }
    const store::MitarbRow& row(int rank) const { return rows_[rank]; }

    // "Nachname,V. " as the week columns show him.
    const QString& weekName(int rank) const
    {
        QString& t = weekName_[size_t(rank)];
        if (t.isNull()) {
            const auto& m = rows_[rank];
            t = joined(rightTrimmed(m.Nachname), u",", QStringView(m.Vorname).left(1), u". ");
        }
        return t;
    }
    // The number in the entries' last six places.
    const QString& key(int rank) const
    {
        QString& t = key_[size_t(rank)];
        if (t.isNull())
            t = keyColumn(rows_[rank].LfdNr);
        return t;
    }
    // The short sign padded to its field width, and a blank.
    const QString& paddedKuerzel(int rank) const
    {
        QString& t = kuerzel_[size_t(rank)];
        if (t.isNull()) {
            const QString& k = rows_[rank].Kuerzel;
            t = QString(std::max<qsizetype>(k.size(), store::width::Kuerzel) + 1, QLatin1Char(' '));
            std::copy(k.cbegin(), k.cend(), t.data());
        }
        return t;
    }

private:
    const QList<store::MitarbRow>& rows_;
    const MitInFilt& filt_;
    const store::StaffSnapshot* snapshot_ = nullptr;   // its number index, when given
    QHash<int, int> ownByNr_;                           // else one of our own
    mutable std::vector<signed char> shown_;    // -1 not asked yet, else 0/1
    mutable std::vector<QString> weekName_, key_, kuerzel_;
};

// Sorts the ranks of one day. Many of the staff are absent on a day of a large staff: then a
// count per rank, read in rank order, is quicker than comparing them.
void sortRanks(std::vector<int>& ranks, std::vector<unsigned short>& marks)
{
    const int highest = *std::max_element(ranks.begin(), ranks.end());
    if (ranks.size() < 64 || ranks.size() * 8 < size_t(highest) || ranks.size() > 0xFFFF) {
        std::sort(ranks.begin(), ranks.end());
        return;
    }
    marks.assign(size_t(highest) + 1, 0);
    for (const int r : ranks)
        ++marks[size_t(r)];
    auto at = ranks.begin();
    for (size_t r = 0; r < marks.size(); ++r)
        for (unsigned short n = marks[r]; n > 0; --n)
            *at++ = int(r);
}

DayEntry absenceEntry(const store::KalenderRow& k, const Staff& staff, int rank,
                      const QHash<int, Vertreter>& substitutes)
{
    const store::MitarbRow& m = staff.row(rank);
    DayEntry e;
    QString vertr;
    if (k.VertrLfdNr != 0) {
        const auto it = substitutes.constFind(k.VertrLfdNr);
        if (it != substitutes.cend())
            vertr = substituteText(*it);
    }
    static const QString sep(kSep), lead(4, kSep);
    e.text = joined(lead, absenceName(m.Nachname, m.Vorname, m.Anrede), sep, store::trimmedRight(k.Grund), sep, vertr, sep,
                    m.Abteilung, sep, staff.key(rank));
    e.approvalPicture = k.Genehmigt ? PicGenehmigt : PicNichtGenehmigt;
    e.subText = k.Info.trimmed();
    if (!e.subText.isEmpty()) {
        e.notePicture = PicNotiz;
        e.subHeight = 15;
    }
    return e;
}
} // namespace

QDate mondayOf(const QDate& d) { return d.addDays(1 - weekday(d)); }

PlanSpan planSpan(const QDate& aktDatum)
{
    const QDate monday = mondayOf(aktDatum);
    const QDate sunday = monday.addDays(6);
    const QDate first(aktDatum.year(), aktDatum.month(), 1);
    const QDate last(aktDatum.year(), aktDatum.month(), aktDatum.daysInMonth());
    return {std::min(monday, first), std::max(sunday, last)};
}

QString absenceName(const QString& nachname, const QString& vorname, const QString& anrede)
{
    if (rightTrimmed(vorname).isEmpty()) {
        const QStringView a = rightTrimmed(anrede);
        return a.isEmpty() ? store::trimmedRight(nachname) : joined(rightTrimmed(nachname), u" (", a, u") ");
    }
    return shortName(nachname, vorname, anrede);
}

QString birthdayName(const QString& nachname, const QString& vorname, const QString& anrede)
{
    return shortName(nachname, vorname, anrede);
}

QString substituteText(const Vertreter& v)
{
    const QStringView a = rightTrimmed(v.Anrede);
    if (a.isEmpty())
        return joined(rightTrimmed(v.Nachname), u" ", QStringView(v.Tel));
    return joined(a, u" ", rightTrimmed(v.Nachname), u" ", QStringView(v.Tel));
}

QString weekHeader(const QDate& d)
{
    return weekdayShort(weekday(d)) + QLatin1Char('.') + formatDate(d);
}

QString aktWDatumText(const QDate& d)
{
    return weekdayName(weekday(d)) + QLatin1Char(' ') + formatDate(d);
}

PlanViews buildPlanViews(const QDate& aktDatum, const PlanData& data, const MitInFilt& filt)
{
    PlanViews v;
    v.aktDatum = aktDatum;
    v.aktWDatum = aktWDatumText(aktDatum);
    const Staff staff(data, filt);

    // Day list: absences by department and last name, then the birthdays by number.
    struct Shown { const store::KalenderRow* k; int who; };
    std::vector<Shown> today;
    if (data.dayFromWeek) {
        for (const auto& k : data.week)
            if (k.Datum == aktDatum)
                if (const int i = staff.shown(k.LfdNr); i >= 0)
                    today.push_back(Shown{&k, i});
        // By department key, then last-name rank (last-name key, then number).
        QHash<QString, QString> abtKeys;
        std::vector<std::pair<QString, Shown>> keyed;
        keyed.reserve(today.size());
        for (const auto& t : today) {
            const QString& abt = staff.row(t.who).Abteilung;
            auto it = abtKeys.find(abt);
            if (it == abtKeys.end())
                it = abtKeys.insert(abt, store::sortKey(abt));
            keyed.emplace_back(*it, t);
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            const int c = a.first.compare(b.first);
            return c != 0 ? c < 0 : a.second.who < b.second.who;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            today[i] = keyed[i].second;
    } else {
        for (const auto& k : data.day)
            if (const int i = staff.shown(k.LfdNr); i >= 0)
                today.push_back(Shown{&k, i});
    }
    v.day.reserve(qsizetype(today.size()) + data.born.size());
    for (const auto& t : today)
        v.day.append(absenceEntry(*t.k, staff, t.who, data.substitutes));
    for (const auto& m : data.born) {
        if (!m.GebDatum.isValid() || m.GebDatum.day() != aktDatum.day()
            || m.GebDatum.month() != aktDatum.month() || !filt(m))
            continue;
        DayEntry e;
        e.text = QStringLiteral("!;;;;") + birthdayName(m.Nachname, m.Vorname, m.Anrede)
            + QStringLiteral(";Geburtstag;;") + m.Abteilung + kSep + keyColumn(0);
        e.birthday = true;
        v.day.append(e);
    }

    // Week: Monday to Sunday, each day in last-name order.
    const QDate monday = mondayOf(aktDatum);
    std::array<std::vector<Shown>, 7> days;
    for (const auto& k : data.week) {
        const qint64 n = monday.daysTo(k.Datum);
        if (n < 0 || n > 6)
            continue;
        if (const int i = staff.shown(k.LfdNr); i >= 0)
            days[size_t(n)].push_back(Shown{&k, i});
    }
    for (int n = 0; n < 7; ++n) {
        WeekColumn& col = v.week[n];
        col.datum = monday.addDays(n);
        col.header = weekHeader(col.datum);
        auto& rows = days[size_t(n)];
        std::sort(rows.begin(), rows.end(), [](const Shown& a, const Shown& b) { return a.who < b.who; });
        col.entries.reserve(qsizetype(rows.size()));
        for (const auto& r : rows) {
            static const QString sep(kSep);
            col.entries.append(WeekEntry{joined(staff.weekName(r.who), r.k->Grund, sep, staff.key(r.who)),
                                         r.k->Info.trimmed()});
        }
    }

    // Month: holiday names, replaced by the absence text where someone is absent.
    for (const auto& h : data.holidays)
        if (h.Datum.year() == aktDatum.year() && h.Datum.month() == aktDatum.month())
            v.monthTexts[h.Datum.day()] = store::trimmedRight(h.Bez);
    std::vector<int> ranks;
    std::vector<unsigned short> marks;
    for (const auto& day : data.month) {
        if (day.Datum.year() != aktDatum.year() || day.Datum.month() != aktDatum.month())
            continue;
        ranks.clear();
        for (const int nr : day.LfdNr)
            if (const int i = staff.shown(nr); i >= 0)
                ranks.push_back(i);
        if (ranks.empty())
            continue;
        sortRanks(ranks, marks);
        const QString head = QLatin1Char('(') + QString::number(ranks.size()) + QStringLiteral(") ");
        qsizetype size = head.size();
        for (const int r : ranks)
            size += staff.paddedKuerzel(r).size();
        QString text(size, Qt::Uninitialized);
        QChar* at = std::copy(head.cbegin(), head.cend(), text.data());
        for (const int r : ranks) {
            const QString& k = staff.paddedKuerzel(r);
            at = std::copy(k.cbegin(), k.cend(), at);
        }
        v.monthTexts[day.Datum.day()] = text;
    }
    return v;
}

PlanViews buildPlanViews(const QDate& aktDatum, const QList<store::AbsenceRow>& absences,
                         const QList<store::FeiertagRow>& holidays,
                         const QList<store::MitarbRow>& born,
                         const QHash<int, Vertreter>& substitutes, const MitInFilt& filt)
{
    PlanData data;
    data.dayFromWeek = false;
    data.holidays = holidays;
    data.born = born;
    data.substitutes = substitutes;
    const QDate monday = mondayOf(aktDatum);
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
        if (a.day.Datum == aktDatum)
            data.day.append(a.day);
        if (a.day.Datum.year() == aktDatum.year() && a.day.Datum.month() == aktDatum.month())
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
    return buildPlanViews(aktDatum, data, filt);
}

PlanViews readPlanViews(store::Database& db, const QDate& aktDatum, const MitFilter& filter)
{
    PlanData data;
    // The connection's staff snapshot, already in last-name order with ties by number.
    data.snapshot = db.staff();
    data.staff = data.snapshot->rows;
    const QDate monday = mondayOf(aktDatum);
    data.week = store::planDaysBetween(db, monday, monday.addDays(6));
    const QDate first(aktDatum.year(), aktDatum.month(), 1);
    const QDate last = first.addDays(aktDatum.daysInMonth() - 1);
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
    data.born = store::bornOn(*data.snapshot, aktDatum.month(), aktDatum.day());

    // The day's substitutes, looked up among all employees (the filter does not hide them).
    QSet<int> vertrNr;
    for (const auto& k : data.week)
        if (k.Datum == aktDatum && k.VertrLfdNr != 0)
            vertrNr.insert(k.VertrLfdNr);
    if (!vertrNr.isEmpty())
        for (const auto& m : std::as_const(data.staff))
            if (vertrNr.contains(m.LfdNr))
                data.substitutes.insert(m.LfdNr, Vertreter{m.Anrede, m.Nachname, m.Tel});

    return buildPlanViews(aktDatum, data, MitInFilt::load(db, filter));
}

} // namespace kavendro
