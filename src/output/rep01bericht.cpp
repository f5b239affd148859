/*
 * Turns the month report's lines into two shapes: texts fetched cell by cell for the report
 * engine, and a finished table of typed values for the spreadsheet. Both keep the order of
 * rep.lines and the same columns, with the days following the fixed ones from firstDay on.
 */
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
    // Checks no range itself: ReportData::value and text do so before they call it. Column 8 gives
    // tag(0), column 12 gives tag(4).
    d.cell = [lines = rep.lines](int row, int column) {
        const Rep01Line z = lines[row];
        switch (column) {
        case 0: return z.gruppier();
        case 1: return z.summe();
        case 2: return QString::number(z.lfdNr());
        case 3: return z.nachname();
        case 4: return z.vorname();
        case 5: return z.abteilung();
        case 6: return z.gruppe();
        case 7: return z.kuerzel();
        default: return z.tag(size_t(column - firstDay));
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
    for (const Rep01Line z : rep.lines) {
        QVariantList v = Rep01::values(z);
        v[0] = z.gruppier().simplified();
        const bool counts = z.summe() == QLatin1String("SUMME2");
        const bool shares = z.summe() == QLatin1String("SUMME3");
        // A group size of 0 would divide by zero below, so such a line keeps the values it has.
        if ((counts || shares) && z.groupSize() > 0) {
            for (size_t t = 0; t < Rep01Line::days(); ++t) {
                const int n = z.anzahl(t);
                if (n == 0)
                    continue;
                // With a count of 3 in a group of 12, a SUMME2 line gets 3 and a SUMME3 line gets
                // Share 0.25.
                v[firstDay + qsizetype(t)] = counts ? QVariant(n) : QVariant::fromValue(Share{double(n) / z.groupSize()});
            }
        }
        rows << v;
    }
    return rows;
}

} // namespace kavendro::output
