#pragma once
// Absences for other programs: the chosen employees' days over a range of dates, joined into runs
// (one employee, consecutive days with the same reason, approval, note and substitute), and the
// texts of the two exchange files: an iCalendar file with one all-day event per run, and a list
// for payroll as CSV in the form a German spreadsheet program opens directly.
#include "domain/rep01.h"
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <functional>
#include <memory>

namespace kavendro {

namespace store {
class Database;
struct StaffSnapshot;
} // namespace store

// Which days are exported: the range, one employee or the departments' employees, the reasons.
struct AbsenceChoice {
    QDate from, to;
    int lfdnr = 0;               // one employee; 0: every employee of the chosen departments
    Rep01Selection department, reason;
    bool hDeaktiv = false;       // employees who have left take part too
};

// One absent day with its employee and substitute (null when none or no longer there).
struct AbsentDay {
    const store::KalenderRow* day = nullptr;
    const store::MitarbRow* employee = nullptr;
    const store::MitarbRow* vertreter = nullptr;
};

// A run of days: von..bis both written; days between them that were not written are days the
// absence window leaves out by default (Saturday, Sunday, holiday).
struct AbsenceRun {
    const store::MitarbRow* employee = nullptr;
    const store::MitarbRow* vertreter = nullptr;
    QDate from, to;
    QString reason, info;
    bool approved = false;
    double days = 0;             // the days' values added up (a half day counts 0.5)
};

// The chosen days, by employee (department, last name, first name, number) and date. Owns what
// the AbsentDay pointers point to.
struct AbsenceData {
    std::shared_ptr<const store::StaffSnapshot> staff;
    QList<store::KalenderRow> lines;
    QList<AbsentDay> days;
    QSet<QDate> holidays;
};

// Reads the range's days, the staff and the holidays once each and keeps the chosen days.
AbsenceData loadAbsences(store::Database& db, const AbsenceChoice& a);

// Joins the days (by employee, then date) into runs. Two written days of one employee join when
// reason, approval, note and substitute are the same and every day between them is a Saturday,
// a Sunday or a holiday (days the absence window does not write unless asked to).
QList<AbsenceRun> joinRuns(const QList<AbsentDay>& days, const QSet<QDate>& holidays);

// The iCalendar text (RFC 5545): one all-day event per run, lines folded at 75 octets, CRLF.
// `stempel` is the DTSTAMP of every event (the time of the export).
QByteArray icsText(const QList<AbsenceRun>& runs, const QDateTime& stempel);
// Text escaped for an iCalendar TEXT value: backslash, semicolon, comma, line breaks.
QString icsEscape(const QString& text);
// One content line folded to lines of at most 75 octets, never inside a UTF-8 sequence, each
// line ended by CRLF.
QByteArray icsFold(const QByteArray& line);

// The CSV lists (UTF-8 with BOM, ';' separators, CRLF, German dates and decimal commas).
// One row per employee and day:
//   Personalnummer;Nachname;Vorname;Abteilung;Datum;Grund;Genehmigt;Tage
QByteArray csvDays(const QList<AbsentDay>& days);
// One row per run:
//   Personalnummer;Nachname;Vorname;Abteilung;Von;Bis;Grund;Genehmigt;Tage
QByteArray csvRuns(const QList<AbsenceRun>& runs);
// One field quoted as RFC 4180 says when it holds ';', '"' or a line break. A text that a
// spreadsheet would take for a formula (leading '=', '+', '-', '@') gets a leading apostrophe.
QString csvField(const QString& text);

// What a whole export writes: the calendar file, or the list with a line per day or per run.
enum class AbsenceFile { Ics, CsvDays, CsvRuns };

// How far a whole export is: `done` of `total` steps.
using ExportProgress = std::function<void(int done, int total)>;

struct AbsenceExport {
    QString errors;           // why the file was not written (German); empty when it was
    qsizetype days = 0;       // the absent days chosen
    qsizetype entries = 0;    // what the file holds: events, or the list's lines
};

// The export as the window and the administration tool make it: reads the chosen days, makes the
// file's text and writes the file whole or not at all (writeWholeFile); `stempel` is the
// calendar's DTSTAMP. `progress` is told every few thousand rows as the days are read, joined
// into runs and made into text and as the file is written; its last call, with done == total,
// comes when only the file's flush to disk and its move into place remain. What it throws stops
// the export and passes on: no file and no piece of one is left, a file of that name stays as it
// was.
AbsenceExport exportAbsences(store::Database& db, const AbsenceChoice& a, AbsenceFile kind, const QString& path,
                             const QDateTime& stempel, const ExportProgress& progress = {});

} // namespace kavendro
