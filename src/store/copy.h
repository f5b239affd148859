#pragma once
// Copying a whole database into an empty one, from either engine to either engine (the move of
// an office from its SQLite file to a PostgreSQL server, and back).
#include "store/database.h"

#include <QList>
#include <QString>
#include <functional>

namespace kavendro::store {

struct CopiedTable {
    QString table;
    qint64 source = 0;   // rows read from the source (unmarked ones)
    qint64 target = 0;   // rows in the target after the copy
};

// Copies every table of `from` into `to`: the rows not marked deleted, in their order, with the
// numbering's high-water marks (Nummern) and the chart copy (Graphen). Not copied: the schema
// version (the target has its own), the workstations present (Arbeitsplatz) and the change
// stamps (Aenderungen): they describe a connection to one database, not the data.
// `to` must hold no rows in any data table; both must be free of other workstations and at this
// program's schema version. One transaction on the target: on any failure it keeps nothing.
// `progress` gets one line per table. Returns the row counts of both sides, table by table.
QList<CopiedTable> copyDatabase(Database& from, Database& to, const std::function<void(const QString&)>& progress);

} // namespace kavendro::store
