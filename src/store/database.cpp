#include "store/database.h"
#include "store/engine.h"
#include "store/enginerows.h"
#include "store/presence.h"
#include "store/schema.h"
#include "store/staff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QRandomGenerator>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <bit>
#include <chrono>
#include <thread>

namespace kavendro::store {

using detail::EngineSql;

struct Database::Impl {
    Engine engine = Engine::SQLite;
    const EngineSql* sql = nullptr;
    QString location;          // file or server, for messages
    QString dataDir;           // SQLite: the directory of the file
    QString connectionName;
    QSqlDatabase db;
    detail::WorkstationPresence presence;
    int depth = 0;             // nesting of transaction()
    bool failedInside = false; // a nested part threw: the outer transaction must not commit
    // The employee locks this transaction holds: 0 none over all, 1 the shared one, 2 the
    // exclusive one; and the single employees locked.
    int lockedAll = 0;
    QSet<int> locked;
    int version = 0;
    mutable QHash<QString, QSqlQuery> reads, writes;
    mutable std::unique_ptr<EngineStatements> engineCalls;   // the large reads and writes; made when first needed

    EngineStatements& engineStatements(const QString& sql, std::source_location where)
    {
        if (!engineCalls)
            engineCalls = std::make_unique<EngineStatements>(db);
        if (engineCalls->usable())
            return *engineCalls;
        // A server connection lost earlier, whose reconnect found the server still out of reach:
        // connected again now that it may be back, else still lost (nothing was sent).
        if (engine == Engine::PostgreSQL) {
            if (depth == 0 && reconnect()) {
                engineCalls = std::make_unique<EngineStatements>(db);
                if (engineCalls->usable())
                    return *engineCalls;
            }
            throw Error(ErrServer, QString("Die Verbindung zum Datenbankserver %1 ist unterbrochen; der Server ist "
                                           "noch nicht wieder erreichbar.").arg(location), sql, where);
        }
        throw Error(ErrStatement, QString("Der Datenbanktreiber für %1 gibt seine Verbindung nicht heraus.")
                                      .arg(location), sql, where);
    }
    mutable std::shared_ptr<const StaffSnapshot> staff;   // as of staffStamp
    mutable qint64 staffStamp = -1;
    QString address;           // PostgreSQL: the address, for a reconnect
    QString openNote;          // how the database was opened, for the user (a full disk: read only)
    std::function<void(bool)> busyIndicator;

    ~Impl()
    {
        engineCalls.reset();
        reads.clear();
        writes.clear();
        if (db.isValid()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
        }
    }

    Error failure(const QSqlError& e, const QString& statement, std::source_location where) const
    {
        const QString text = Error::driverText(e.text());
        if (engine == Engine::SQLite) {
            const int code = e.nativeErrorCode().toInt() & 0xff;   // the primary result code
            if (code == 5 || code == 6)   // SQLITE_BUSY, SQLITE_LOCKED: waited, still held
                return Error(ErrBusy, busyNote(), statement, where);
            if (code == 13)               // SQLITE_FULL
                return Error(ErrFull,
                             QString("Auf dem Datenträger der Datenbank %1 ist kein Platz mehr frei; die "
                                     "Änderung wurde nicht gespeichert.").arg(location),
                             statement, where);
            // SQLITE_READONLY (8), SQLITE_CANTOPEN (14, e.g. the journal cannot be created).
            if (code == 8 || code == 14 || text.contains("readonly", Qt::CaseInsensitive))
                return Error(ErrReadOnly,
                             QString("Das Datenverzeichnis %1 oder die Datenbank %2 darin ist "
                                     "schreibgeschützt; die Änderung wurde nicht gespeichert (%3).")
                                 .arg(QDir::toNativeSeparators(dataDir), location, text),
                             statement, where);
        } else if (const QString state = e.nativeErrorCode(); state == "55P03") {   // lock_timeout
            return Error(ErrBusy, busyNote(), statement, where);
        } else if (state == "40P01" || state == "40001") {   // deadlock, serialization failure
            return Error(ErrConflict, busyNote(), statement, where);
        } else if (!db.isOpen() || state.startsWith("08") || state.startsWith("57P0")
                   || text.contains("server closed the connection", Qt::CaseInsensitive)
                   || text.contains("terminating connection", Qt::CaseInsensitive)
                   || text.contains("no connection", Qt::CaseInsensitive)) {
            return Error(ErrServer,
                         QString("Die Verbindung zum Datenbankserver %1 ist unterbrochen. Angabe des Treibers: %2")
                             .arg(location, text),
                         statement, where);
        }
        return Error(ErrStatement,
                     QString("Die Anweisung an die Datenbank %1 ist fehlgeschlagen. Angabe des Treibers: %2").arg(location, text), statement, where);
    }

