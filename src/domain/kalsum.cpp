/*
 * Counts absence days and entitlements into one line per reason and turns those lines into list
 * text or chart text. computeSummary makes the lines that summaryListText and summaryChartData
 * read, and parseGraphData splits the chart text back into captions and values. readChartTemplate
 * stands apart from them and reads how the chart is to look. Nothing is kept between calls.
 */
#include "domain/kalsum.h"
#include "domain/mitfilter.h"
#include "store/values.h"

#include <QStringList>
#include <cmath>

namespace kavendro {

namespace {
// Finds the line of a reason or appends one. Trailing blanks are dropped, but case counts. The
// reference points into the list and holds only until the next append, so a caller must finish
// with it before calling again.
SummaryLine& rowFor(QList<SummaryLine>& lines, const QString& reason)
{
    const QString name = store::trimmedRight(reason);
    for (auto& z : lines)
        if (z.reason == name)
            return z;
    SummaryLine added;
    added.reason = name;
    lines.append(added);
    return lines.last();
}
} // namespace

QList<SummaryLine> computeSummary(const QList<store::KalenderRow>& days,
                                  const QList<store::AnspruchRow>& entitlements, int year)
{
    QList<SummaryLine> lines;
    for (const auto& t : days) {
        if (!t.Datum.isValid() || t.Datum.year() != year)
            continue;
        SummaryLine& z = rowFor(lines, t.Grund);
        ++z.counters[size_t(t.Datum.month())];
        int total = 0;
        for (int m = 1; m <= 12; ++m)
            total += z.counters[size_t(m)];
        z.counters[13] = total;
        if (t.Genehmigt)
            ++z.counters[14];
    }
    for (const auto& a : entitlements)
        if (a.Jahr == year) {
            SummaryLine& z = rowFor(lines, a.Grund);
            // Rows of one year and reason add up; the column shows what the remainder counts from.
            z.hasEntitlement = true;
            z.entitlementSum += a.Anzahl;
            // Rounded from the exact sum, not added up from rounded rows: 2.5 and 2.5 give 5, not
            // 6. A lone 12.5 shows as 13 here, while remainder() still counts from 12.5.
            z.counters[15] = int(std::lround(z.entitlementSum));
        }
    return lines;
}

QString summaryListText(const SummaryLine& z)
{
    QStringList parts{z.reason};
    for (int m = 1; m <= 12; ++m)
        parts << QString::number(z.month(m)).rightJustified(2);
    for (int i = 13; i <= 15; ++i)
        parts << QString::number(z.counters[size_t(i)]).rightJustified(3);
    parts << (z.hasEntitlement ? formatDays(z.remainder()).rightJustified(5) : QString());
    return parts.join(QLatin1Char(';'));
}

QString formatDays(double days)
{
    // Entitlements are whole or half days; two places keep a quarter day readable too.
    QString t = QString::number(std::round(days * 100.0) / 100.0, 'f', 2);
    // The two fixed places guarantee a decimal point, so this stops there at the latest: 12.50
    // becomes 12.5, and 100.00 keeps the zeros of its hundred.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // A tiny negative such as -0.004 rounds to negative zero, which must not show a sign.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString summaryChartData(const QList<SummaryLine>& lines)
{
    QString text = QStringLiteral("Grund\tnicht genehmigt\tgenehmigt\r\n");
    for (const auto& z : lines)
        text += z.reason + QLatin1Char('\t') + QString::number(z.notApproved()).rightJustified(10) + QLatin1Char('\t')
                + QString::number(z.approved()).rightJustified(10) + QLatin1Char('\n');
    return text;
}

ChartData parseGraphData(const QString& text)
{
    ChartData g;
    QStringList lines = text.split(QLatin1Char('\n'));
    bool header = true;
    for (QString line : lines) {
        // summaryChartData ends its header with CR LF; a CR left on would become part of the last
        // caption.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The split leaves an empty piece after the final LF. A row with a blank reason still
        // holds its tabs and is kept.
        if (line.isEmpty())
            continue;
        QStringList parts = line.split(QLatin1Char('\t'));
        if (header) {
            header = false;
            g.columns = parts.mid(1);
            continue;
        }
        QList<double> values;
        for (int i = 1; i < parts.size(); ++i)
            values << parts[i].trimmed().toDouble();
        g.lines.append({parts.first(), values});
    }
    return g;
}

} // namespace kavendro

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kavendro {

ChartTemplate readChartTemplate(const QByteArray& bytes)
{
    ChartTemplate v;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return v;
    const QJsonObject o = doc.object();
    const QString type = o.value(QStringLiteral("typ")).toString();
    if (type == QLatin1String("gestapelt") || type == QLatin1String("balken"))
        v.type = type;
    v.title = o.value(QStringLiteral("titel")).toString();
    const QJsonArray colours = o.value(QStringLiteral("farben")).toArray();
    // Takes no more colours than the default list holds. An entry that is no number leaves its
    // default, so the list keeps its length.
    for (int i = 0; i < colours.size() && i < v.colours.size(); ++i)
        if (colours[i].isDouble())
            v.colours[i] = colours[i].toInt();
    v.legend = o.value(QStringLiteral("legende")).toBool(true);
    return v;
}

} // namespace kavendro
