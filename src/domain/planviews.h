#pragma once
// The planner's three views around its current date: the day list (absences and birthdays of
// the day), the seven week columns and the month texts. Built from lean reads: the employees
// once, the absences of the week with their fields, only the numbers of who is absent on each
// day of the month, the holidays of the month and the employees born on that day.
#include "domain/mitfilter.h"
#include "store/feiertag.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/planerqueries.h"
#include "store/queries.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace kavendro {

namespace store { class Database; struct StaffSnapshot; }

// Pictures of the day list (indexes into the list's image list).
enum PlanPicture { PicNotApproved = 3, PicApproved = 4, PicNote = 6 };

struct DayEntry {
    QString text;               // nine ";"-separated columns, the number in the last six places
    int approvalPicture = -1;   // column 2: PicNotApproved / PicApproved; -1 none
    int notePicture = -1;       // column 4: PicNote when there is a note; -1 none
    QString subText;            // the note, trimmed
    int subHeight = 0;          // 15 with a note, 0 without
    bool birthday = false;      // red text
};

struct WeekEntry {
    QString text;               // "name reason;number"
    QString subText;            // the note, trimmed
};

// The rows the day list and the seven columns of one week show (shared by them; internal to
// the views).
struct ViewRows;

// The day list: the day's absences in department, last-name and number order (or as given),
// then the birthdays in number order; each entry's texts made when asked for (a large staff has
// thousands of absences on one day, of which the list shows a few dozen).
class DayList {
public:
    // The part of an entry's text (from 0) that shows the name.
    static constexpr int NamePart = 4;

    DayList() = default;
    DayList(std::shared_ptr<const ViewRows> rows, int absences, int birthdays)
        : rows_(std::move(rows)), absences_(absences), birthdays_(birthdays)
    {
    }

    int count() const { return absences_ + birthdays_; }
    // The entry at `index` (0 .. count() - 1).
    DayEntry entry(int index) const;
    // Part NamePart of every entry's text, made without the rest of them: entry i shows
    // texts[of[i]]; entries of employees with the same name mostly share one text.
    struct Names {
        std::vector<QString> texts;
        std::vector<int> of;
    };
    Names names() const;

private:
    std::shared_ptr<const ViewRows> rows_;
    int absences_ = 0, birthdays_ = 0;
};

// One day of the week: its absences in last-name order, each entry's texts made when asked for
// (a large staff has thousands of absences a week, of which a column shows a few dozen).
class WeekColumn {
public:
    QDate date;
    QString header;             // "Mo.17.08.2020"

    WeekColumn() = default;
    WeekColumn(std::shared_ptr<const ViewRows> rows, int first, int count)
        : rows_(std::move(rows)), first_(first), count_(count)
    {
    }

    int count() const { return count_; }
    // The entry at `index` (0 .. count() - 1).
    WeekEntry entry(int index) const;

private:
    std::shared_ptr<const ViewRows> rows_;
    int first_ = 0, count_ = 0;   // the column's entries in rows_
};

struct PlanViews {
    QDate shownDate;
    QString shownDateTitle;          // "Montag 17.08.2020"
    DayList day;
    std::array<WeekColumn, 7> week;
    QMap<int, QString> monthTexts;   // day of month -> text (days without text are absent)
};

// A substitute as the day list shows him.
struct Substitute {
    QString Anrede, Nachname, Tel;
};

// The span one rebuild reads: from the earlier of the week's Monday and the month's first day
// to the later of the week's Sunday and the month's last day.
struct PlanSpan { QDate from, to; };
PlanSpan planSpan(const QDate& shownDate);
QDate mondayOf(const QDate& d);

// Texts of single entries.
QString absenceName(const QString& nachname, const QString& vorname, const QString& anrede);
QString birthdayName(const QString& nachname, const QString& vorname, const QString& anrede);
QString substituteText(const Substitute& v);
QString weekHeader(const QDate& d);
QString dateTitle(const QDate& d);

// What one rebuild reads (see readPlanViews).
struct PlanData {
    // Every existing employee once, in last-name order (last-name key, then number).
    QList<store::MitarbRow> staff;
    // Optional: the snapshot `staff` was taken from (its number index is then used).
    std::shared_ptr<const store::StaffSnapshot> snapshot;
    QList<store::KalenderRow> week;        // the absences Monday..Sunday, in any order
    // true: the day list shows the week's absences of the current day in department, last-name
    // and number order; false: `day` in the order given.
    bool dayFromWeek = true;
    QList<store::KalenderRow> day;
    QList<store::AbsentOn> month;          // who is absent on the days of the month
    QList<store::FeiertagRow> holidays;    // the month's holidays in date order
    QList<store::MitarbRow> born;          // as for the overload below
    // true: the birthdays are those in `staff` born on that day, found in the views' one pass
    // over the staff (`born` is not read).
    bool bornFromStaff = false;
    // The day's substitutes by number; with a snapshot, numbers missing here are looked up in it.
    QHash<int, Substitute> substitutes;
};
PlanViews buildPlanViews(const QDate& shownDate, const PlanData& data, const MitInFilt& filt);

// Builds the three views from joined rows. `absences` covers at least planSpan(shownDate) and is ordered by date,
// department and last name (store::absencesBetween); `holidays` covers the month in date order;
// `born` holds the employees in number order (others than those born on that day are skipped);
// `substitutes` maps substitute numbers to the employee (numbers missing: blank column).
PlanViews buildPlanViews(const QDate& shownDate, const QList<store::AbsenceRow>& absences,
                         const QList<store::FeiertagRow>& holidays,
                         const QList<store::MitarbRow>& born,
                         const QHash<int, Substitute>& substitutes, const MitInFilt& filt);

// Reads what the views need (the employees, the absences of the week, who is absent on the
// days of the month, holidays of the month, birthdays of the day, the group memberships when a
// group filter is set) and builds them.
PlanViews readPlanViews(store::Database& db, const QDate& shownDate, const MitFilter& filter);

} // namespace kavendro
