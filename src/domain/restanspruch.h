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
KalSumZeile reasonSummary(store::Database& db, int lfdnr, int jahr, const QString& grund);

// The remainder line of the employee card: "Resturlaub 2027: 12,5 von 30 Tagen (3 nicht
// genehmigt)"; empty when there is no entitlement for the reason that year.
QString remainderText(const KalSumZeile& z, int jahr);

// What the days of a save do to one year's entitlement of their reason.
struct EntitlementUse {
    int jahr = 0;
    int neueTage = 0;        // written days of that year that do not carry the reason yet
    KalSumZeile vorher;      // the reason's summary of that year before the save
    double remainderAfter() const { return vorher.rest() - neueTage; }
};
// Per year of the written days, in year order: how many more days of the reason the save adds
// (days of the reason already there are rewritten, not added; the edited entry that the save
// moves away gives its day back).
QList<EntitlementUse> entitlementUse(store::Database& db, const AtSpeichern& s, const QList<QDate>& tage);

// The line beside the reason: "Der Zeitraum belegt 5 Tage." and, for each year with an
// entitlement, "Rest 2027: 12,5 von 30 Tagen, danach 7,5."
QString entitlementUseText(const QList<EntitlementUse>& verbrauch, int tageImZeitraum);
// The question before OK when a year's remainder would go below zero; empty when none does.
QString overdrawnQuestion(const QList<EntitlementUse>& verbrauch, const QString& grund);

} // namespace kavendro