    QSqlQuery& cached(QHash<QString, QSqlQuery>& cache, const QString& sql, std::source_location where,
                      QSqlQuery& fresh) const
    {
        auto it = cache.find(sql);
        if (it != cache.end() && !it->isActive())
            return *it;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            throw failure(q.lastError(), sql, where);
        if (it != cache.end()) {     // in use further up the stack: a statement of our own
            fresh = std::move(q);
            return fresh;
        }
        return *cache.insert(sql, q);
    }

    void run(const QString& statement, std::source_location where = std::source_location::current())
    {
        QSqlQuery q(db);
        if (!q.exec(statement))
            throw failure(q.lastError(), statement, where);
    }

    QString now() const { return sql->now(); }

    // After a lost server connection: a new one in its place, this workstation registered again.
    // False when the server is still out of reach (the next action tries again).
    bool reconnect()
    {
        if (engine != Engine::PostgreSQL || address.isEmpty())
            return false;
        engineCalls.reset();
        reads.clear();
        writes.clear();
        staff.reset();
        staffStamp = -1;
        depth = 0;
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        connectionName = "kavendro-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        try {
            QString shown;
            db = detail::openPostgres(connectionName, address, shown);
        } catch (const Error&) {
            return false;
        }
        presence.rejoin(db, *sql);
        return true;
    }
};

namespace {

void bindAll(QSqlQuery& q, const QVariantList& binds)
{
    // A null QString is the empty text (text fields are NOT NULL); NULL is the invalid QVariant.
    static const QVariant emptyText(QStringLiteral(""));
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds.at(i);
        q.bindValue(i, v.metaType() == QMetaType::fromType<QString>() && v.toString().isNull() ? emptyText : v);
    }
}

// Releases a cached statement when the reader is done, also when it throws.
struct Finish {
    QSqlQuery& q;
    ~Finish() { q.finish(); }
};

} // namespace

