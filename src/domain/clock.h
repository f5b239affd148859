#pragma once
// "Today" for every layer: the system's date, unless a test has fixed the day.
#include <QDate>

namespace kavendro {

QDate today();
// Fixes today() at `day`; a null date goes back to the system's date. For tests.
void setToday(const QDate& day);

} // namespace kavendro
