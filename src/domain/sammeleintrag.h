#pragma once
// One absence for many employees at once (a works holiday, a training week, a trade fair): who
// is chosen, what the entry would write and overwrite, and the save in one transaction.
#include "domain/atrules.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kavendro {

namespace store { class Database; }

// The choice: every employee of the departments, every member of the groups, and single
// employees; employees who have left only when `ausgeschiedene` is set.
struct BulkChoice {
    QStringList abteilungen;
    QStringList gruppen;
    QList<int> mitarbeiter;
    bool ausgeschiedene = false;
};
// The chosen employees' numbers, ascending, each once.
QList<int> bulkEmployees(store::Database& db, const BulkChoice& auswahl);

struct BulkPlan {
    QList<int> lfdnrs;
    QList<QDate> tage;          // the counting days of the range
    int ueberschrieben = 0;     // existing days of the chosen employees in those days
    int andereGruende = 0;      // of them, days of another reason
    int zeilen() const { return int(lfdnrs.size() * tage.size()); }
};
// What saving `s` (its vorlage without LfdNr) for `lfdnrs` would do, from one read of the range.
BulkPlan planBulkEntry(store::Database& db, const AtSpeichern& s, const QList<int>& lfdnrs);
// The window's summary line of a plan.
QString bulkPlanText(const BulkPlan& plan);

// Writes the entry for every employee and counting day in one transaction, whole or not at all.
// Without `andereUeberschreiben` days that carry another reason stay as they are. Returns the
// number of days written.
int saveBulkEntry(store::Database& db, const AtSpeichern& s, const QList<int>& lfdnrs,
                           bool andereUeberschreiben);

} // namespace kavendro