Database::Database(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

Database::~Database() { d->presence.leave(*this); }

namespace {

std::unique_ptr<Database::Impl> newImpl(Engine engine)
{
    auto d = std::make_unique<Database::Impl>();
    d->engine = engine;
    d->sql = engine == Engine::SQLite ? &detail::sqliteSql() : &detail::postgresSql();
    d->connectionName = "kavendro-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return d;
}

} // namespace

// Reads the schema version; creates the schema where allowed and none exists, migrates older ones,
// refuses newer ones without writing. Then registers this workstation.
static void prepareSchema(Database& db, Database::Impl& d, bool mayCreate)
{
    const bool has = db.scalar(d.sql->hasTable(), {QString("Schemaversion")}).isValid();
    if (!has) {
        const bool anyTable = db.scalar(d.sql->hasTable(), {QString("Mitarb")}).isValid();
        if (!mayCreate || anyTable)
            throw Error(ErrOpen, QString("Die Datenbank %1 ist keine Kavendro-Datenbank "
                                         "(die Schemaversion fehlt).").arg(d.location));
        d.version = 0;
    } else {
        d.version = db.scalar("SELECT MAX(Version) FROM Schemaversion").toInt();
    }
    if (d.version > Database::SchemaVersion)
        throw Error(ErrSchemaNewer,
                    QString("Die Datenbank %1 hat die Schemaversion %2; dieses Programm kennt nur "
                            "Version %3. Bitte verwenden Sie eine neuere Programmversion.")
                        .arg(d.location).arg(d.version).arg(Database::SchemaVersion));
    if (d.version < Database::SchemaVersion) {
        try {
            db.transaction([&] {
                if (d.engine == Engine::PostgreSQL)   // two workstations creating at once
                    db.exec("SELECT pg_advisory_xact_lock(73110421)");
                int v = db.scalar(d.sql->hasTable(), {QString("Schemaversion")}).isValid()
                            ? db.scalar("SELECT MAX(Version) FROM Schemaversion").toInt() : 0;
                for (; v < Database::SchemaVersion; ++v)
                    for (const QString& s : detail::migration(v, *d.sql))
                        d.run(s);
            });
        } catch (const Error& e) {
            // An existing database in a read-only directory is still read as it is.
            if ((e.number() != ErrReadOnly && e.number() != ErrFull) || d.version < 1)
                throw;
            return;
        }
        d.version = Database::SchemaVersion;
    }
}

static void registerWorkstation(Database& db, Database::Impl& d)
{
    try {
        d.presence.join(db, *d.sql);
    } catch (const Error& e) {
        // A read-only data directory still allows reading; every write then reports it.
        if (e.number() == ErrFull)
            d.openNote = QString("Auf dem Datenträger der Datenbank %1 ist kein Platz mehr frei. Die Daten "
                                 "werden nur angezeigt; gespeichert werden kann erst wieder, wenn Platz "
                                 "frei ist.").arg(d.location);
        else if (e.number() != ErrReadOnly)
            throw;
    }
}

std::unique_ptr<Database> Database::open(const QString& catalogueFile, Presence presence)
{
    const QString shown = QDir::toNativeSeparators(catalogueFile);
    QFileInfo info(catalogueFile);
    if (!info.exists() || !info.isFile())
        throw Error(ErrOpen, QString("Die Datenbankdatei %1 wurde nicht gefunden.").arg(shown));
    QFile file(catalogueFile);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(ErrOpen, QString("Die Datenbankdatei %1 kann nicht gelesen werden: %2")
                                 .arg(shown, file.errorString()));
    const QByteArray head = file.read(4096);
    file.close();
    if (head.trimmed().isEmpty())
        throw Error(ErrOpen, QString("Die Datenbankdatei %1 ist leer.").arg(shown));
    if (head.startsWith(QByteArray("SQLite format 3\0", 16))) {
        // Another workstation writing holds the file for a moment: wait and try again a few times.
        for (int attempt = 1;; ++attempt) {
            try {
                auto d = newImpl(Engine::SQLite);
                d->location = shown;
                d->dataDir = info.absolutePath();
                d->db = detail::openSqlite(d->connectionName, info.absoluteFilePath(), false);
                std::unique_ptr<Database> db(new Database(std::move(d)));
                prepareSchema(*db, *db->d, false);
                if (presence == Presence::Register)
                    registerWorkstation(*db, *db->d);
                return db;
            } catch (const Error& e) {
                if (e.number() != ErrBusy)
                    throw;
                if (attempt == OpenAttempts)
                    throw Error(ErrBusy, QString("Die Datenbank %1 ist belegt: ein anderer Arbeitsplatz "
                                                 "ändert sie gerade. Bitte versuchen Sie es in einem "
                                                 "Augenblick noch einmal.").arg(shown));
            }
        }
    }
    QByteArray line = head;
    if (line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    line = line.left(line.indexOf('\n')).trimmed();
    if (line.toLower().startsWith("postgresql://") || line.toLower().startsWith("postgres://")) {
        try {
            return openAddress(QString::fromUtf8(line), presence);
        } catch (const Error& e) {
            throw Error(e.number(), e.message() + QString(" (Datenbankdatei %1)").arg(shown),
                        e.statement());
        }
    }
    throw Error(ErrOpen, QString("Die Datei %1 ist keine Datenbank: weder eine SQLite-Datenbank noch "
                                 "eine Adresse postgresql://…").arg(shown));
}

std::unique_ptr<Database> Database::createSqlite(const QString& catalogueFile)
{
    const QString shown = QDir::toNativeSeparators(catalogueFile);
    QFileInfo info(catalogueFile);
    if (info.exists() && info.size() > 0)
        throw Error(ErrOpen, QString("Die Datenbankdatei %1 besteht bereits.").arg(shown));
    if (!QFileInfo(info.absolutePath()).isDir())
        throw Error(ErrOpen, QString("Das Datenverzeichnis %1 besteht nicht.")
                                 .arg(QDir::toNativeSeparators(info.absolutePath())));
    if (!QFileInfo(info.absolutePath()).isWritable())
        throw Error(ErrReadOnly, QString("Das Datenverzeichnis %1 ist schreibgeschützt; die Datenbank "
                                         "%2 kann nicht angelegt werden.")
                                     .arg(QDir::toNativeSeparators(info.absolutePath()), shown));
    auto d = newImpl(Engine::SQLite);
    d->location = shown;
    d->dataDir = info.absolutePath();
    d->db = detail::openSqlite(d->connectionName, info.absoluteFilePath(), true);
    std::unique_ptr<Database> db(new Database(std::move(d)));
    try {
        prepareSchema(*db, *db->d, true);
    } catch (...) {
        db.reset();
        QFile::remove(catalogueFile);
        throw;
    }
    registerWorkstation(*db, *db->d);
    return db;
}

std::unique_ptr<Database> Database::openAddress(const QString& url, Presence presence)
{
    auto d = newImpl(Engine::PostgreSQL);
    d->address = url;
    d->db = detail::openPostgres(d->connectionName, url, d->location);
    std::unique_ptr<Database> db(new Database(std::move(d)));
    prepareSchema(*db, *db->d, true);
    if (presence == Presence::Register)
        registerWorkstation(*db, *db->d);
    return db;
}

Engine Database::engine() const { return d->engine; }
QString Database::location() const { return d->location; }
QSqlDatabase Database::connection() const { return d->db; }
bool Database::inTransaction() const { return d->depth > 0; }
int Database::schemaVersion() const { return d->version; }

qint64 Database::changeStamp(const QString& table) const
{
    if (d->version < 2)
        return -1;
    // Asked before every use of the staff snapshot: straight through the engine.
    qint64 stamp = -1;
    bool found = false;
    scan("SELECT Stand FROM Aenderungen WHERE Tabelle = ?", {table}, [&](const EngineRow& q) {
        if (!found)
            stamp = q.integer(0);
        found = true;
    });
    return stamp;
}

std::shared_ptr<const StaffSnapshot> Database::staff() const
{
    // Read first, then the rows: a change in between only makes the next call read again.
    const qint64 stamp = changeStamp("Mitarb");
    if (d->staff && stamp >= 0 && stamp == d->staffStamp)
        return d->staff;
    // Inside a transaction the rows may still be rolled back: what is read there is not kept,
    // and the kept snapshot stays as it was for its own stamp.
    const bool keep = stamp >= 0 && !inTransaction();
    std::shared_ptr<const StaffSnapshot> fresh;
    if (d->staff && stamp >= 0 && d->version >= 5)   // older schemas (read only) keep no change log
        fresh = detail::patchStaff(*this, d->staff, d->staffStamp, keep && d->staff.use_count() == 1);
    if (!fresh)
        fresh = detail::readStaff(*this, d->staff ? d->staff->rows.size() : 0);
    if (keep) {
        d->staff = fresh;
        d->staffStamp = stamp;
    } else if (stamp < 0) {
        d->staff.reset();
        d->staffStamp = -1;
    }
    return fresh;
}
QString Database::workstationId() const { return d->presence.id(); }

void Database::transaction(const std::function<void()>& f)
{
    if (d->depth > 0) {
        ++d->depth;
        try {
            f();
        } catch (...) {
            --d->depth;
            d->failedInside = true;
            throw;
        }
        --d->depth;
        return;
    }
    struct Indicator {
        const std::function<void(bool)>& f;
        Indicator(const std::function<void(bool)>& f) : f(f) { if (f) f(true); }
        ~Indicator() { if (f) f(false); }
    } indicator(d->busyIndicator);
    // A deadlock or a serialization failure undoes the whole transaction: it runs again.
    for (int attempt = 1;; ++attempt) {
        try {
            runTransaction(f);
            return;
        } catch (const Error& e) {
            lostWrite(e);
            if (e.number() != ErrConflict)
                throw;
            if (attempt > ConflictRetries)
                throw Error(ErrBusy, e.message(), e.statement());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(20, 200)));
    }
}

void Database::runTransaction(const std::function<void()>& f)
{
    d->run(d->sql->begin());
    if (const QString wait = d->sql->lockWait(); !wait.isEmpty())
        d->run(wait);
    d->depth = 1;
    d->failedInside = false;
    d->lockedAll = 0;
    d->locked.clear();
    try {
        f();
    } catch (...) {
        d->depth = 0;
        QSqlQuery(d->db).exec("ROLLBACK");
        throw;
    }
    d->depth = 0;
    if (d->failedInside) {
        QSqlQuery(d->db).exec("ROLLBACK");
        throw Error(ErrStatement, QString("Die Änderung an der Datenbank %1 wurde ganz zurückgenommen, "
                                          "weil ein Teil davon fehlschlug.").arg(d->location));
    }
    QSqlQuery commit(d->db);
    if (!commit.exec("COMMIT")) {
        const Error e = d->failure(commit.lastError(), "COMMIT", std::source_location::current());
        QSqlQuery(d->db).exec("ROLLBACK");
        throw e;
    }
}

void Database::setBusyIndicator(std::function<void(bool)> f) { d->busyIndicator = std::move(f); }
QString Database::openNote() const { return d->openNote; }

void Database::lockEmployees(QList<int> lfdnr)
{
    const QString sql = d->sql->lockEmployee();
    if (sql.isEmpty())
        return;
    // Always in the same order, so two writers never wait for each other crosswise; a write of
    // many employees takes one lock over all instead of one each.
    lfdnr.removeIf([](int n) { return n <= 0; });   // no employee (a new entry has no old one)
    std::sort(lfdnr.begin(), lfdnr.end());
    lfdnr.erase(std::unique(lfdnr.begin(), lfdnr.end()), lfdnr.end());
    constexpr int ManyEmployees = 32;
    const int all = lfdnr.size() > ManyEmployees ? 2 : 1;
    // A lock this transaction holds already is not asked for again (a save locks its employee,
    // and so does the write of its days within it): each would be a round trip to the server.
    if (d->depth > 0 && d->lockedAll >= all)
        lfdnr.removeIf([&](int n) { return d->lockedAll == 2 || d->locked.contains(n); });
    else
        exec(d->sql->lockAllEmployees(all == 2));
    if (all == 2 || lfdnr.isEmpty()) {
        if (d->depth > 0)
            d->lockedAll = std::max(d->lockedAll, all);
        return;
    }
    for (int n : lfdnr) {
        // Through a statement kept prepared: one round trip, not three (prepare, run, drop).
        const QVariant bind = n;
        if (const QSqlError e = d->engineStatements(sql, std::source_location::current()).write(sql, {&bind, 1}); e.isValid())
            throw d->failure(e, sql, std::source_location::current());
    }
    if (d->depth > 0) {
        d->lockedAll = std::max(d->lockedAll, all);
        d->locked.unite(QSet<int>(lfdnr.begin(), lfdnr.end()));
    }
}

QSqlQuery Database::exec(const QString& sql, const QVariantList& binds, std::source_location where) const
{
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    if (binds.isEmpty()) {
        if (!q.exec(sql))
            throw d->failure(q.lastError(), sql, where);
        return q;
    }
    if (!q.prepare(sql))
        throw d->failure(q.lastError(), sql, where);
    bindAll(q, binds);
    if (!q.exec())
        throw d->failure(q.lastError(), sql, where);
    return q;
}

void Database::forEach(const QString& sql, const QVariantList& binds,
                       const std::function<void(const QSqlQuery&)>& row, std::source_location where) const
{
    // A read outside a transaction that finds the server connection lost reconnects once and
    // reads again.
    bool delivered = false;
    try {
        forEachOnce(sql, binds, [&](const QSqlQuery& q) {
            delivered = true;
            row(q);
        }, where);
    } catch (const Error& e) {
        if (e.number() != ErrServer || delivered || d->depth > 0 || !d->reconnect())
            throw;
        forEachOnce(sql, binds, row, where);
    }
}

void Database::forEachOnce(const QString& sql, const QVariantList& binds,
                           const std::function<void(const QSqlQuery&)>& row, std::source_location where) const
{
    QSqlQuery fresh;
    QSqlQuery& q = d->cached(d->reads, sql, where, fresh);
    Finish finish{q};
    bindAll(q, binds);
    if (!q.exec())
        throw d->failure(q.lastError(), sql, where);
    while (q.next())
        row(q);
    if (q.lastError().isValid())
        throw d->failure(q.lastError(), sql, where);
}

void Database::scan(const QString& sql, const QVariantList& binds, const std::function<void(const EngineRow&)>& row,
                    std::source_location where) const
{
    // As forEach: a read outside a transaction that finds the connection lost reconnects once.
    for (int attempt = 1;; ++attempt) {
        bool delivered = false;
        const QSqlError e = d->engineStatements(sql, where).run(sql, {binds.constData(), size_t(binds.size())}, row,
                                                                &delivered);
        if (!e.isValid())
            return;
        const Error failed = d->failure(e, sql, where);
        if (attempt > 1 || failed.number() != ErrServer || delivered || d->depth > 0 || !d->reconnect())
            throw failed;
    }
}

namespace {

// Every row holds one value per column, checked before the first is written.
void checkWidth(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                std::source_location where)
{
    for (const QVariantList& row : rows)
        if (row.size() != columns.size())
            throw Error(ErrStatement, "Eine Zeile für " + table + " hat nicht so viele Werte wie Spalten.", table, where);
}

} // namespace

void Database::insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                          std::source_location where)
{
    checkWidth(table, columns, rows, where);
    if (rows.isEmpty())
        return;
    if (d->engine == Engine::PostgreSQL) {
        // One COPY: the rows stream to the server without a round trip each.
        const QString sql = "COPY " + table + " (" + columns.join(", ") + ") FROM STDIN";
        try {
            const QSqlError e = d->engineStatements(sql, where).copyIn(table, columns, rows);
            if (e.isValid())
                throw d->failure(e, sql, where);
        } catch (const Error& e) {
            lostWrite(e);
            throw;
        }
        return;
    }
    insertBatches(table, columns, QString(), rows, where);
}

