#include "store/schema.h"
#include "store/engine.h"

namespace kavendro::store::detail {

namespace {

// Version 1: every table with its fields, a deletion mark `geloescht` and, per name order, a
// normalised key column (see sortKey()). Each order is a partial index over unmarked rows.
const char* const version1[] = {
    "CREATE TABLE Schemaversion (Version INTEGER NOT NULL)",
    "CREATE TABLE Nummern (Tabelle %TEXT% PRIMARY KEY, Hoechste INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE Arbeitsplatz (Kennung %TEXT% PRIMARY KEY, Rechner %TEXT% NOT NULL DEFAULT '', "
    "Benutzer %TEXT% NOT NULL DEFAULT '', Seit BIGINT NOT NULL, Puls BIGINT NOT NULL)",

    "CREATE TABLE Mitarb (id %ID%, LfdNr INTEGER NOT NULL, "
    "Nachname %TEXT% NOT NULL DEFAULT '', Vorname %TEXT% NOT NULL DEFAULT '', "
    "Kuerzel %TEXT% NOT NULL DEFAULT '', Abteilung %TEXT% NOT NULL DEFAULT '', "
    "Tel %TEXT% NOT NULL DEFAULT '', EMail %TEXT% NOT NULL DEFAULT '', Info %TEXT% NOT NULL DEFAULT '', "
    "VertrLfdNr INTEGER NOT NULL DEFAULT 0, Bild %TEXT% NOT NULL DEFAULT '', EinDatum DATE, AusDatum DATE, "
    "PersonalNr %TEXT% NOT NULL DEFAULT '', deAktiv INTEGER NOT NULL DEFAULT 0, "
    "Anrede %TEXT% NOT NULL DEFAULT '', GebDatum DATE, BeschArt DOUBLE PRECISION NOT NULL DEFAULT 1, "
    "nachname_key %TEXT% NOT NULL DEFAULT '', abteilung_key %TEXT% NOT NULL DEFAULT '', "
    "geloescht INTEGER NOT NULL DEFAULT 0)",
    "CREATE UNIQUE INDEX Mitarb_lfdnr ON Mitarb (LfdNr) WHERE geloescht = 0",
    "CREATE INDEX Mitarb_kuerzel ON Mitarb (Kuerzel, id) WHERE geloescht = 0",
    "CREATE INDEX Mitarb_abteilung ON Mitarb (Abteilung, id) WHERE geloescht = 0",
    "CREATE INDEX Mitarb_nachname ON Mitarb (nachname_key, id) WHERE geloescht = 0",

    "CREATE TABLE Kalender (id %ID%, LfdNr INTEGER NOT NULL, Datum DATE NOT NULL, "
    "GrundNr INTEGER NOT NULL DEFAULT 0, Grund %TEXT% NOT NULL DEFAULT '', "
    "GrundFarbe INTEGER NOT NULL DEFAULT 0, Info %TEXT% NOT NULL DEFAULT '', "
    "Wert DOUBLE PRECISION NOT NULL DEFAULT 1, VertrLfdNr INTEGER NOT NULL DEFAULT 0, "
    "Genehmigt INTEGER NOT NULL DEFAULT 0, UserName %TEXT% NOT NULL DEFAULT '', "
    "geloescht INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX Kalender_lfdnr ON Kalender (LfdNr) WHERE geloescht = 0",
    "CREATE INDEX Kalender_datum ON Kalender (Datum, LfdNr) WHERE geloescht = 0",
    "CREATE UNIQUE INDEX Kalender_idx3 ON Kalender (LfdNr, Datum) WHERE geloescht = 0",

    "CREATE TABLE Abt (id %ID%, AbtNr INTEGER NOT NULL, Abteilung %TEXT% NOT NULL DEFAULT '', "
    "AbtMutter %TEXT% NOT NULL DEFAULT '', abteilung_key %TEXT% NOT NULL DEFAULT '', "
    "geloescht INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX Abt_abtnr ON Abt (AbtNr) WHERE geloescht = 0",
    "CREATE INDEX Abt_abteilung ON Abt (abteilung_key, id) WHERE geloescht = 0",

    "CREATE TABLE Grp (id %ID%, GrpNr INTEGER NOT NULL, Gruppe %TEXT% NOT NULL DEFAULT '', "
    "gruppe_key %TEXT% NOT NULL DEFAULT '', geloescht INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX Grp_grpnr ON Grp (GrpNr) WHERE geloescht = 0",
    "CREATE INDEX Grp_gruppe ON Grp (gruppe_key, id) WHERE geloescht = 0",

    "CREATE TABLE Grund (id %ID%, GrundNr INTEGER NOT NULL, Grund %TEXT% NOT NULL DEFAULT '', "
    "GrundFarbe INTEGER NOT NULL DEFAULT 0, grund_key %TEXT% NOT NULL DEFAULT '', "
    "geloescht INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX Grund_grundnr ON Grund (GrundNr) WHERE geloescht = 0",
    "CREATE INDEX Grund_grund ON Grund (grund_key, id) WHERE geloescht = 0",

    "CREATE TABLE MitGrp (id %ID%, LfdNr INTEGER NOT NULL, Gruppe %TEXT% NOT NULL DEFAULT '', "
    "gruppe_key %TEXT% NOT NULL DEFAULT '', geloescht INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX MitGrp_lfdnr ON MitGrp (LfdNr, gruppe_key) WHERE geloescht = 0",
    "CREATE INDEX MitGrp_gruppe ON MitGrp (gruppe_key, LfdNr) WHERE geloescht = 0",

    "CREATE TABLE Feiertag (id %ID%, Datum DATE NOT NULL, Bez %TEXT% NOT NULL DEFAULT '', "
    "Farbe INTEGER NOT NULL DEFAULT 0, geloescht INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX Feiertag_datum ON Feiertag (Datum, id) WHERE geloescht = 0",

    "CREATE TABLE Anspruch (id %ID%, LfdNr INTEGER NOT NULL, Jahr INTEGER NOT NULL, "
    "Grund %TEXT% NOT NULL DEFAULT '', Anzahl INTEGER NOT NULL DEFAULT 0, "
    "geloescht INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX Anspruch_lfdnr ON Anspruch (LfdNr) WHERE geloescht = 0",
    "CREATE INDEX Anspruch_idx2 ON Anspruch (LfdNr, Jahr, Grund) WHERE geloescht = 0",

    "CREATE TABLE Graphen (id %ID%, OleGraph %BLOB%)",
    "INSERT INTO Graphen (OleGraph) VALUES (NULL)",

    "INSERT INTO Nummern (Tabelle, Hoechste) VALUES ('Mitarb', 0)",
    "INSERT INTO Nummern (Tabelle, Hoechste) VALUES ('Abt', 0)",
    "INSERT INTO Nummern (Tabelle, Hoechste) VALUES ('Grp', 0)",
    "INSERT INTO Nummern (Tabelle, Hoechste) VALUES ('Grund', 0)",
    "INSERT INTO Schemaversion (Version) VALUES (1)",
};

// Version 2: change stamps. Every write to a watched table moves its row in Aenderungen, on
// every workstation, so that a connection may keep what it read of that table until the stamp
// moves (see staff.h).
const char* const version2[] = {
    "CREATE TABLE Aenderungen (Tabelle %TEXT% PRIMARY KEY, Stand BIGINT NOT NULL DEFAULT 0)",
    "INSERT INTO Aenderungen (Tabelle, Stand) VALUES ('Mitarb', 0)",
};

// Version 4: an index over every employee number, marked rows included, so that the next
// number (the highest ever given) is found without reading the whole table.
const char* const version4[] = {
    "CREATE INDEX Mitarb_lfdnr_alle ON Mitarb (LfdNr)",
};

// Version 5: the employees changed since a stamp. Beside the stamp, each employee number keeps
// the stamp of its latest change, so a connection brings its staff snapshot up to date by
// reading only those employees again (see staff.h). ProtokollAb: the log names every change
// after that stamp; an older snapshot is read whole. A database migrated here starts its log now.
const char* const version5[] = {
    "CREATE TABLE MitarbAenderungen (LfdNr INTEGER PRIMARY KEY, Stand BIGINT NOT NULL)",
    "CREATE INDEX MitarbAenderungen_stand ON MitarbAenderungen (Stand)",
    "ALTER TABLE Aenderungen ADD COLUMN ProtokollAb BIGINT NOT NULL DEFAULT 0",
    "UPDATE Aenderungen SET ProtokollAb = Stand",
};

} // namespace

QStringList migration(int from, const EngineSql& engine)
{
    QStringList out;
    if (from == 0)
        for (const char* s : version1)
            out << engine.ddl(QString::fromUtf8(s));
    if (from == 1) {
        for (const char* s : version2)
            out << engine.ddl(QString::fromUtf8(s));
        out << engine.changeStampTriggers("Mitarb");
        out << "UPDATE Schemaversion SET Version = 2";
    }
    if (from == 2) {   // Version 3: entitlements in half days
        out << engine.fractionalColumn("Anspruch", "Anzahl");
        out << "UPDATE Schemaversion SET Version = 3";
    }
    if (from == 3) {
        for (const char* s : version4)
            out << engine.ddl(QString::fromUtf8(s));
        out << "UPDATE Schemaversion SET Version = 4";
    }
    if (from == 4) {
        for (const char* s : version5)
            out << engine.ddl(QString::fromUtf8(s));
        out << engine.employeeLogTriggers();
        out << "UPDATE Schemaversion SET Version = 5";
    }
    // Later versions: append "UPDATE Schemaversion SET Version = n" to their statements.
    return out;
}

} // namespace kavendro::store::detail
