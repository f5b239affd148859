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
// employees; employees who have left only when `includeLeft` is set.
struct BulkChoice {
    QStringList departments;
    QStringList groups;
    QList<int> employees;
    bool includeLeft = false;
};
// The chosen employees' numbers, ascending, each once.
QList<int> bulkEmployees(store::Database& db, const BulkChoice& choice);

struct BulkPlan {
    QList<int> lfdnrs;
    QList<QDate> days;          // the counting days of the range
    int overwritten = 0;     // existing days of the chosen employees in those days
    int otherReasons = 0;      // of them, days of another reason
    int rowCount() const { return int(lfdnrs.size() * days.size()); }
};
// What saving `s` (its vorlage without LfdNr) for `lfdnrs` would do, from one read of the range.
BulkPlan planBulkEntry(store::Database& db, const AbsenceSave& s, const QList<int>& lfdnrs);
// The window's summary line of a plan.
QString bulkPlanText(const BulkPlan& plan);

// Writes the entry for every employee and counting day in one transaction, whole or not at all.
// Without `overwriteOthers` days that carry another reason stay as they are. Returns the
// number of days written.
int saveBulkEntry(store::Database& db, const AbsenceSave& s, const QList<int>& lfdnrs,
                           bool overwriteOthers);

} // namespace kavendro