void Database::upsertRows(const QString& table, const QStringList& columns, const QString& conflict,
                          const QList<QVariantList>& rows, std::source_location where)
{
    checkWidth(table, columns, rows, where);
    insertBatches(table, columns, " " + conflict, rows, where);
}

void Database::insertBatches(const QString& table, const QStringList& columns, const QString& tail,
                             const QList<QVariantList>& rows, std::source_location where)
{
    // A few hundred rows a statement, the values flattened once per batch. The rest after the
    // full batches goes in batches of falling powers of two, so that a connection keeps at most
    // a handful of statement texts prepared, whatever the row counts it writes.
    const qsizetype width = columns.size();
    const qsizetype batch = std::clamp<qsizetype>(2000 / std::max<qsizetype>(width, 1), 1, 200);
    const QString head = "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES ";
    const QString one = "(" + QStringList(width, "?").join(", ") + ")";
    QVariantList values;
    values.reserve(batch * width);
    for (qsizetype start = 0; start < rows.size();) {
        qsizetype n = std::min(batch, rows.size() - start);
        if (n < batch)
            n = qsizetype(1) << (63 - std::countl_zero(quint64(n)));   // the highest power of two in n
        values.clear();
        for (qsizetype i = start; i < start + n; ++i)
            values += rows[i];
        start += n;
        const QString sql = head + QStringList(n, one).join(", ") + tail;
        try {
            const QSqlError e = d->engineStatements(sql, where).write(sql, {values.constData(), size_t(values.size())});
            if (e.isValid())
                throw d->failure(e, sql, where);
        } catch (const Error& e) {
            lostWrite(e);
            throw;
        }
    }
}

