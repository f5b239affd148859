#pragma once
// What a report runs over: a table (field names, rows in their order) and the named variables
// handed to the layout.
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace kavendro::output {

struct ReportData {
    QStringList fields;
    QList<QVariantList> rows;
    QVariantMap variables;
    // Instead of `rows`: their number, and the text of a row's column, made when it is asked for.
    int cellRows = 0;
    std::function<QString(int row, int column)> cell;

    int rowCount() const { return cell ? cellRows : int(rows.size()); }
    // The value of column `column` (of `field`) in row `row`; invalid outside the table.
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& field) const { return value(row, int(fields.indexOf(field))); }
    // That value as text.
    QString text(int row, int column) const;
};

} // namespace kavendro::output
