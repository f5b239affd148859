#pragma once
// Table-level maintenance: wipe chosen tables to their starting rows, reorganise every table.
// Both need the database for this workstation alone (requireExclusive()).
#include "store/database.h"
#include <QList>
#include <functional>

namespace kavendro::store {

enum class WipeTable { Kalender, Mitarb, Abt, Grp, Grund, MitGrp, Anspruch };

// Removes every row of each chosen table (marked ones included), in the given order, and
// writes the starting rows (Mitarb: the sample employee 1 in "Standard"; Abt, Grp, Grund: row 1
// "Standard"). One transaction. Feiertag, Graphen and Tips are never touched.
void wipe(Database& db, const QList<WipeTable>& tables);
// Every table wipe() knows, to its starting rows: a new database as the program starts it.
void initialise(Database& db);

// Purges marked rows, rebuilds the indexes and compacts, table by table in the fixed order
// (Mitarb, Kalender, Abt, Grp, Grund, MitGrp, Feiertag, Anspruch). After each table `progress`
// gets its status line, e.g. "Mitarbeiter (    12)"; at the end "Fertig...".
void reorganise(Database& db, const std::function<void(const QString& line)>& progress);

} // namespace kavendro::store