QVariant Database::scalar(const QString& sql, const QVariantList& binds, std::source_location where) const
{
    QVariant out;
    bool first = true;
    forEach(sql, binds, [&](const QSqlQuery& q) {
        if (first)
            out = q.value(0);
        first = false;
    }, where);
    if (!first && !out.isValid())      // a row holding NULL: still "a row"
        out = QVariant(QMetaType::fromType<QString>());
    return out;
}

int Database::write(const QString& sql, const QVariantList& binds, std::source_location where)
{
    try {
        QSqlQuery fresh;
        QSqlQuery& q = d->cached(d->writes, sql, where, fresh);
        Finish finish{q};
        bindAll(q, binds);
        if (!q.exec())
            throw d->failure(q.lastError(), sql, where);
        return q.numRowsAffected();
    } catch (const Error& e) {
        lostWrite(e);
        throw;
    }
}

void Database::lostWrite(const Error& e)
{
    // A write is never repeated on its own: the connection is made again for the next try, and
    // the user is told that nothing was saved.
    if (e.number() != ErrServer || d->depth > 0 || !d->reconnect())
        return;
    throw Error(ErrBusy, busyNote(), e.statement());
}

int Database::nextNumber(Numbered table, int count)
{
    if (!inTransaction())
        throw Error(ErrStatement, "Neue Nummern werden nur innerhalb einer Transaktion vergeben.");
    static const char* const names[] = {"Mitarb", "Abt", "Grp", "Grund"};
    static const char* const columns[] = {"LfdNr", "AbtNr", "GrpNr", "GrundNr"};
    const QString name = names[int(table)];
    const QString column = columns[int(table)];
    // Takes the lock (PostgreSQL: the Nummern row; SQLite: the transaction already holds it).
    const int highestEver = scalar(d->sql->lockNumber(), {name}).toInt();
    int next;
    if (table == Numbered::Mitarb) {
        // Never a number given before: also marked, purged and wiped rows count.
        const int highestRow = scalar("SELECT COALESCE(MAX(LfdNr), 0) FROM Mitarb").toInt();
        next = std::max(highestEver, highestRow) + 1;
    } else {
        next = scalar(QString("SELECT COALESCE(MAX(%1), 0) FROM %2 WHERE geloescht = 0").arg(column, name))
                   .toInt() + 1;
    }
    const int last = next + std::max(count, 1) - 1;
    if (last > 999999)
        throw Error(ErrStatement, QString("Für die Tabelle %1 ist keine neue Nummer mehr frei.").arg(name));
    write("UPDATE Nummern SET Hoechste = ? WHERE Tabelle = ? AND Hoechste < ?", {last, name, last});
    return next;
}

void Database::heartbeat()
{
    if (!d->presence.present())
        return;
    try {
        d->presence.beat(*this, *d->sql);
    } catch (const Error& e) {
        if (e.number() != ErrBusy)   // the server was back: the connection is made again
            throw;
    }
}

int Database::otherWorkstations() const { return d->presence.others(*this, *d->sql); }

void Database::requireExclusive() const { d->presence.requireAlone(*this, *d->sql, d->location); }

} // namespace kavendro::store
