#pragma once
// Reads of the planner beside the joined absence read: the employees born on a day and the
// employees with given numbers, each one round trip.
#include "store/mitarb.h"

#include <QList>

namespace kavendro::store {

// Employees whose birthday (GebDatum) falls on that month and day of any year, by LfdNr.
QList<MitarbRow> employeesBornOn(Database& db, int month, int day);
// Employees with these numbers (unknown numbers are left out), by LfdNr.
QList<MitarbRow> employeesWithNumbers(Database& db, const QList<int>& lfdnrs);

} // namespace kavendro::store
