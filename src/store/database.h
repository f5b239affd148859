#pragma once
// The shared database: an SQLite file (the default) or a PostgreSQL server named by a one-line
// postgresql:// address in KOV.dbc. One SQL for both engines through Qt SQL; the few
// engine-specific statements live in sqlite_engine.cpp / postgres_engine.cpp.
#include "store/error.h"
#include "store/values.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <source_location>

namespace kavendro::store {

enum class Engine { SQLite, PostgreSQL };

struct StaffSnapshot;   // staff.h
class EngineRow;        // enginerows.h

// The numbered tables (new numbers: highest unmarked number + 1; Mitarb never reuses one).
enum class Numbered { Mitarb, Abt, Grp, Grund };

// Whether a connection registers itself as a workstation (table Arbeitsplatz). Quiet: a tool that
// only looks and leaves; opening then writes nothing into an existing database.
enum class Presence { Register, Quiet };

class Database {
public:
    static constexpr int SchemaVersion = 5;

    // Opens the database named by the catalogue file (path of KOV.dbc). Creates the schema in
    // an empty PostgreSQL database. Throws Error with a German message naming file or server:
    // empty or garbage file, newer schema, unreachable server, unreadable file.
    static std::unique_ptr<Database> open(const QString& catalogueFile, Presence presence = Presence::Register);
    // Creates a new SQLite database with the empty schema at catalogueFile (must not exist or be
    // empty). For PostgreSQL write the address into KOV.dbc and call open().
    static std::unique_ptr<Database> createSqlite(const QString& catalogueFile);
    // Opens a postgresql:// address directly (KOV.dbc's first line; also the tests):
    // postgresql://user@host:port/database[?schema=name]. A password in the address is refused;
    // libpq reads it from its password file or PGPASSWORD. `schema` (lower case letters, digits,
    // '_') keeps the tables in a schema of their own, created when missing.
    static std::unique_ptr<Database> openAddress(const QString& url, Presence presence = Presence::Register);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const;
    // The file or server, for messages (never with a password).
    QString location() const;
    QSqlDatabase connection() const;

    // Runs f in one transaction that holds the write lock: whole or not at all. A nested call
    // joins the outer transaction. Rethrows what f throws after the rollback.
    // A deadlock or serialization failure runs f again (twice at most, after a short random
    // pause); f must write nothing but the database. A lock held longer than the bounded wait,
    // or a conflict that remains, throws ErrBusy with busyNote(), nothing written.
    void transaction(const std::function<void()>& f);
    bool inTransaction() const;
    static constexpr int ConflictRetries = 2;
    static constexpr int OpenAttempts = 3;     // opening a busy SQLite file
    // Called with true when a write transaction starts (it may wait for another workstation's
    // lock) and with false when it ends; the program shows a busy cursor meanwhile.
    void setBusyIndicator(std::function<void(bool)> f);
    // Takes the write lock of the days of these employees until commit (PostgreSQL; SQLite's
    // transaction already holds the whole file). Call inside transaction(), before the writes.
    void lockEmployees(QList<int> lfdnr);
    // How the database was opened, as a note for the user; empty normally. A full data disk opens
    // it for reading only.
    QString openNote() const;

    // Prepares, binds (positional '?') and executes; throws Error with the statement on failure.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {},
                   std::source_location where = std::source_location::current()) const;

    // Reads rows through a statement cached per connection: calls row() for each result row and
    // releases the statement afterwards (no lock stays held). Throws Error like exec().
    void forEach(const QString& sql, const QVariantList& binds,
                 const std::function<void(const QSqlQuery&)>& row,
                 std::source_location where = std::source_location::current()) const;
    // Reads many rows as forEach does, but straight through the engine's own interface
    // (enginerows.h): for the reads of thousands of rows. Binds numbers, texts and NULL.
    void scan(const QString& sql, const QVariantList& binds, const std::function<void(const EngineRow&)>& row,
              std::source_location where = std::source_location::current()) const;
    // Adds many rows to one table through the engine's own interface (PostgreSQL: one COPY;
    // SQLite: a few hundred rows per statement); each row holds the values of `columns` in that
    // order. For loading data in bulk (the demo), inside transaction(). Throws Error like write().
    void insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                    std::source_location where = std::source_location::current());
    // Adds or updates many rows of one table through the engine's own interface, a few hundred
    // rows per statement: INSERT INTO table (columns) VALUES (...), (...) followed by `conflict`,
    // an ON CONFLICT clause of fixed text (the values are always bound). No two rows may have the
    // same conflict key: PostgreSQL refuses a statement that updates one row twice. Inside
    // transaction(); throws Error like write().
    void upsertRows(const QString& table, const QStringList& columns, const QString& conflict,
                    const QList<QVariantList>& rows, std::source_location where = std::source_location::current());
    // The first column of the first row, or a null QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& binds = {},
                    std::source_location where = std::source_location::current()) const;
    // Executes a write through the statement cache; returns the number of rows affected.
    int write(const QString& sql, const QVariantList& binds = {},
              std::source_location where = std::source_location::current());

    // Takes the next `count` numbers for a numbered table, one after the other, and returns the
    // first; call inside transaction().
    int nextNumber(Numbered table, int count = 1);

    // Workstation presence (table Arbeitsplatz): this connection registers itself on open and
    // leaves on close; heartbeat() refreshes its row (the program calls it from a timer).
    QString workstationId() const;
    void heartbeat();
    // A workstation counts as present while its heartbeat is younger than this.
    static constexpr int PresenceFreshSeconds = 120;
    int otherWorkstations() const;       // others present with a fresh heartbeat
    void requireExclusive() const;       // throws ErrExclusive while others are present

    int schemaVersion() const;

    // The change stamp of a watched table (Aenderungen.Stand): it moves with every write to the
    // table from any workstation. -1 when the database keeps none (an older schema opened
    // read-only).
    qint64 changeStamp(const QString& table) const;
    // Every existing employee, read once and kept; after a change to Mitarb only the employees
    // changed since are read again (see staff.h).
    std::shared_ptr<const StaffSnapshot> staff() const;

    struct Impl;    // internal to the store

private:
    explicit Database(std::unique_ptr<Impl> impl);
    void runTransaction(const std::function<void()>& f);
    void forEachOnce(const QString& sql, const QVariantList& binds, const std::function<void(const QSqlQuery&)>& row,
                     std::source_location where) const;
    void lostWrite(const Error& e);
    void insertBatches(const QString& table, const QStringList& columns, const QString& tail,
                       const QList<QVariantList>& rows, std::source_location where);
    std::unique_ptr<Impl> d;
};

} // namespace kavendro::store
