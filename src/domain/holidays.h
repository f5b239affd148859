#pragma once
// The public holidays kept nationwide in Germany, computed for a year (Easter by Gauss's rule).
#include <QDate>
#include <QList>
#include <QString>

namespace kavendro {

struct Holiday {
    QDate Datum;
    QString Bez;
};

// Easter Sunday of a Gregorian year (1583 and later).
QDate easterSunday(int year);
// Neujahr, Karfreitag, Ostermontag, Tag der Arbeit, Christi Himmelfahrt, Pfingstmontag,
// Tag der Deutschen Einheit (from 1990), 1. and 2. Weihnachtstag, in date order.
QList<Holiday> germanHolidays(int year);

} // namespace kavendro
