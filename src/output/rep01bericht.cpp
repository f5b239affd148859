#include "output/rep01bericht.h"
#include "domain/dates.h"

namespace kavendro::output {

ReportData rep01Bericht(const Rep01& rep, int monat, int jahr, const QDate& beginnDatum)
{
    ReportData d;
    d.fields = Rep01::spalten();
    d.rows.reserve(rep.zeilen.size());
    for (const Rep01Zeile& z : rep.zeilen)
        d.rows << Rep01::werte(z);
    d.variables = {{QStringLiteral("Headline1"), rep.hHeadline1},
                   {QStringLiteral("Headline2"), rep.hHeadline2},
                   {QStringLiteral("LastDayOfMonth"), LastDayOfMonth(monat, jahr)},
                   {QStringLiteral("BeginOfMonth"), QDate(jahr, monat, 1)},
                   {QStringLiteral("BeginOfWeek"), beginnDatum}};
    return d;
}

} // namespace kavendro::output
