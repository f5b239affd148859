#pragma once
// The few statements that differ between the engines: column types in the schema, how a write
// transaction begins, the lock taken for numbering, the clock, date parts, number lists, index rebuilding and
// compaction.
// Internal to the store.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace kavendro::store::detail {

// How long a write waits for a lock another workstation holds before it gives up.
constexpr int BusyWaitMs = 3000;

class EngineSql {
public:
    virtual ~EngineSql() = default;
    // Replaces the type placeholders of the schema (%ID%, %TEXT%, %BLOB%).
    virtual QString ddl(QString statement) const = 0;
    // Starts a transaction that holds the write lock from its first statement.
    virtual QString begin() const = 0;
    // Run right after begin(): how long a write waits for a row another connection holds.
    virtual QString lockWait() const = 0;
    // Serialises the writes of one employee's days (bound: LfdNr) until commit; empty where the
    // transaction already holds the whole database.
    virtual QString lockEmployee() const = 0;
    // The lock over all employees' days: shared beside the per-employee locks, exclusive for a
    // write of many employees at once.
    virtual QString lockAllEmployees(bool exclusive) const = 0;
    // Reads Nummern.Hoechste of one table (bound: Tabelle) and locks that row until commit.
    virtual QString lockNumber() const = 0;
    // The current time in whole seconds since 1970, as an SQL expression.
    virtual QString now() const = 0;
    // Month and day of a date column as 'MM-DD' text, as an SQL expression.
    virtual QString monthDay(const QString& column) const = 0;
    // The values of an integer column over a group as one text "1,2,3" (order unspecified), as
    // an aggregate SQL expression.
    virtual QString numberList(const QString& column) const = 0;
    // Statements that make every write to `table` move its row in Aenderungen (Stand + 1).
    virtual QStringList changeStampTriggers(const QString& table) const = 0;
    // Statements that replace Mitarb's change-stamp triggers by ones that also note each changed
    // employee number in MitarbAenderungen with the stamp of that change (one row per number,
    // its latest change). A change the log cannot name row by row (PostgreSQL's TRUNCATE)
    // empties it and moves Aenderungen.ProtokollAb, so older snapshots are read whole again.
    virtual QStringList employeeLogTriggers() const = 0;
    // Makes an integer column of the first schema version hold fractions (none where the column
    // already keeps them).
    virtual QStringList fractionalColumn(const QString& table, const QString& column) const = 0;
    virtual QString hasTable() const = 0;                  // bound: table name; yields a row if present
    virtual QString tableNames() const = 0;                // one row per table of the database
    virtual QString reindex(const QString& table) const = 0;
    // Compaction after the reorganisation; run outside a transaction.
    virtual QStringList compact(const QStringList& tables) const = 0;
};

const EngineSql& sqliteSql();
const EngineSql& postgresSql();
inline const EngineSql& engineSql(bool sqlite) { return sqlite ? sqliteSql() : postgresSql(); }

// Opens the connection `name`; throws Error naming file or server.
QSqlDatabase openSqlite(const QString& name, const QString& file, bool create);
QSqlDatabase openPostgres(const QString& name, const QString& url, QString& location);

} // namespace kavendro::store::detail
