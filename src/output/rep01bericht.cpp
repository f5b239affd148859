#include "output/rep01bericht.h"
#include "output/spreadsheet.h"
#include "domain/dates.h"

namespace kavendro::output {

ReportData rep01Report(const Rep01& rep, int month, int year, const QDate& weekStart)
{
    ReportData d;
    d.fields = Rep01::columns();
    d.rows.reserve(rep.lines.size());
    for (const Rep01Line& z : rep.lines)
        d.rows << Rep01::values(z);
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
    rows.reserve(rep.lines.size());
    for (const Rep01Line& z : rep.lines) {
        QVariantList v = Rep01::values(z);
        v[0] = z.Gruppier.simplified();
        const bool counts = z.Summe == QLatin1String("SUMME2");
        const bool shares = z.Summe == QLatin1String("SUMME3");
        if ((counts || shares) && z.groupSize > 0) {
            for (int t = 0; t < 31; ++t) {
                if (z.Anzahl[t] == 0)
                    continue;
                v[firstDay + t] = counts ? QVariant(z.Anzahl[t])
                                         : QVariant::fromValue(Share{double(z.Anzahl[t]) / z.groupSize});
            }
        }
        rows << v;
    }
    return rows;
}

} // namespace kavendro::output
