#pragma once
// Joined reads for the views and reports: one round trip each, never one query per employee.
#include "store/kalender.h"
#include "store/mitarb.h"
#include <QList>
#include <memory>

namespace kavendro::store {

// An absence day with its employee and substitute.
struct AbsenceRow {
    KalenderRow day;
    // The absent employee, shared with the connection's staff snapshot (never null: a row with
    // id 0 when the employee no longer exists).
    std::shared_ptr<const MitarbRow> employee;
    // The substitute, shared with the snapshot too; null when there is none or no longer one.
    std::shared_ptr<const MitarbRow> substitute;
};

} // namespace kavendro::store

// A day row and two shared pointers (which hold no pointer into themselves): a list of rows
// moves them as plain memory.
Q_DECLARE_TYPEINFO(kavendro::store::AbsenceRow, Q_RELOCATABLE_TYPE);

namespace kavendro::store {

// Absences from..to, ordered by date, then department and surname (sort keys), then LfdNr.
QList<AbsenceRow> absencesBetween(Database& db, const QDate& from, const QDate& to);

} // namespace kavendro::store
