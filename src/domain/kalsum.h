#pragma once
// The yearly summary of one employee: per reason the absence days of each month, the year total,
// the approved days and the entitlement; the list texts and the chart's data text.
#include "store/anspruch.h"
#include "store/kalender.h"

#include <QList>
#include <QString>
#include <array>

namespace kavendro {

// One reason of the summary: counters 1..12 are the months, 13 the year total, 14 the approved
// days, 15 the entitlement (of the last entitlement row met).
struct SummaryLine {
    QString reason;
    std::array<int, 16> counters{};      // index 1..15 used, as the counters are numbered
    // All entitlement rows of the year and reason together, half days exact (a second row adds
    // to the first, as a carry-over from the year before does).
    bool hasEntitlement = false;
    double entitlementSum = 0;

    int month(int m) const { return counters[size_t(m)]; }
    int total() const { return counters[13]; }
    int approved() const { return counters[14]; }
    int notApproved() const { return total() - approved(); }
    // "Rest": the entitlement less the days taken, approved or not.
    double remainder() const { return entitlementSum - total(); }
};

// The per-reason table of employee rows `days` and entitlements `entitlements` for `year`: reasons
// in the order first met (days first, then entitlements); rows of other years are ignored.
QList<SummaryLine> computeSummary(const QList<store::KalenderRow>& days,
                                  const QList<store::AnspruchRow>& entitlements, int year);

// The list text of one reason: name, the twelve months in two places each, total, approved and
// entitlement in three places each, and the remainder (empty without an entitlement), separated
// by ";".
QString summaryListText(const SummaryLine& z);

// A number of days as German readers write it: "12", "12,5", "-3".
QString formatDays(double days);

// The chart's data: a tab-separated header line ("Grund", "nicht genehmigt", "genehmigt") ended by
// CR LF, then per reason its name, the days not approved and the approved days (ten places each),
// each line ended by LF.
QString summaryChartData(const QList<SummaryLine>& lines);

// The chart's data read back: column captions and, per line, a name and its values.
struct ChartData {
    QStringList columns;                          // the value columns' captions
    QList<std::pair<QString, QList<double>>> lines;
};
ChartData parseGraphData(const QString& text);

} // namespace kavendro

namespace kavendro {

// The stored chart object's look (the Graphen row's bytes, a small JSON object: "typ"
// "gestapelt" or "balken", "titel", "farben" as Windows RGB values, "legende"); empty or
// unreadable bytes give the standard look.
struct ChartTemplate {
    QString type = QStringLiteral("gestapelt");
    QString title;
    QList<int> colours{0x0000FF, 0x00C000};    // not approved red, approved green
    bool legend = true;
};
ChartTemplate readChartTemplate(const QByteArray& bytes);

} // namespace kavendro
