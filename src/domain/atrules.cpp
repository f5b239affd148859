#include "domain/atrules.h"
#include "domain/dates.h"
#include "store/database.h"
#include "store/feiertag.h"

#include <QHash>
#include <QStringList>

namespace kavendro {

bool dayCounts(const QDate& day, const DayChoice& choice, bool isHoliday)
{
    if (!day.isValid() || !choice.weekdays[weekday(day) - 1])
        return false;
    return !isHoliday || choice.countHolidays;
}

QList<QDate> countingDays(const QDate& from, const QDate& to, const DayChoice& choice,
                          const QSet<QDate>& holidays)
{
    QList<QDate> days;
    if (!from.isValid() || !to.isValid() || to < from)
        return days;
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (dayCounts(d, choice, holidays.contains(d)))
            days.append(d);
    return days;
}

QStringList checkRange(const QDate& from, const QDate& to, int lfdnr)
{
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
    SameReasonRun e{day, day};
    if (!day.isValid())
        return e;
    const auto matches = [&](const QDate& d) {
        const auto g = reasonOn(d);
        return g && *g == reason;
    };
    for (int i = 1; i <= maxDays; ++i) {
        const QDate d = day.addDays(-i);
        if (isWeekend(d))
            continue;
        if (!matches(d))
            break;
        e.from = d;
    }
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
    const auto rows = store::Kalender(db).forEmployee(lfdnr, day.addDays(-9999), day.addDays(9999));
    for (const auto& r : rows)
        reasons.insert(r.Datum, r.Grund);
    return findSameReasonRun(day, reason, [&](const QDate& d) -> std::optional<QString> {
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
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + enc, QUrl::StrictMode);
}

QList<store::KalenderRow> absenceRows(const AbsenceSave& s, const QSet<QDate>& holidays)
{
    QList<store::KalenderRow> rows;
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
    QSet<QDate> holidays;
    for (const auto& f : store::Feiertag(db).between(from, to))
        holidays.insert(f.Datum);
    return holidays;
}
} // namespace

AbsenceSave AbsenceValues::toSave(const QString& user) const
{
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
    if (!s.from.isValid() || !s.to.isValid() || s.to < s.from)
        return {};
    return countingDays(s.from, s.to, s.days, holidaysIn(db, s.from, s.to));
}

int saveAbsence(store::Database& db, const AbsenceSave& s)
{
    if (!s.from.isValid() || !s.to.isValid() || s.to < s.from)
        return 0;
    const auto rows = absenceRows(s, holidaysIn(db, s.from, s.to));
    if (rows.isEmpty())
        return 0;
    const bool moved = s.editing && (s.from != s.oldDate || s.entry.LfdNr != s.oldLfdNr);
    db.transaction([&] {
        db.lockEmployees({s.oldLfdNr, s.entry.LfdNr});
        store::Kalender kal(db);
        if (moved && s.oldDate.isValid())
            kal.remove(s.oldLfdNr, s.oldDate);
        kal.upsertMany(rows);
    });
    return int(rows.size());
}

} // namespace kavendro
