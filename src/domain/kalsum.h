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
struct KalSumZeile {
    QString grund;
    std::array<int, 16> zaehler{};      // index 1..15 used, as the counters are numbered
    // All entitlement rows of the year and reason together, half days exact (a second row adds
    // to the first, as a carry-over from the year before does).
    bool hatAnspruch = false;
    double anspruchSumme = 0;

    int monat(int m) const { return zaehler[size_t(m)]; }
    int summe() const { return zaehler[13]; }
    int genehmigt() const { return zaehler[14]; }
    int anspruch() const { return zaehler[15]; }
    int nichtGenehmigt() const { return summe() - genehmigt(); }
    // "Rest": the entitlement less the days taken, approved or not.
    double rest() const { return anspruchSumme - summe(); }
};

// The per-reason table of employee rows `tage` and entitlements `ansprueche` for `jahr`: reasons
// in the order first met (days first, then entitlements); rows of other years are ignored.
QList<KalSumZeile> kalSumRechnen(const QList<store::KalenderRow>& tage,
                                 const QList<store::AnspruchRow>& ansprueche, int jahr);

// The list text of one reason: name, the twelve months in two places each, total, approved and
// entitlement in three places each, and the remainder (empty without an entitlement), separated
// by ";".
QString kalSumListText(const KalSumZeile& z);

// A number of days as German readers write it: "12", "12,5", "-3".
QString formatTage(double tage);

// The chart's data: a tab-separated header line ("Grund", "nicht genehmigt", "genehmigt") ended by
// CR LF, then per reason its name, the days not approved and the approved days (ten places each),
// each line ended by LF.
QString kalSumGraphDaten(const QList<KalSumZeile>& zeilen);

// The chart's data read back: column captions and, per line, a name and its values.
struct GraphDaten {
    QStringList spalten;                          // the value columns' captions
    QList<std::pair<QString, QList<double>>> zeilen;
};
GraphDaten parseGraphData(const QString& text);

} // namespace kavendro

namespace kavendro {

// The stored chart object's look (the Graphen row's bytes, a small JSON object: "typ"
// "gestapelt" or "balken", "titel", "farben" as Windows RGB values, "legende"); empty or
// unreadable bytes give the standard look.
struct GraphVorlage {
    QString typ = QStringLiteral("gestapelt");
    QString titel;
    QList<int> farben{0x0000FF, 0x00C000};    // not approved red, approved green
    bool legende = true;
};
GraphVorlage readChartTemplate(const QByteArray& daten);

} // namespace kavendro
