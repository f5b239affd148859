#include "output/rep01bericht.h"
#include "output/spreadsheet.h"
#include "domain/dates.h"

namespace kavendro::output {

namespace {
constexpr int firstDay = 8;   // Tag1 follows Gruppier .. Kuerzel
}

ReportData rep01Report(const Rep01& rep, int month, int year, const QDate& weekStart)
{
    ReportData d;
    d.fields = Rep01::columns();
    // The lines are shared, not copied; a text is taken when the engine asks for it.
    d.cellRows = int(rep.lines.size());
    d.cell = [lines = rep.lines](int row, int column) {
        const Rep01Line& z = lines[row];
        switch (column) {
        case 0: return z.Gruppier;
        case 1: return z.Summe;
        case 2: return QString::number(z.LfdNr);
        case 3: return z.Nachname;
        case 4: return z.Vorname;
        case 5: return z.Abteilung;
        case 6: return z.Gruppe;
        case 7: return z.Kuerzel;
        default: return z.Tag[size_t(column - firstDay)];
        }
    };
    d.variables = {{QStringLiteral("Headline1"), rep.hHeadline1},
                   {QStringLiteral("Headline2"), rep.hHeadline2},
                   {QStringLiteral("LastDayOfMonth"), LastDayOfMonth(month, year)},
                   {QStringLiteral("BeginOfMonth"), QDate(year, month, 1)},
                   {QStringLiteral("BeginOfWeek"), weekStart}};
    return d;
}

QList<QVariantList> rep01Table(const Rep01& rep)
{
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
