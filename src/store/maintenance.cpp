/*
 * Empties and tidies whole tables. wipe() clears the chosen tables in one transaction and gives
 * some of them a starting row; initialise() does so for its full list. reorganise() instead keeps
 * the live rows, removes the marked ones table by table, rebuilds indexes and finally compacts.
 * Both ways ask for exclusive use first and restart the employee change log once employee rows are
 * gone.
 */
#include "store/maintenance.h"
#include "store/engine.h"

namespace kavendro::store {

namespace {

const char* tableName(WipeTable t)
{
    // With no default label, compilers can warn when a new enumerator lacks its case.
    switch (t) {
    case WipeTable::Kalender: return "Kalender";
    case WipeTable::Mitarb: return "Mitarb";
    case WipeTable::Abt: return "Abt";
    case WipeTable::Grp: return "Grp";
    case WipeTable::Grund: return "Grund";
    case WipeTable::MitGrp: return "MitGrp";
    case WipeTable::Anspruch: return "Anspruch";
    }
    return "";
}

void writeStartingRow(Database& db, WipeTable t)
{
    switch (t) {
    case WipeTable::Mitarb:
        db.write("INSERT INTO Mitarb (LfdNr, Nachname, Vorname, Kuerzel, Abteilung, Tel, EMail, Info, Bild, "
                 "BeschArt, nachname_key, abteilung_key) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
                 {QString("Muster"), QString("Max"), QString("MM"), QString("Standard"), QString("0123 456789"),
                  QString("max.muster@example.com"), QString("Beispielmitarbeiter"), QString("Bilder\\muster.png"),
                  sortKey("Muster"), sortKey("Standard")});
        // The row above took number 1 without drawing it, so the counter is raised to at least 1;
        // a higher value stays.
        db.write("UPDATE Nummern SET Hoechste = 1 WHERE Tabelle = 'Mitarb' AND Hoechste < 1");
        break;
    case WipeTable::Abt:
        db.write("INSERT INTO Abt (AbtNr, Abteilung, AbtMutter, abteilung_key) VALUES (1, ?, '', ?)",
                 {QString("Standard"), sortKey("Standard")});
        break;
    case WipeTable::Grp:
        db.write("INSERT INTO Grp (GrpNr, Gruppe, gruppe_key) VALUES (1, ?, ?)",
                 {QString("Standard"), sortKey("Standard")});
        break;
    case WipeTable::Grund:
        db.write("INSERT INTO Grund (GrundNr, Grund, GrundFarbe, grund_key) VALUES (1, ?, 0, ?)",
                 {QString("Standard"), sortKey("Standard")});
        break;
    // Kalender, MitGrp and Anspruch get no starting row and stay empty.
    default:
        break;
    }
}

// After employee rows left the table for good: their numbers leave the change log, which then
// starts anew, so every snapshot from before is read whole.
void restartEmployeeLog(Database& db)
{
    // In wipe() this runs after the starting row is written, so number 1 counts as present and
    // keeps its log entries.
    db.write("DELETE FROM MitarbAenderungen WHERE LfdNr NOT IN (SELECT LfdNr FROM Mitarb)");
    db.write("UPDATE Aenderungen SET ProtokollAb = Stand WHERE Tabelle = 'Mitarb'");
}

} // namespace

void wipe(Database& db, const QList<WipeTable>& tables)
{
    db.transaction([&] {
        db.requireExclusive();
        for (WipeTable t : tables) {
            // Must run before the DELETE, while MAX(LfdNr) can still be read: with Hoechste 5 and
            // a highest LfdNr of 7 the counter becomes 7, with Hoechste 9 it stays.
            if (t == WipeTable::Mitarb)   // employee numbers given so far stay given
                db.write("UPDATE Nummern SET Hoechste = (SELECT COALESCE(MAX(LfdNr), 0) FROM Mitarb) "
                         "WHERE Tabelle = 'Mitarb' AND Hoechste < (SELECT COALESCE(MAX(LfdNr), 0) FROM Mitarb)");
            // A table name cannot be bound as a parameter, so it goes into the text. Without a
            // WHERE, marked and unmarked rows both go.
            db.write(QString("DELETE FROM %1").arg(tableName(t)));
            writeStartingRow(db, t);
            if (t == WipeTable::Mitarb)
                restartEmployeeLog(db);
        }
    });
}

void initialise(Database& db)
{
    // One call means one transaction: all these tables are reset, or none.
    wipe(db, {WipeTable::Kalender, WipeTable::Mitarb, WipeTable::Abt, WipeTable::Grp, WipeTable::Grund,
              WipeTable::MitGrp, WipeTable::Anspruch});
}

void reorganise(Database& db, const std::function<void(const QString& line)>& progress)
{
    struct Step {
        const char* table;
        const char* label;
    };
    static const Step steps[] = {
        {"Mitarb", "Mitarbeiter "},  {"Kalender", "Kalender "},
        {"Abt", "Abteilung "},       {"Grp", "Gruppen "},
        {"Grund", "Grund "},         {"MitGrp", "Gruppenzuordnung der Mitarbeiter"},
        {"Feiertag", "Feiertag "},   {"Anspruch", "Anspruch "},
    };
    const detail::EngineSql& sql = detail::engineSql(db.engine() == Engine::SQLite);
    db.requireExclusive();
    QStringList tables;
    for (const Step& s : steps) {
        int rows = 0;
        // Each table has its own transaction, so a failure at a later table leaves the earlier
        // ones tidied. Exclusive use is asked for again in each.
        db.transaction([&] {
            db.requireExclusive();
            db.write(QString("DELETE FROM %1 WHERE geloescht <> 0").arg(s.table));
            if (qstrcmp(s.table, "Mitarb") == 0)
                restartEmployeeLog(db);
            db.exec(sql.reindex(s.table));
            // Counted after the delete, so the progress line shows the rows that remain.
            rows = db.scalar(QString("SELECT COUNT(*) FROM %1").arg(s.table)).toInt();
        });
        tables << s.table;
        // The count is padded to six places: 12 rows give "Kalender (    12)".
        if (progress)
            progress(QString("%1(%2)").arg(QString::fromUtf8(s.label)).arg(rows, 6));
    }
    // Runs once after the loop, when the marked rows of every listed table are gone.
    for (const QString& statement : sql.compact(tables))   // outside a transaction
        db.exec(statement);
    if (progress)
        progress("Fertig...");
}

} // namespace kavendro::store
