#include "output/rep01bericht.h"
#include "output/spreadsheet.h"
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

QList<QVariantList> rep01Tabelle(const Rep01& rep)
{
    constexpr int ersterTag = 8;   // Tag1 follows Gruppier .. Kuerzel
    QList<QVariantList> rows;
    rows.reserve(rep.zeilen.size());
    for (const Rep01Zeile& z : rep.zeilen) {
        QVariantList v = Rep01::werte(z);
        v[0] = z.Gruppier.simplified();
        const bool absolut = z.Summe == QLatin1String("SUMME2");
        const bool prozent = z.Summe == QLatin1String("SUMME3");
        if ((absolut || prozent) && z.Groesse > 0) {
            for (int t = 0; t < 31; ++t) {
                if (z.Anzahl[t] == 0)
                    continue;
                v[ersterTag + t] = absolut ? QVariant(z.Anzahl[t])
                                           : QVariant::fromValue(Anteil{double(z.Anzahl[t]) / z.Groesse});
            }
        }
        rows << v;
    }
    return rows;
}

} // namespace kavendro::output
