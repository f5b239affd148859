#pragma once
// Workstation presence (table Arbeitsplatz): the row a connection writes when it opens the
// database, refreshes with its heartbeat and deletes when it closes. Another workstation counts
// as present while its heartbeat is younger than Database::PresenceFreshSeconds.
// Internal to the store.
#include <QSqlDatabase>
#include <QString>

namespace kavendro::store {

class Database;

namespace detail {

class EngineSql;

class WorkstationPresence {
public:
    // A new identity: the host name and a UUID.
    WorkstationPresence();

    QString id() const { return id_; }
    bool present() const { return present_; }

    // Writes our row in one transaction, after removing rows whose heartbeat stopped long ago.
    // Throws Error as the writes do; nothing is present then.
    void join(Database& db, const EngineSql& sql);
    // Writes our row again on a new connection after the old one was lost; a row still there
    // from before is just as good, so a failure is ignored.
    void rejoin(const QSqlDatabase& connection, const EngineSql& sql) const;
    // Deletes our row; an unreachable server is ignored (a stale row expires with its heartbeat).
    void leave(Database& db);
    // Refreshes our row, writing it again when another workstation removed it.
    void beat(Database& db, const EngineSql& sql);

    // Other workstations with a fresh heartbeat.
    int others(const Database& db, const EngineSql& sql) const;
    // Throws ErrExclusive, naming them, while other workstations are present.
    void requireAlone(const Database& db, const EngineSql& sql, const QString& location) const;

private:
    QString insert(const EngineSql& sql) const;

    QString id_;
    QString user_;
    bool present_ = false;
};

} // namespace detail
} // namespace kavendro::store
