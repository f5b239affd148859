/*
 * Answers with the day fixed in the program state, else with the system's date.
 */
#include "domain/clock.h"
#include "domain/programstate.h"

namespace kavendro {

QDate today()
{
    const QDate fixed = state().fixedToday;
    return fixed.isValid() ? fixed : QDate::currentDate();
}

void setToday(const QDate& day)
{
    state().fixedToday = day;
}

} // namespace kavendro
