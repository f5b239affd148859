#pragma once
// The remaining entitlement of an employee for a reason and year, and what a range of days of
// the absence window does to it.
#include "domain/atrules.h"
#include "domain/kalsum.h"

#include <QList>
#include <QString>

namespace kavendro {

namespace store { class Database; }

// The reason's summary of one employee and year as the yearly summary computes it (days,
// approved days, entitlement rows), read from the store.
SummaryLine reasonSummary(store::Database& db, int lfdnr, int year, const QString& reason);

// The remainder line of the employee card: "Resturlaub 2027: 12,5 von 30 Tagen (3 nicht
// genehmigt)"; empty when there is no entitlement for the reason that year.
QString remainderText(const SummaryLine& z, int year);

// What the days of a save do to one year's entitlement of their reason.
struct EntitlementUse {
    int year = 0;
    int newDays = 0;        // written days of that year that do not carry the reason yet
    SummaryLine before;      // the reason's summary of that year before the save
    double remainderAfter() const { return before.remainder() - newDays; }
};
// Per year of the written days, in year order: how many more days of the reason the save adds
// (days of the reason already there are rewritten, not added; the edited entry that the save
// moves away gives its day back).
QList<EntitlementUse> entitlementUse(store::Database& db, const AbsenceSave& s, const QList<QDate>& days);

// The line beside the reason: "Der Zeitraum belegt 5 Tage." and, for each year with an
// entitlement, "Rest 2027: 12,5 von 30 Tagen, danach 7,5."
QString entitlementUseText(const QList<EntitlementUse>& uses, int daysInRange);
// The question before OK when a year's remainder would go below zero; empty when none does.
QString overdrawnQuestion(const QList<EntitlementUse>& uses, const QString& reason);

} // namespace kavendro
