#pragma once
// Reads of the planner beside the joined absence read: the employees born on a day and the
// employees with given numbers, each one round trip.
#include "store/mitarb.h"
#include "store/queries.h"

#include <QList>

namespace kavendro::store {

// The absences from..to whose employee exists, in the order of absencesBetween (date,
// department, last name, number), with only what the planner's views show: of the day LfdNr,
// Datum, Grund, Genehmigt, Info, VertrLfdNr; of the employee id, LfdNr, Nachname, Vorname,
// Anrede, Abteilung, Kuerzel, deAktiv. The other fields stay empty.
QList<AbsenceRow> planAbsencesBetween(Database& db, const QDate& from, const QDate& to);

// Employees whose birthday (GebDatum) falls on that month and day of any year, by LfdNr.
QList<MitarbRow> employeesBornOn(Database& db, int month, int day);
// Employees with these numbers (unknown numbers are left out), by LfdNr.
QList<MitarbRow> employeesWithNumbers(Database& db, const QList<int>& lfdnrs);

} // namespace kavendro::store
