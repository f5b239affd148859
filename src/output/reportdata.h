#pragma once
// What a report runs over: a table (field names, rows in their order) and the named variables
// handed to the layout.
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kavendro::output {

struct ReportData {
    QStringList fields;
    QList<QVariantList> rows;
    QVariantMap variables;

    // The value of `field` in row `row`; invalid for an unknown field.
    QVariant value(int row, const QString& field) const;
};

} // namespace kavendro::output
