#pragma once
// Reads of the planner, each at most one round trip besides the check of the staff snapshot
// (staff.h): the joined absence read, the lean reads its views and tree are built from (the
// employees, the days of a span, who is absent per day), the employees born on a day and the
// employees with given numbers (these two from the snapshot alone).
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/queries.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <functional>

namespace kavendro::store {

// The absences from..to whose employee exists, as absencesBetween reads them (date,
// department, last name, number).
QList<AbsenceRow> planAbsencesBetween(Database& db, const QDate& from, const QDate& to);

// Every existing employee in last-name order (nachname_key, then number), from the staff
// snapshot (staff.h), which keeps it between reads. With `nachnameKeys` each row's stored
// last-name key comes beside it.
QList<MitarbRow> planStaff(Database& db, QStringList* nachnameKeys = nullptr);

// The absences from..to, employee not checked, by date and number, with LfdNr, Datum, Grund,
// Genehmigt, Info, VertrLfdNr and Wert (the other fields stay empty): the planner's, the month
// report's and the exports' read. `reached`, when given, is told the date of every few thousandth
// row as the read goes on; what it throws ends the read and passes on.
QList<KalenderRow> planDaysBetween(Database& db, const QDate& from, const QDate& to,
                                   const std::function<void(const QDate& reached)>& reached = {});

// The absences from..to, employee not checked, in no particular order, each handed to row() with
// its number, date, reason (UTF-8, valid only during the call) and approval; no row is kept. The
// month report's read.
void reasonDaysBetween(Database& db, const QDate& from, const QDate& to,
                       const std::function<void(int lfdnr, const QDate& datum, QByteArrayView grund, bool approved)>& row);

// Who is absent on each day from..to that has absences (employee not checked), by date; the
// numbers of a day in no particular order.
struct AbsentOn {
    QDate Datum;
    QList<int> LfdNr;
};
// With skipFrom..skipTo the days of that span are left out (a caller that has read them already).
QList<AbsentOn> absentNumbersBetween(Database& db, const QDate& from, const QDate& to, const QDate& skipFrom = {},
                                     const QDate& skipTo = {});

// The absence days from..to of the employees of one department (`abteilungKey` is the sortKey of
// its name), with LfdNr and Datum only, by date and number. One round trip.
QList<KalenderRow> departmentDaysBetween(Database& db, const QString& abteilungKey, const QDate& from, const QDate& to);

// Employees whose birthday (GebDatum) falls on that month and day of any year, by LfdNr.
QList<MitarbRow> employeesBornOn(Database& db, int month, int day);
// Employees with these numbers (unknown numbers are left out), by LfdNr.
QList<MitarbRow> employeesWithNumbers(Database& db, const QList<int>& lfdnrs);

} // namespace kavendro::store
