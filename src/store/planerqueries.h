#pragma once
// Reads of the planner, each one round trip: the joined absence read, the lean reads its views
// and tree are built from (the employees, the days of a span, who is absent per day), the
// employees born on a day and the employees with given numbers.
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/queries.h"

#include <QList>
#include <QStringList>

namespace kavendro::store {

// The absences from..to whose employee exists, in the order of absencesBetween (date,
// department, last name, number), with only what the planner's views show: of the day LfdNr,
// Datum, Grund, Genehmigt, Info, VertrLfdNr; of the employee id, LfdNr, Nachname, Vorname,
// Anrede, Abteilung, Kuerzel, deAktiv. The other fields stay empty.
QList<AbsenceRow> planAbsencesBetween(Database& db, const QDate& from, const QDate& to);

// Every existing employee in last-name order (nachname_key, then row id), with only what the
// planner shows of him: LfdNr, Nachname, Vorname, Anrede, Tel, Abteilung, Kuerzel, deAktiv (the
// other fields stay empty). With `nachnameKeys` each row's stored last-name key comes beside it.
QList<MitarbRow> planStaff(Database& db, QStringList* nachnameKeys = nullptr);

// The absences from..to, employee not checked, by date and number, with LfdNr, Datum, Grund,
// Genehmigt, Info and VertrLfdNr (the other fields stay empty).
QList<KalenderRow> planDaysBetween(Database& db, const QDate& from, const QDate& to);

// Who is absent on each day from..to that has absences (employee not checked), by date; the
// numbers of a day in no particular order.
struct AbsentOn {
    QDate Datum;
    QList<int> LfdNr;
};
QList<AbsentOn> absentNumbersBetween(Database& db, const QDate& from, const QDate& to);

// Employees whose birthday (GebDatum) falls on that month and day of any year, by LfdNr.
QList<MitarbRow> employeesBornOn(Database& db, int month, int day);
// Employees with these numbers (unknown numbers are left out), by LfdNr.
QList<MitarbRow> employeesWithNumbers(Database& db, const QList<int>& lfdnrs);

} // namespace kavendro::store
