/*
 * Reads a report definition from JSON into plain structs. load() handles the file and the JSON
 * syntax, then fromJson() fills the definition section by section and checks the columns. Missing
 * sections read as empty objects or arrays, so their defaults stand. A failure gives nullopt and,
 * if the caller passed an error pointer, a German message.
 */
#include "output/reportdefinition.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace kavendro::output {

namespace {

// A repeat bound may be a JSON number or a text: 1 becomes "1", and "{LastDayOfMonth}" stays as it
// is until the engine expands it. A number with a fraction reads as 0.
QString numberOrText(const QJsonValue& v)
{
    return v.isDouble() ? QString::number(v.toInt()) : v.toString();
}

// A missing or unknown word falls back to left.
Qt::Alignment alignment(const QString& s)
{
    if (s == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (s == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

} // namespace

std::optional<ReportDefinition> ReportDefinition::fromJson(const QJsonObject& o, QString* error)
{
    ReportDefinition d;
    d.name = o.value(QLatin1String("name")).toString();
    const QJsonObject page = o.value(QLatin1String("page")).toObject();
    d.landscape = page.value(QLatin1String("orientation")).toString() == QLatin1String("landscape");
    // The present value is passed as the fallback, so a missing size keeps the struct's A4 and a
    // missing margin its 10 mm.
    d.pageSize = page.value(QLatin1String("size")).toString(d.pageSize);
    d.marginMm = page.value(QLatin1String("margin")).toDouble(d.marginMm);
    const QJsonObject font = o.value(QLatin1String("font")).toObject();
    d.fontFamily = font.value(QLatin1String("family")).toString();
    d.fontSize = font.value(QLatin1String("size")).toDouble(d.fontSize);
    for (const QJsonValue& v : o.value(QLatin1String("headings")).toArray()) {
        const QJsonObject h = v.toObject();
        d.headings.append({h.value(QLatin1String("text")).toString(), h.value(QLatin1String("size")).toDouble(10),
                           h.value(QLatin1String("bold")).toBool()});
    }
    const QJsonObject group = o.value(QLatin1String("group")).toObject();
    d.groupField = group.value(QLatin1String("field")).toString();
    d.groupText = group.value(QLatin1String("text")).toString();
    d.groupNewPage = group.value(QLatin1String("newPage")).toBool();
    for (const QJsonValue& v : o.value(QLatin1String("columns")).toArray()) {
        const QJsonObject c = v.toObject();
        ReportColumn col;
        col.field = c.value(QLatin1String("field")).toString();
        col.caption = c.value(QLatin1String("caption")).toString();
        col.caption2 = c.value(QLatin1String("caption2")).toString();
        col.width = c.value(QLatin1String("width")).toDouble(col.width);
        col.align = alignment(c.value(QLatin1String("align")).toString());
        const QJsonArray rep = c.value(QLatin1String("repeat")).toArray();
        // Both bounds or none: a list with more or fewer than two entries leaves them empty, and
        // the column appears once.
        if (rep.size() == 2) {
            col.repeatFrom = numberOrText(rep[0]);
            col.repeatTo = numberOrText(rep[1]);
        }
        col.shadeWeekend = c.value(QLatin1String("shadeWeekend")).toBool();
        // A missing width keeps 10, so this refuses a width given as 0 or less. The engine divides
        // by the sum of the widths and relies on it being above zero.
        if (col.field.isEmpty() || col.width <= 0) {
            if (error)
                *error = QStringLiteral("Eine Spalte hat kein Feld oder keine Breite.");
            return std::nullopt;
        }
        d.columns << col;
    }
    if (d.columns.isEmpty()) {
        if (error)
            *error = QStringLiteral("Der Bericht hat keine Spalten.");
        return std::nullopt;
    }
    for (const QJsonValue& v : o.value(QLatin1String("lineStyles")).toArray()) {
        const QJsonObject s = v.toObject();
        // Filled by position, so the order here must match the fields of ReportLineStyle; the four
        // flags are off when missing.
        d.lineStyles.append({s.value(QLatin1String("field")).toString(), s.value(QLatin1String("equals")).toString(),
                             s.value(QLatin1String("bold")).toBool(), s.value(QLatin1String("italic")).toBool(),
                             s.value(QLatin1String("rule")).toBool(), s.value(QLatin1String("lineAbove")).toBool()});
    }
    const QJsonObject footer = o.value(QLatin1String("footer")).toObject();
    d.footerLeft = footer.value(QLatin1String("left")).toString();
    d.footerRight = footer.value(QLatin1String("right")).toString();
    return d;
}

std::optional<ReportDefinition> ReportDefinition::load(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Die Berichtsdatei \"%1\" konnte nicht gelesen werden.").arg(file);
        return std::nullopt;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    // JSON with an array at its top level parses without error, yet is refused here too.
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = QStringLiteral("Die Berichtsdatei \"%1\" ist fehlerhaft (Zeichen %2).").arg(file).arg(pe.offset);
        return std::nullopt;
    }
    QString detail;
    auto d = fromJson(doc.object(), &detail);
    // fromJson() knows no file name, so its message is wrapped here in one that names the file.
    if (!d && error)
        *error = QStringLiteral("Die Berichtsdatei \"%1\" ist fehlerhaft: %2").arg(file, detail);
    return d;
}

} // namespace kavendro::output
