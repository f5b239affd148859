/*
 * Enters one absence for many employees: a choice is resolved into employee numbers, a plan counts
 * what the entry would touch, and the save writes the rows. Plan and save both take their days
 * from absenceDays and look up present entries through existingDays, so they judge a day alike.
 * The save does not take the plan but reads again, so its result can differ from the preview.
 */
#include "domain/sammeleintrag.h"
#include "domain/belegung.h"
#include "domain/clock.h"
#include "store/values.h"
#include "store/database.h"
#include "store/kalender.h"
#include "store/mitgrp.h"
#include "store/staff.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace kavendro {

namespace {

// The chosen employees' existing days in the range: by employee and day, the reason.
QHash<QPair<int, QDate>, QString> existingDays(store::Database& db, const QList<QDate>& days,
                                                 const QList<int>& lfdnrs)
{
    QHash<QPair<int, QDate>, QString> out;
    if (days.isEmpty() || lfdnrs.isEmpty())
        return out;
    // The read covers the whole span from first to last day; this set drops entries on days in
    // between that the absence leaves out.
    const QSet<QDate> counting(days.begin(), days.end());
    for (const auto& k : store::Kalender(db).forEmployees(lfdnrs, days.first(), days.last()))
        if (counting.contains(k.Datum))
            out.insert({k.LfdNr, k.Datum}, store::trimmedRight(k.Grund));
    return out;
}

} // namespace

// Departments, groups and single employees are united in a set, so someone chosen twice appears
// once. Numbers without a staff row are dropped, and so are employees who have left unless
// includeLeft is set.
QList<int> bulkEmployees(store::Database& db, const BulkChoice& a)
{
    const auto staff = db.staff();
    const QDate currentDay = today();
    QSet<QString> departments;
    for (const QString& n : a.departments)
        departments.insert(store::sortKey(n));
    QSet<int> numbers(a.employees.begin(), a.employees.end());
    // abteilungKeys runs parallel to rows and is compared with names put through sortKey.
    for (int i = 0; i < staff->rows.size(); ++i)
        if (departments.contains(staff->abteilungKeys[i]))
            numbers.insert(staff->rows[i].LfdNr);
    store::MitGrp memberships(db);
    for (const QString& g : a.groups)
        for (const auto& r : memberships.forGroup(g))
            numbers.insert(r.LfdNr);
    QList<int> out;
    for (int nr : numbers) {
        const store::MitarbRow* m = staff->find(nr);
        if (m && (a.includeLeft || !hasLeft(*m, currentDay)))
            out.append(nr);
    }
    // QSet has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

BulkPlan planBulkEntry(store::Database& db, const AbsenceSave& s, const QList<int>& lfdnrs)
{
    BulkPlan p;
    p.lfdnrs = lfdnrs;
    p.days = absenceDays(db, s);
    const QString reason = store::trimmedRight(s.entry.Grund);
    const auto existing = existingDays(db, p.days, lfdnrs);
    p.overwritten = int(existing.size());
    // Adds 1 per differing reason. Two days with "Urlaub" and one with "Kur", planned as "Urlaub",
    // give overwritten 3 and otherReasons 1.
    for (const QString& g : existing)
        p.otherReasons += g != reason;
    return p;
}

QString bulkPlanText(const BulkPlan& p)
{
    const auto days = [](qsizetype n) { return n == 1 ? QStringLiteral("1 Tag") : QStringLiteral("%1 Tage").arg(n); };
    QString t = QStringLiteral("%1 Mitarbeiter, %2 je Mitarbeiter: %3 %4 eingetragen")
                    .arg(p.lfdnrs.size())
                    .arg(days(p.days.size()), days(p.rowCount()), p.rowCount() == 1 ? QStringLiteral("wird") : QStringLiteral("werden"));
    if (p.overwritten > 0)
        t += QStringLiteral(", %1 überschrieben (%2 mit anderem Grund)")
                 .arg(p.overwritten == 1 ? QStringLiteral("1 vorhandener Tag")
                                            : QStringLiteral("%1 vorhandene Tage").arg(p.overwritten))
                 .arg(p.otherReasons);
    return t + QLatin1Char('.');
}

int saveBulkEntry(store::Database& db, const AbsenceSave& s, const QList<int>& lfdnrs,
                           bool overwriteOthers)
{
    const QList<QDate> days = absenceDays(db, s);
    const QString reason = store::trimmedRight(s.entry.Grund);
    QList<store::KalenderRow> rows;
    db.transaction([&] {
        // `rows` lives outside the lambda for the return value, so each run must start it empty.
        rows.clear();
        // Read inside the transaction, so that what is left alone is what is there now.
        const auto existing = overwriteOthers ? QHash<QPair<int, QDate>, QString>()
                                                    : existingDays(db, days, lfdnrs);
        store::KalenderRow r = s.entry;
        // The entry serves as template for many rows, so its own id must not go along.
        r.id = 0;
        r.Info = cleanInfo(r.Info);
        rows.reserve(lfdnrs.size() * days.size());
        for (int nr : lfdnrs)
            for (const QDate& d : days) {
                const auto it = existing.constFind({nr, d});
                // Days with the same reason are written again; only other reasons are left alone.
                // With overwriteOthers the lookup is empty and nothing is skipped.
                if (it != existing.cend() && *it != reason)
                    continue;
                r.LfdNr = nr;
                r.Datum = d;
                rows.append(r);
            }
        if (!rows.isEmpty())
            store::Kalender(db).upsertMany(rows);
    });
    // Counts the rows handed to upsertMany, rewritten days included; 0 when every day was skipped.
    return int(rows.size());
}

} // namespace kavendro
