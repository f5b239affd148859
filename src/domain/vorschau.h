#pragma once
// The preview of the coming days: for each day from today on, the absences (by department and
// last name) and then the birthdays (by number) of the employees that pass the filter, with the
// counts of birthdays, absences not approved and approved absences (one per entry, i.e. per day).
#include "domain/mitfilter.h"
#include "store/mitarb.h"
#include "store/queries.h"

#include <QDate>
#include <QList>
#include <QString>

namespace kavendro {

namespace store { class Database; }

// Picture of a birthday entry in the preview's list (the absence pictures are the day list's).
enum PreviewPicture { PicBirthday = 2 };

struct VorschauEntry {
    QString text;          // ten ";"-separated columns, the number in the last six places
    int picture = -1;      // column 3: PicBirthday, PicNotApproved or PicApproved
    int notePicture = -1;  // column 5: PicNote when the absence has a note
    QString subText;       // the note, trimmed
    int subHeight = 0;     // 15 with a note, 0 without
    bool birthday = false; // red text
};

struct VorschauListe {
    QList<VorschauEntry> entries;
    int birthdays = 0, notApproved = 0, approved = 0;
};

// "Nachname,V." as the preview shows employees.
QString vorschauName(const QString& lastName, const QString& firstName);
// A count right-aligned in six places.
QString previewCount(int n);

// Builds the preview of `days` days from `currentDay`. `absences` covers at least the range, ordered by
// date, department and last name (store::planAbsencesBetween); `staff` holds every employee in
// number order (for the birthdays and the substitutes, whom the filter does not hide). `name`: the
// last-name filter of the absences (its trailing blanks ignored; it does not apply to birthdays).
VorschauListe buildVorschau(const QDate& currentDay, int days, const QString& name,
                       const QList<store::AbsenceRow>& absences, const QList<store::MitarbRow>& staff,
                       const MitInFilt& filt);

// Reads the range's absences, the employees and (with a group filter) the memberships, one read
// each, and builds the preview.
VorschauListe readVorschau(store::Database& db, const QDate& currentDay, int days, const QString& name,
                      const MitFilter& filter);

} // namespace kavendro
