#pragma once
// A report definition file (JSON) from the report directory: page, fonts, headings, the group
// header, the columns (a column may repeat over a number range, e.g. one per day) and line styles.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace kavendro::output {

struct ReportColumn {
    QString field;            // may hold {n} when repeated
    QString caption, caption2;
    double width = 10;        // relative to the other columns
    Qt::Alignment align = Qt::AlignLeft;
    QString repeatFrom, repeatTo;   // numbers or {Variable}; empty = no repeat
    bool shadeWeekend = false;      // with a {BeginOfMonth} variable: day n's weekday shaded
};

struct ReportLineStyle {
    QString field, equals;    // the style applies to lines whose field holds this value
    bool bold = false, italic = false, rule = false, lineAbove = false;
};

struct ReportDefinition {
    QString name;
    bool landscape = false;
    QString pageSize = QStringLiteral("A4");
    double marginMm = 10;
    QString fontFamily;
    double fontSize = 8;
    struct Heading { QString text; double fontSize = 10; bool bold = false; };
    QList<Heading> headings;        // at the top of every page
    QString groupField, groupText;  // group header when groupField changes; empty: none
    bool groupNewPage = false;
    QList<ReportColumn> columns;
    QList<ReportLineStyle> lineStyles;
    QString footerLeft, footerRight;

    // Reads `file`; nullopt with a German `error` naming the file when it is missing or broken.
    static std::optional<ReportDefinition> load(const QString& file, QString* error);
    static std::optional<ReportDefinition> fromJson(const QJsonObject& o, QString* error);
};

} // namespace kavendro::output
