// SQLite: one file in the data directory, shareable on a network drive. Rollback journal only
// (WAL needs shared memory, which network file systems don't offer), and a busy timeout so that a
// second workstation waits a few seconds for the write lock before it is told to try again.
#include "store/engine.h"
#include "store/error.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kavendro::store::detail {

namespace {

class SqliteSql : public EngineSql {
public:
    QString ddl(QString s) const override
    {
        return s.replace("%ID%", "INTEGER PRIMARY KEY AUTOINCREMENT")
            .replace("%TEXT%", "TEXT")
            .replace("%BLOB%", "BLOB");
    }
    QString begin() const override { return "BEGIN IMMEDIATE"; }
    QString lockWait() const override { return {}; }     // the busy timeout below
    QString lockEmployee() const override { return {}; }
    QString lockAllEmployees(bool) const override { return {}; }
    QString lockNumber() const override { return "SELECT Hoechste FROM Nummern WHERE Tabelle = ?"; }
    QString now() const override { return "CAST(strftime('%s','now') AS INTEGER)"; }
    QString monthDay(const QString& column) const override { return "substr(" + column + ", 6, 5)"; }
    QString numberList(const QString& column) const override { return "group_concat(" + column + ", ',')"; }
    QStringList changeStampTriggers(const QString& table) const override
    {
        QStringList out;
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            out << QString("CREATE TRIGGER %1_stand_%2 AFTER %3 ON %1 BEGIN UPDATE Aenderungen SET Stand = "
                           "Stand + 1 WHERE Tabelle = '%1'; END")
                       .arg(table, QString(event).toLower(), event);
        return out;
    }
    QStringList employeeLogTriggers() const override
    {
        // One trigger per event, so that the stamp moves before it is noted. The old row's
        // number is deleted first: a conflict clause of the writing statement never applies.
        const QString stamp = "SELECT %1, Stand FROM Aenderungen WHERE Tabelle = 'Mitarb'";
        const QString bump = "UPDATE Aenderungen SET Stand = Stand + 1 WHERE Tabelle = 'Mitarb'; ";
        QStringList out;
        for (const char* event : {"insert", "update", "delete"})
            out << QString("DROP TRIGGER Mitarb_stand_%1").arg(event);
        out << "CREATE TRIGGER Mitarb_stand_insert AFTER INSERT ON Mitarb BEGIN " + bump
                   + "DELETE FROM MitarbAenderungen WHERE LfdNr = NEW.LfdNr; "
                     "INSERT INTO MitarbAenderungen (LfdNr, Stand) " + stamp.arg("NEW.LfdNr") + "; END"
            << "CREATE TRIGGER Mitarb_stand_update AFTER UPDATE ON Mitarb BEGIN " + bump
                   + "DELETE FROM MitarbAenderungen WHERE LfdNr IN (OLD.LfdNr, NEW.LfdNr); "
                     "INSERT INTO MitarbAenderungen (LfdNr, Stand) " + stamp.arg("OLD.LfdNr") + " UNION "
                   + stamp.arg("NEW.LfdNr") + "; END"
            << "CREATE TRIGGER Mitarb_stand_delete AFTER DELETE ON Mitarb BEGIN " + bump
                   + "DELETE FROM MitarbAenderungen WHERE LfdNr = OLD.LfdNr; "
                     "INSERT INTO MitarbAenderungen (LfdNr, Stand) " + stamp.arg("OLD.LfdNr") + "; END";
        return out;
    }
    QString hasTable() const override
    {
        return "SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)";
    }
    QString tableNames() const override
    {
        return "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'";
    }
    QString reindex(const QString& table) const override { return "REINDEX " + table; }
    // A column of INTEGER affinity keeps a value with a fraction as it is.
    QStringList fractionalColumn(const QString&, const QString&) const override { return {}; }
    QStringList compact(const QStringList&) const override { return {"VACUUM"}; }
};

// Why a file could not be read as a database, in the user's words; the engine's own text is in
// English and follows as the driver's statement.
QString unreadableReason(int code)
{
    switch (code) {
    case 11:   // SQLITE_CORRUPT
        return "sie ist beschädigt (unvollständig kopiert oder beim Schreiben abgebrochen)";
    case 26:   // SQLITE_NOTADB
        return "ihr Inhalt ist keine SQLite-Datenbank";
    case 10:   // SQLITE_IOERR
    case 14:   // SQLITE_CANTOPEN
        return "sie kann nicht gelesen werden";
    default:
        return "sie kann nicht als Datenbank geöffnet werden";
    }
}

} // namespace

const EngineSql& sqliteSql()
{
    static const SqliteSql sql;
    return sql;
}

QSqlDatabase openSqlite(const QString& name, const QString& file, bool create)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(file);
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=" + QString::number(BusyWaitMs));
    if (!db.open())
        throw Error(ErrOpen, QString("Die Datenbank %1 kann nicht geöffnet werden: %2")
                                 .arg(file, Error::driverText(db.lastError().text())));
    QSqlQuery q(db);
    // journal_mode answers with the mode in force; a file that is no database fails here.
    const auto unreadable = [&] {
        const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
        if (code == 5 || code == 6)   // SQLITE_BUSY, SQLITE_LOCKED: another workstation is writing
            return Error(ErrBusy, QString("Die Datenbank %1 ist gerade belegt: ein anderer Arbeitsplatz "
                                          "ändert sie. Bitte versuchen Sie es in einem Augenblick noch einmal.")
                                      .arg(file));
        return Error(ErrOpen, QString("Die Datei %1 ist keine lesbare Datenbank: %2. Angabe des Treibers: %3")
                                  .arg(file, unreadableReason(code), Error::driverText(q.lastError().databaseText())));
    };
    if (!q.exec("PRAGMA journal_mode = DELETE") || !q.next())
        throw unreadable();
    q.finish();
    if (!create && (!q.exec("SELECT COUNT(*) FROM sqlite_master") || !q.next()))
        throw unreadable();
    return db;
}

} // namespace kavendro::store::detail
