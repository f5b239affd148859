#pragma once
// How many colleagues of an employee's department are absent on the days of a range: the
// busiest day, its line in the absence window and the question when a limit would be passed.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kavendro {

namespace store { class Database; struct MitarbRow; }

struct DepartmentLoad {
    QString department;        // the employee's department, as stored
    QDate day;                // the busiest day; invalid when no colleague is absent on any day
    int absent = 0;         // colleagues absent that day (the employee not counted)
    int employees = 0;      // the department's employees in service that day, the employee too
    // The share absent that day once the employee is absent too, in percent.
    double shareWithEmployee() const { return employees > 0 ? 100.0 * (absent + 1) / employees : 0.0; }
};

// Whether an employee has left before that day: the leaving date lies before it, or, without
// one, the employee is marked as departed.
bool hasLeft(const store::MitarbRow& m, const QDate& day);
// Whether an employee belongs to the staff on that day: joined by then and not left before.
bool inService(const store::MitarbRow& m, const QDate& day);

// The busiest of `days` in the department of employee `lfdnr`, from one read of the range.
// Absent counts every colleague with a day there, approved or not, who is in service that day;
// on equal counts the earlier day wins.
DepartmentLoad departmentLoad(store::Database& db, int lfdnr, const QList<QDate>& days);

// "Am 12.08.2027 sind bereits 3 von 8 Mitarbeitern der Abteilung Vertrieb abwesend."; empty when
// no colleague is absent.
QString departmentLoadText(const DepartmentLoad& b);

// [PLANUNG] MaxAbwesendProzent: the limit in percent; nullopt when empty or no number.
std::optional<double> maxAbsentPercent(const QString& value);
// The question before OK when the share would pass the limit; empty otherwise.
QString departmentLoadQuestion(const DepartmentLoad& b, std::optional<double> limit);

} // namespace kavendro
