#pragma once
// The rules of entering and deleting absences over a range of days: which days of a range are
// written, the same-reason run around an entry, the cleaned info text, the text summary for the
// clipboard, the mail link, and the save itself (one transaction).
#include "store/kalender.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>

namespace kavendro {

namespace store { class Database; }

// The weekday boxes (Monday = index 0 .. Sunday = index 6) and the holiday box.
struct DayChoice {
    std::array<bool, 7> weekdays{true, true, true, true, true, false, false};
    bool countHolidays = false;
};

// A day counts when the box of its weekday is ticked and, if it is a holiday, the holiday box too.
bool dayCounts(const QDate& day, const DayChoice& choice, bool isHoliday);
// The counting days from..to inclusive, ascending; empty when a date is empty or to < from.
QList<QDate> countingDays(const QDate& from, const QDate& to, const DayChoice& choice,
                          const QSet<QDate>& holidays);

// The two input checks before a range is written or deleted: the range (an empty or unreadable
// day counts as a wrong range) and the employee. The messages to show, in order; empty when fine.
QStringList checkRange(const QDate& from, const QDate& to, int lfdnr);

// The info text as stored: carriage returns removed, leading blanks dropped.
QString cleanInfo(const QString& info);

// The run of working days (Monday to Friday) around `day` whose entries carry `reason`.
// Saturdays and Sundays are passed over; the first other weekday without such an entry ends the
// run; each way is walked for at most `maxDays` calendar days.
struct SameReasonRun {
    QDate from, to;
    bool spansSeveralDays() const { return from.isValid() && to.isValid() && from != to; }
};
// reasonOn(day): the reason name of the employee's entry on that day, nullopt when there is none.
SameReasonRun findSameReasonRun(const QDate& day, const QString& reason,
                                 const std::function<std::optional<QString>(const QDate&)>& reasonOn,
                                 int maxDays = 9999);
// The same, read from the employee's days in the store.
SameReasonRun findSameReasonRun(store::Database& db, int lfdnr, const QDate& day, const QString& reason);

// What the clipboard summary of an absence is made of (the values shown in the window).
struct AbsenceSummary {
    QDate from, to;
    QString lastName, firstName;
    QString reason;
    bool hasSubstitute = false;
    QString substituteLastName, substituteFirstName, substitutePhone;
    QString info;
    bool approved = false;
};
// The summary, its lines joined by the platform's line break, none after the last line.
QString SetzeClipText(const AbsenceSummary& z);
// "mailto:" and the address, percent-encoded so that nothing in it adds header fields or a body.
QUrl mailtoUrl(const QString& address);

// One save of the absence window.
struct AbsenceSave {
    store::KalenderRow entry;     // all fields but Datum (LfdNr, Info, GrundNr, ..., UserName)
    QDate from, to;
    DayChoice days;
    // Edit mode: the entry the window was opened with; deleted when day or employee moved.
    bool editing = false;
    int oldLfdNr = 0;
    QDate oldDate;
};
// The working values of an absence that the absence window and the bulk entry share, under the
// names the windows give them: the range, the reason, the note, the approval and the day boxes.
struct AbsenceValues {
    QDate hDatum, hBisDatum;
    int hGrundNr = 0;
    QString hGrund;
    int hGrundFarbe = 0;
    QString hInfo;
    bool hGenehmigt = false;
    DayChoice hTage;            // hMontag .. hSonntag, hFeiertag
    // The save of these values by `user`: no employee yet, a new entry.
    AbsenceSave toSave(const QString& user) const;
};
// The rows the save writes (info cleaned, every counting day of the range).
QList<store::KalenderRow> absenceRows(const AbsenceSave& s, const QSet<QDate>& holidays);
// The days the save writes, the holidays of its range read from the store; empty for a wrong range.
QList<QDate> absenceDays(store::Database& db, const AbsenceSave& s);
// A day that another workstation wrote or deleted after a window had read it: the row stored
// now (nullopt: deleted).
struct ChangedDay {
    int lfdnr = 0;
    QDate day;
    std::optional<store::KalenderRow> now;
};

// The employees' days as a window read them: a save compares the days it writes with them, so
// that what another workstation stored meanwhile is not overwritten unseen.
class SeenDays {
public:
    // Reads all days of the employee, unless they were read already (0: nothing).
    void see(store::Database& db, int lfdnr);
    // The days as shown to the user: they count as read.
    void accept(const QList<ChangedDay>& changed);
    // The days of `lfdnr` among `days`, and his day `moved` when valid, that are stored otherwise
    // now than they were read (in the order given). Only days of employees read count.
    QList<ChangedDay> changedSince(store::Database& db, int lfdnr, const QList<QDate>& days, int movedLfdNr,
                                   const QDate& moved) const;

private:
    QHash<int, QHash<QDate, store::KalenderRow>> rows_;
};

// The question after a save found days changed meanwhile: which days hold what now, whether the
// entry shall overwrite them. At most `shown` days are named, the rest counted.
QString changedElsewhereQuestion(const QList<ChangedDay>& changed, int shown = 10);

// Writes the save in one transaction: the moved entry's deletion and all counting days, or, on a
// failure, nothing. Returns the number of days written; with no counting day it writes nothing
// and deletes nothing. Given `seen`, it first compares the days it would write and the moved
// entry with them, under the same lock; when one was changed meanwhile it writes nothing,
// returns 0 and puts those days into `changed`.
int saveAbsence(store::Database& db, const AbsenceSave& s, const SeenDays* seen = nullptr,
                QList<ChangedDay>* changed = nullptr);

} // namespace kavendro
