/*
 * Lets workstations sharing a database see each other through rows in Arbeitsplatz, keyed by the
 * id_ drawn once at construction. join() writes the row and sets present_, beat() moves its Puls
 * forward and leave() deletes it; rejoin() and leave() do nothing until a join() has succeeded.
 * others() and requireAlone() apply the same freshness test to Puls and leave out our own Kennung.
 */
#include "store/presence.h"
#include "store/database.h"
#include "store/engine.h"
#include "store/error.h"

#include <QSqlQuery>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>

namespace kavendro::store::detail {

namespace {

QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    // A null QString would be bound as SQL NULL, which the NOT NULL column Benutzer refuses; an
    // empty one is stored as text.
    return user.isNull() ? QStringLiteral("") : user;
}

} // namespace

WorkstationPresence::WorkstationPresence()
    : id_(QSysInfo::machineHostName() + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces)), user_(userName())
{
}

QString WorkstationPresence::insert(const EngineSql& sql) const
{
    // The three placeholders take id_, host name and user_, in this order. Seit and Puls both
    // start at the statement's current time.
    return "INSERT INTO Arbeitsplatz (Kennung, Rechner, Benutzer, Seit, Puls) VALUES (?, ?, ?, " + sql.now() + ", "
           + sql.now() + ")";
}

void WorkstationPresence::join(Database& db, const EngineSql& sql)
{
    db.transaction([&] {
        // A row stops counting after PresenceFreshSeconds but is removed only after ten times
        // that, so a short pause does not cost a workstation its row.
        db.write("DELETE FROM Arbeitsplatz WHERE Puls < " + sql.now() + " - ?",
                 {10 * Database::PresenceFreshSeconds});
        db.write(insert(sql), {id_, QSysInfo::machineHostName(), user_});
    });
    // Reached only when the transaction did not throw, so a failed join leaves present_ as it was.
    present_ = true;
}

void WorkstationPresence::rejoin(const QSqlDatabase& connection, const EngineSql& sql) const
{
    if (!present_)
        return;
    QSqlQuery q(connection);
    q.prepare(insert(sql));
    q.addBindValue(id_);
    q.addBindValue(QSysInfo::machineHostName());
    q.addBindValue(user_);
    // exec() reports failure by its result, not by throwing. If the old row survived, the primary
    // key on Kennung refuses this second one.
    q.exec();
}

void WorkstationPresence::leave(Database& db)
{
    if (!present_)
        return;
    try {
        db.write("DELETE FROM Arbeitsplatz WHERE Kennung = ?", {id_});
    } catch (const Error&) {
        // The server may be gone; a stale row expires with its heartbeat.
    }
}

void WorkstationPresence::beat(Database& db, const EngineSql& sql)
{
    // No row updated means ours is gone. The new one gets a new Seit, so requireAlone() elsewhere
    // lists us later than before.
    if (db.write("UPDATE Arbeitsplatz SET Puls = " + sql.now() + " WHERE Kennung = ?", {id_}) == 0)
        db.write(insert(sql), {id_, QSysInfo::machineHostName(), user_});
}

int WorkstationPresence::others(const Database& db, const EngineSql& sql) const
{
    return db.scalar("SELECT COUNT(*) FROM Arbeitsplatz WHERE Kennung <> ? AND Puls >= " + sql.now() + " - ?",
                     {id_, Database::PresenceFreshSeconds})
        .toInt();
}

void WorkstationPresence::requireAlone(const Database& db, const EngineSql& sql, const QString& location) const
{
    QStringList others;
    db.forEach("SELECT Rechner, Benutzer FROM Arbeitsplatz WHERE Kennung <> ? AND Puls >= " + sql.now()
                   + " - ? ORDER BY Seit",
               {id_, Database::PresenceFreshSeconds}, [&](const QSqlQuery& q) {
                   const QString user = q.value(1).toString();
                   // Host PC1 with user anna gives "PC1 (anna)", without a user just "PC1".
                   others << (user.isEmpty() ? q.value(0).toString()
                                             : QString("%1 (%2)").arg(q.value(0).toString(), user));
               });
    // The three texts go into one arg() call, which fills all places in a single pass: a "%1"
    // inside a location or host name stays as it is.
    if (!others.isEmpty())
        throw Error(ErrExclusive,
                    QString("Die Datenbank %1 wird noch an %2 benutzt: %3. "
                            "Bitte lassen Sie alle anderen Benutzer das Programm beenden.")
                        .arg(location,
                             others.size() == 1 ? QString("einem weiteren Arbeitsplatz")
                                                : QString("%1 weiteren Arbeitsplätzen").arg(others.size()),
                             others.join(", ")));
}

} // namespace kavendro::store::detail
