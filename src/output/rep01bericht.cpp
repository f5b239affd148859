#include "output/rep01bericht.h"
#include "output/spreadsheet.h"
#include "domain/dates.h"

namespace kavendro::output {

ReportData rep01Report(const Rep01& rep, int month, int year, const QDate& weekStart)
{
    ReportData d;
    d.fields = Rep01::spalten();
    d.rows.reserve(rep.zeilen.size());
    for (const Rep01Zeile& z : rep.zeilen)
        d.rows << Rep01::werte(z);
    d.variables = {{QStringLiteral("Headline1"), rep.hHeadline1},
                   {QStringLiteral("Headline2"), rep.hHeadline2},
                   {QStringLiteral("LastDayOfMonth"), LastDayOfMonth(month, year)},
                   {QStringLiteral("BeginOfMonth"), QDate(year, month, 1)},
                   {QStringLiteral("BeginOfWeek"), weekStart}};
    return d;
}

QList<QVariantList> rep01Table(const Rep01& rep)
{
    constexpr int firstDay = 8;   // Tag1 follows Gruppier .. Kuerzel
    QList<QVariantList> rows;
    rows.reserve(rep.zeilen.size());
    for (const Rep01Zeile& z : rep.zeilen) {
        QVariantList v = Rep01::werte(z);
        v[0] = z.Gruppier.simplified();
        const bool counts = z.Summe == QLatin1String("SUMME2");
        const bool shares = z.Summe == QLatin1String("SUMME3");
        if ((counts || shares) && z.Groesse > 0) {
            for (int t = 0; t < 31; ++t) {
                if (z.Anzahl[t] == 0)
                    continue;
                v[firstDay + t] = counts ? QVariant(z.Anzahl[t])
                                         : QVariant::fromValue(Share{double(z.Anzahl[t]) / z.Groesse});
            }
        }
        rows << v;
    }
    return rows;
}

} // namespace kavendro::output
