/*
 * Works out how much of a year's entitlement for a reason is left, how a save would change it, and
 * words both in German. Days and entitlement rows come from the store, go through computeSummary,
 * and rowFor picks the line of the wanted reason. The list that entitlementUse builds is the input
 * of entitlementUseText and overdrawnQuestion, which only format it and read nothing themselves.
 */
#include "domain/restanspruch.h"
#include "store/values.h"
#include "store/anspruch.h"
#include "store/kalender.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace kavendro {

namespace {

// The match is exact, case included, and only the asked reason is trimmed. A reason without a line
// yields a fresh SummaryLine carrying just the name, so callers test hasEntitlement instead of a
// null result.
SummaryLine rowFor(const QList<SummaryLine>& lines, const QString& reason)
{
    const QString name = store::trimmedRight(reason);
    for (const auto& z : lines)
        if (z.reason == name)
            return z;
    SummaryLine empty;
    empty.reason = name;
    return empty;
}

QString daysText(double n)
{
    return formatDays(n) + (n == 1.0 ? QStringLiteral(" Tag") : QStringLiteral(" Tage"));
}

// Stands after "von", hence the dative: 30 gives "30 Tagen", exactly 1 gives "1 Tag".
QString ofDaysText(const SummaryLine& z)
{
    return formatDays(z.entitlementSum) + (z.entitlementSum == 1.0 ? QStringLiteral(" Tag") : QStringLiteral(" Tagen"));
}

} // namespace

SummaryLine reasonSummary(store::Database& db, int lfdnr, int year, const QString& reason)
{
    const auto days = store::Kalender(db).forEmployee(lfdnr, QDate(year, 1, 1), QDate(year, 12, 31));
    return rowFor(computeSummary(days, store::Anspruch(db).forEmployee(lfdnr), year), reason);
}

QString remainderText(const SummaryLine& z, int year)
{
    if (!z.hasEntitlement)
        return {};
    // "Urlaub" in any case fuses into "Resturlaub"; another reason stays a separate word, as in
    // "Rest Kur 2027".
    QString t = QStringLiteral("Rest%1 %2: %3 von %4")
                    .arg(z.reason.compare(QLatin1String("Urlaub"), Qt::CaseInsensitive) == 0 ? QStringLiteral("urlaub")
                                                                                              : QLatin1Char(' ') + z.reason)
                    .arg(year)
                    .arg(formatDays(z.remainder()), ofDaysText(z));
    if (z.notApproved() > 0)
        t += QStringLiteral(" (%1 nicht genehmigt)").arg(z.notApproved());
    return t;
}

QList<EntitlementUse> entitlementUse(store::Database& db, const AbsenceSave& s, const QList<QDate>& days)
{
    QList<EntitlementUse> out;
    if (days.isEmpty())
        return out;
    const int lfdnr = s.entry.LfdNr;
    const QString reason = store::trimmedRight(s.entry.Grund);
    const QSet<QDate> written(days.begin(), days.end());
    QMap<int, int> newPerYear;
    for (const QDate& d : days)
        newPerYear[d.year()] += 1;
    // One read over the years the range touches: the days there, and whether they carry the reason.
    const QDate first(days.first().year(), 1, 1), last(days.last().year(), 12, 31);
    // Whole years, because the same rows feed computeSummary below. The bounds come from the first
    // and last element, so `days` must be in ascending order.
    const auto existing = store::Kalender(db).forEmployee(lfdnr, first, last);
    // 30 December to 2 January starts with 2 new days in each year; if 31 December already carries
    // the reason, the old year drops to 1.
    for (const auto& k : existing)
        if (written.contains(k.Datum) && store::trimmedRight(k.Grund) == reason)
            newPerYear[k.Datum.year()] -= 1;
    const bool moved = s.editing && s.oldLfdNr == lfdnr && s.oldDate.isValid() && s.from != s.oldDate
                            && !written.contains(s.oldDate);
    // The count may go negative: moving an entry onto one day that already has the reason gives 1
    // - 1 - 1 = -1. The contains test keeps operator[] from adding a year without written days.
    if (moved) {
        for (const auto& k : existing)
            if (k.Datum == s.oldDate && store::trimmedRight(k.Grund) == reason && newPerYear.contains(k.Datum.year()))
                newPerYear[k.Datum.year()] -= 1;
    }
    const auto entitlements = store::Anspruch(db).forEmployee(lfdnr);
    for (auto it = newPerYear.cbegin(); it != newPerYear.cend(); ++it) {
        EntitlementUse v;
        v.year = it.key();
        v.newDays = it.value();
        v.before = rowFor(computeSummary(existing, entitlements, v.year), reason);
        if (v.before.hasEntitlement)
            out.append(v);
    }
    return out;
}

QString entitlementUseText(const QList<EntitlementUse>& uses, int daysInRange)
{
    QStringList parts{QStringLiteral("Der Zeitraum belegt %1.").arg(daysText(daysInRange))};
    for (const EntitlementUse& v : uses)
        parts << QStringLiteral("Rest %1: %2 von %3, danach %4.")
                     .arg(v.year)
                     .arg(formatDays(v.before.remainder()), ofDaysText(v.before), formatDays(v.remainderAfter()));
    return parts.join(QLatin1Char(' '));
}

QString overdrawnQuestion(const QList<EntitlementUse>& uses, const QString& reason)
{
    QStringList lines;
    // A year that is already overdrawn raises no question unless the save adds days to it. With 3
    // left, 5 new days ask (-2); with 5 left they do not (0).
    for (const EntitlementUse& v : uses)
        if (v.newDays > 0 && v.remainderAfter() < 0)
            lines << QStringLiteral("%1: Der Zeitraum belegt %2 %3, es bleiben aber nur %4 von %5.")
                          .arg(v.year)
                          .arg(daysText(v.newDays), store::trimmedRight(reason), formatDays(v.before.remainder()), ofDaysText(v.before));
    if (lines.isEmpty())
        return {};
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nTrotzdem eintragen?");
}

} // namespace kavendro
