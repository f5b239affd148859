#pragma once
// The public holidays of Germany, nationwide and per state, computed for a year (Easter by
// Gauss's rule), and their generation into the holiday table.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kavendro {

namespace store { class Database; }

struct Holiday {
    QDate Datum;
    QString Bez;
};

// Easter Sunday of a Gregorian year (1583 and later).
QDate easterSunday(int year);
// Neujahr, Karfreitag, Ostermontag, Tag der Arbeit, Christi Himmelfahrt, Pfingstmontag,
// Tag der Deutschen Einheit (from 1990), 1. and 2. Weihnachtstag, in date order.
QList<Holiday> germanHolidays(int year);

// The sixteen states and, first, the nationwide holidays alone.
enum class HolidayRegion { Nationwide, BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL, SN, ST, SH, TH };

struct RegionInfo {
    HolidayRegion land;
    QString kuerzel;      // "DE" for the nationwide holidays, else the state's two letters
    QString name;         // "bundesweit", "Baden-Württemberg", ...
};
// "bundesweit" first, then the states in the order of their names.
const QList<RegionInfo>& regions();
// By two-letter code or name, case-insensitive; nullopt when none fits.
std::optional<HolidayRegion> findRegion(const QString& kuerzelOderName);
const RegionInfo& regionInfo(HolidayRegion land);

// The public holidays of `land` in `year`, in date order. A holiday kept only in some
// communities of a state counts where most of them keep it: Mariä Himmelfahrt in Bavaria, but
// not Fronleichnam in Saxony and Thuringia nor the Augsburg peace festival.
QList<Holiday> holidaysOf(int year, HolidayRegion land);

// The colour generated holidays receive (Windows RGB): a light red.
constexpr int HolidayColor = 0xBEBEFF;

// The years that generation accepts.
constexpr int FirstHolidayYear = 1990;
constexpr int LastHolidayYear = 2100;

// Adds the holidays of `land` for the years fromYear..toYear to table Feiertag in one
// transaction, each with `colour`; a date that already holds a holiday of the same name (blanks
// and case aside) is skipped. Returns the number of rows added.
int generateHolidays(store::Database& db, int fromYear, int toYear, HolidayRegion land, int colour = HolidayColor);

} // namespace kavendro
