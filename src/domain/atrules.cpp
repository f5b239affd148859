/*
 * Expands an absence over a range of days into one row per counting day and stores the rows
 * together. saveAbsence reads the holidays of the range, lets absenceRows and countingDays build
 * the rows, and then locks, compares and writes inside one transaction. The comparison uses
 * SeenDays, which holds the days as a window read them: see() has to run for an employee before
 * the save, and accept() before a save is repeated over days that were changed meanwhile. The
 * other functions check the input, find the run of equal reasons around a day and make the
 * clipboard text and the mail link.
 */
#include "domain/atrules.h"
#include "domain/dates.h"
#include "store/database.h"
#include "store/feiertag.h"

#include <QHash>
#include <QStringList>

namespace kavendro {

bool dayCounts(const QDate& day, const DayChoice& choice, bool isHoliday)
{
    // The validity test has to come first: an invalid date has weekday 0, which would index the
    // array at -1.
    if (!day.isValid() || !choice.weekdays[weekday(day) - 1])
        return false;
    // The holiday box cannot replace a weekday box: a holiday on an unticked Saturday was already
    // refused above, even with countHolidays set.
    return !isHoliday || choice.countHolidays;
}

QList<QDate> countingDays(const QDate& from, const QDate& to, const DayChoice& choice,
                          const QSet<QDate>& holidays)
{
    QList<QDate> days;
    if (!from.isValid() || !to.isValid() || to < from)
        return days;
    // With the default boxes a range from Friday to the next Monday gives two days, Friday and
    // Monday; if that Monday is in `holidays`, Friday alone is left.
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (dayCounts(d, choice, holidays.contains(d)))
            days.append(d);
    return days;
}

QStringList checkRange(const QDate& from, const QDate& to, int lfdnr)
{
    // The two checks are independent, so both messages can appear together.
    QStringList messages;
    if (!from.isValid() || !to.isValid() || to < from)
        messages << QStringLiteral("Bitte korrigieren Sie den Zeitraum.");
    if (lfdnr == 0)
        messages << QStringLiteral("Bitte wählen Sie einen Mitarbeiter aus.");
    return messages;
}

QString cleanInfo(const QString& info)
{
    QString s = info;
    // Carriage returns go first so that blanks behind a leading one are dropped as well: "\r  x"
    // becomes "x". Line feeds, tabs and trailing blanks stay.
    s.remove(QChar(u'\r'));
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

namespace {
bool isWeekend(const QDate& d) { return weekday(d) >= 6; }
} // namespace

SameReasonRun findSameReasonRun(const QDate& day, const QString& reason,
                                const std::function<std::optional<QString>(const QDate&)>& reasonOn,
                                int maxDays)
{
    // `day` itself is the starting run and is not tested by the backward walk, so a day without
    // matching neighbours gives from == to == day.
    SameReasonRun e{day, day};
    if (!day.isValid())
        return e;
    const auto matches = [&](const QDate& d) {
        const auto g = reasonOn(d);
        return g && *g == reason;
    };
    // Walks back to the start of the run. With the same reason from Monday to Friday and `day` on
    // Wednesday, Tuesday and Monday match, Sunday and Saturday are skipped, and the Friday before
    // ends the walk, leaving `from` on Monday. Skipped weekend days use up steps of maxDays too.
    for (int i = 1; i <= maxDays; ++i) {
        const QDate d = day.addDays(-i);
        if (isWeekend(d))
            continue;
        if (!matches(d))
            break;
        e.from = d;
    }
    // The forward walk starts again at the found beginning, not at `day`, so maxDays limits the
    // length of the whole run and the days up to `day` are tested once more.
    e.to = e.from;
    for (int i = 1; i <= maxDays; ++i) {
        const QDate d = e.from.addDays(i);
        if (isWeekend(d))
            continue;
        if (!matches(d))
            break;
        e.to = d;
    }
    return e;
}

SameReasonRun findSameReasonRun(store::Database& db, int lfdnr, const QDate& day, const QString& reason)
{
    if (!day.isValid())
        return {day, day};
    // One read of the employee's days within reach of both walks instead of one per day.
    QHash<QDate, QString> reasons;
    // 9999 is the default maxDays of the walk called below. The way back ends at day - 9999 at the
    // earliest, and the way forward starts no later than `day`, so neither asks for a day outside
    // these rows.
    const auto rows = store::Kalender(db).forEmployee(lfdnr, day.addDays(-9999), day.addDays(9999));
    for (const auto& r : rows)
        reasons.insert(r.Datum, r.Grund);
    return findSameReasonRun(day, reason, [&](const QDate& d) -> std::optional<QString> {
        // A day missing from the hash has no entry, which ends the run just as a different reason
        // does.
        const auto it = reasons.constFind(d);
        if (it == reasons.constEnd())
            return std::nullopt;
        return *it;
    });
}

QString SetzeClipText(const AbsenceSummary& z)
{
    QStringList lines;
    lines << QStringLiteral("Abwesenheit:") << QString()
          << formatDate(z.from) + QStringLiteral(" - ") + formatDate(z.to)
          << z.lastName.trimmed() + QStringLiteral(", ") + z.firstName.trimmed()
          << QStringLiteral("Grund: ") + z.reason;
    // Without a substitute the whole line is left out, whereas the info line below is written even
    // when the text is empty.
    if (z.hasSubstitute)
        lines << QStringLiteral("Vertretung:") + z.substituteLastName.trimmed() + QStringLiteral(", ")
                     + z.substituteFirstName.trimmed() + QStringLiteral(" ") + z.substitutePhone;
    lines << QString() << z.info
          << (z.approved ? QStringLiteral("GENEHMIGT") : QStringLiteral("NICHT GENEHMIGT"));
#ifdef Q_OS_WIN
    return lines.join(QStringLiteral("\r\n"));
#else
    return lines.join(QChar(u'\n'));
#endif
}

QUrl mailtoUrl(const QString& address)
{
    // Only the address itself goes into the link: '?', '&', '#', '%' and line breaks are encoded,
    // so that an address field cannot add recipients, a subject, a body or an attachment.
    const QByteArray enc = QUrl::toPercentEncoding(address.trimmed(), QByteArrayLiteral("@+"));
    // The bytes are already encoded, so fromEncoded takes them as they are; an encoded '?' stays
    // "%3F" and does not become a separator.
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + enc, QUrl::StrictMode);
}

QList<store::KalenderRow> absenceRows(const AbsenceSave& s, const QSet<QDate>& holidays)
{
    QList<store::KalenderRow> rows;
    // One row serves as the pattern for all days, and the loop changes nothing but its date. The
    // id is cleared so that the copies do not all carry the id of the entry they came from.
    store::KalenderRow r = s.entry;
    r.id = 0;
    r.Info = cleanInfo(r.Info);
    const auto days = countingDays(s.from, s.to, s.days, holidays);
    rows.reserve(days.size());
    for (const QDate& d : days) {
        r.Datum = d;
        rows.append(r);
    }
    return rows;
}

namespace {
QSet<QDate> holidaysIn(store::Database& db, const QDate& from, const QDate& to)
{
    // A set, because countingDays asks it once for each day of the range.
    QSet<QDate> holidays;
    for (const auto& f : store::Feiertag(db).between(from, to))
        holidays.insert(f.Datum);
    return holidays;
}
} // namespace

AbsenceSave AbsenceValues::toSave(const QString& user) const
{
    // LfdNr, editing, oldLfdNr and oldDate keep their defaults. The caller has to set the
    // employee, and for an edit the other three as well, or saveAbsence takes the values for a new
    // entry and removes no old day.
    AbsenceSave s;
    s.entry.Info = hInfo;
    s.entry.GrundNr = hGrundNr;
    s.entry.Grund = hGrund;
    s.entry.GrundFarbe = hGrundFarbe;
    s.entry.Genehmigt = hGenehmigt;
    s.entry.UserName = user;
    s.from = hDatum;
    s.to = hBisDatum;
    s.days = hTage;
    return s;
}

QList<QDate> absenceDays(store::Database& db, const AbsenceSave& s)
{
    // Tested before the store is asked, so a wrong range costs no read.
    if (!s.from.isValid() || !s.to.isValid() || s.to < s.from)
        return {};
    return countingDays(s.from, s.to, s.days, holidaysIn(db, s.from, s.to));
}

namespace {
bool sameDay(const store::KalenderRow& a, const store::KalenderRow& b)
{
    // The id is not compared: a row that was deleted and written again with the same content
    // counts as unchanged. A field added to the row has to be added here too if a change to it
    // should be noticed.
    return a.LfdNr == b.LfdNr && a.Datum == b.Datum && a.GrundNr == b.GrundNr && a.Grund == b.Grund
        && a.GrundFarbe == b.GrundFarbe && a.Info == b.Info && a.Wert == b.Wert && a.VertrLfdNr == b.VertrLfdNr
        && a.Genehmigt == b.Genehmigt && a.UserName == b.UserName;
}
} // namespace

void SeenDays::see(store::Database& db, int lfdnr)
{
    if (lfdnr == 0 || rows_.contains(lfdnr))
        return;
    // The employee gets an entry in rows_ even without a single stored day. That marks him as
    // read, so a day that appears later is recognised as new.
    QHash<QDate, store::KalenderRow>& days = rows_[lfdnr];
    for (const auto& r : store::Kalender(db).forEmployee(lfdnr))
        days.insert(r.Datum, r);
}

void SeenDays::accept(const QList<ChangedDay>& changed)
{
    for (const ChangedDay& c : changed) {
        // Employees not read are skipped. An entry holding just these days would make see()
        // believe that all his days are known, and it would not read the rest.
        auto it = rows_.find(c.lfdnr);
        if (it == rows_.end())
            continue;
        if (c.now)
            it->insert(c.day, *c.now);
        else
            it->remove(c.day);
    }
}

QList<ChangedDay> SeenDays::changedSince(store::Database& db, int lfdnr, const QList<QDate>& days, int movedLfdNr,
                                         const QDate& moved) const
{
    QList<ChangedDay> changed;
    // Compares one day as read with the day as stored now. Missing both times is the same, missing
    // once is a change, and present both times is decided by sameDay. Employees without an entry
    // in rows_ are passed over.
    const auto compare = [&](int n, const QDate& day, const std::optional<store::KalenderRow>& now) {
        const auto it = rows_.constFind(n);
        if (it == rows_.cend())
            return;
        const auto was = it->constFind(day);
        const bool same = was == it->cend() ? !now : now && sameDay(*was, *now);
        if (!same)
            changed.append({n, day, now});
    };
    store::Kalender kal(db);
    if (!days.isEmpty() && rows_.contains(lfdnr)) {
        QHash<QDate, store::KalenderRow> stored;
        // The first and last element serve as bounds of a single read, so `days` must be
        // ascending, as countingDays delivers them.
        for (const auto& r : kal.forEmployee(lfdnr, days.first(), days.last()))
            stored.insert(r.Datum, r);
        for (const QDate& day : days) {
            const auto it = stored.constFind(day);
            compare(lfdnr, day, it == stored.cend() ? std::nullopt : std::optional(*it));
        }
    }
    // The moved entry's old day is compared separately unless the loop above has covered it;
    // otherwise it would be listed twice.
    if (moved.isValid() && !(movedLfdNr == lfdnr && days.contains(moved)))
        compare(movedLfdNr, moved, kal.get(movedLfdNr, moved));
    return changed;
}

QString changedElsewhereQuestion(const QList<ChangedDay>& changed, int shown)
{
    QStringList lines;
    for (qsizetype i = 0; i < changed.size() && i < shown; ++i) {
        const ChangedDay& c = changed[i];
        QString what = QStringLiteral("gelöscht");
        if (c.now) {
            what = c.now->Grund.trimmed();
            if (!c.now->UserName.trimmed().isEmpty())
                what += QStringLiteral(", eingetragen von ") + c.now->UserName.trimmed();
        }
        lines << formatDate(c.day) + QStringLiteral(": ") + what;
    }
    // With 12 changed days and `shown` at 10, ten lines are followed by "und 2 weitere Tage".
    if (changed.size() > shown)
        lines << QStringLiteral("und %1 weitere Tage").arg(changed.size() - shown);
    // The lines are appended after arg() has run, so a "%1" inside a stored reason or user name
    // stays as it is.
    return QStringLiteral("Ein anderer Arbeitsplatz hat inzwischen %1 geändert, während dieses Fenster offen war:\n\n")
               .arg(changed.size() == 1 ? QStringLiteral("einen dieser Tage") : QStringLiteral("%1 dieser Tage").arg(changed.size()))
        + lines.join(u'\n')
        + QStringLiteral("\n\nSollen Ihre Eingaben diese Einträge überschreiben?");
}

int saveAbsence(store::Database& db, const AbsenceSave& s, const SeenDays* seen, QList<ChangedDay>* changed)
{
    if (!s.from.isValid() || !s.to.isValid() || s.to < s.from)
        return 0;
    // Built before the transaction: without a counting day the function returns here, before the
    // old entry could be removed.
    const auto rows = absenceRows(s, holidaysIn(db, s.from, s.to));
    if (rows.isEmpty())
        return 0;
    // An edit that keeps employee and first day needs no removal, because upsertMany then writes
    // over the old day if it counts.
    const bool moved = s.editing && (s.from != s.oldDate || s.entry.LfdNr != s.oldLfdNr);
    QList<ChangedDay> found;
    db.transaction([&] {
        // The lock covers the old and the new employee and comes before the comparison, so that
        // the days just compared cannot change before they are written.
        db.lockEmployees({s.oldLfdNr, s.entry.LfdNr});
        if (seen) {
            QList<QDate> days;
            days.reserve(rows.size());
            for (const auto& r : rows)
                days.append(r.Datum);
            found = seen->changedSince(db, s.entry.LfdNr, days, s.oldLfdNr, moved ? s.oldDate : QDate());
            // Leaves the transaction's function with nothing written; `found` then decides the
            // result below.
            if (!found.isEmpty())
                return;
        }
        store::Kalender kal(db);
        // The removal must precede the writing, since the new range may contain the old day. If an
        // entry on the 10th is changed to run from the 9th to the 11th, the 10th is removed and
        // written again; in the other order it would be lost.
        if (moved && s.oldDate.isValid())
            kal.remove(s.oldLfdNr, s.oldDate);
        kal.upsertMany(rows);
    });
    // Also set to an empty list after a successful save, but left untouched by the two early
    // returns. The result 0 therefore means a wrong range, no counting day or changed days, and a
    // caller telling them apart should pass an empty list.
    if (changed)
        *changed = found;
    return found.isEmpty() ? int(rows.size()) : 0;
}

} // namespace kavendro
