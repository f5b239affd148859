#pragma once
// Dates as the program shows and types them (17.08.2020), German names, the eight-digit key.
#include <QDate>
#include <QString>

namespace kavendro {

// "17.08.2020"; the empty text for the empty (null) date.
QString formatDate(const QDate& d);

enum class DateInput { Empty, Valid, Invalid };
// Parses dd.mm.yyyy strictly (also d.m.yyyy); impossible dates such as 31.04.2021 are Invalid,
// never shifted. Blank text is Empty. On Valid, `out` holds the date; else a null date.
DateInput parseDate(const QString& text, QDate& out);
// Convenience: the parsed date, or a null date for empty or invalid text.
QDate dateFromText(const QString& text);

// Monday = 1 .. Sunday = 7.
int weekday(const QDate& d);

// The month (1..12) and day (1..31) of a valid date, as QDate's month() and day() give them,
// counted straight from its Julian day (QDate asks its calendar for each). For passes over
// thousands of dates, such as finding whose birthday a day is.
struct MonthDay {
    int month = 0, day = 0;
    friend bool operator==(const MonthDay&, const MonthDay&) = default;
};
MonthDay monthDay(const QDate& d);
QString weekdayName(int weekday);        // "Montag" .. "Sonntag"
QString weekdayShort(int weekday);       // "Mo" .. "So"
QString monthName(int month);            // "Januar" .. "Dezember"

// The last year the year fields of the print dialog and the Excel calendar offer: five years
// beyond the current one, 2020 at least.
int lastPlanYear(int aktuellesJahr);

// Number of days of the month: 28, 29, 30 or 31.
int LastDayOfMonth(int month, int year);

// Eight-digit key: year, month, day ("20200817"); "        " (8 blanks) for the empty date.
QString dateKey(const QDate& d);
// A number right-aligned in `places` characters, blank-filled ("    12").
QString numberKey(int n, int places);

} // namespace kavendro
