// PostgreSQL: many workstations on one server, named by a postgresql:// address. The password is
// never part of the address: libpq takes it from its password file or from PGPASSWORD.
#include "store/engine.h"
#include "store/error.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace kavendro::store::detail {

namespace {

class PostgresSql : public EngineSql {
public:
    QString ddl(QString s) const override
    {
        // Byte-wise collation everywhere, so that both engines sort alike.
        return s.replace("%ID%", "BIGSERIAL PRIMARY KEY")
            .replace("%TEXT%", "TEXT COLLATE \"C\"")
            .replace("%BLOB%", "BYTEA");
    }
    QString begin() const override { return "BEGIN"; }
    QString lockWait() const override
    {
        return QString("SET LOCAL lock_timeout = '%1ms'").arg(BusyWaitMs);
    }
    // Advisory locks count for the whole server database; their first key, set when the
    // connection is made, is the schema's, so that two schemas never wait for each other.
    QString lockEmployee() const override
    {
        return "SELECT pg_advisory_xact_lock(CAST(current_setting('kavendro.sperre') AS INTEGER), ?)";
    }
    QString lockAllEmployees(bool exclusive) const override
    {
        return exclusive ? "SELECT pg_advisory_xact_lock(CAST(current_setting('kavendro.sperre') AS INTEGER), 0)"
                         : "SELECT pg_advisory_xact_lock_shared(CAST(current_setting('kavendro.sperre') AS INTEGER), 0)";
    }
    QString lockNumber() const override
    {
        return "SELECT Hoechste FROM Nummern WHERE Tabelle = ? FOR UPDATE";
    }
    QString now() const override { return "CAST(EXTRACT(EPOCH FROM now()) AS BIGINT)"; }
    QString monthDay(const QString& column) const override { return "to_char(" + column + ", 'MM-DD')"; }
    QString numberList(const QString& column) const override
    {
        return "string_agg(CAST(" + column + " AS TEXT), ',')";
    }
    QStringList changeStampTriggers(const QString& table) const override
    {
        // Once per statement; the schema of the table that fired, so that a session with
        // another search path moves the right stamp.
        return {"CREATE OR REPLACE FUNCTION aenderung_zaehlen() RETURNS trigger LANGUAGE plpgsql AS $$ "
                "BEGIN EXECUTE 'UPDATE ' || quote_ident(TG_TABLE_SCHEMA) || '.aenderungen "
                "SET stand = stand + 1 WHERE tabelle = $1' USING TG_ARGV[0]; RETURN NULL; END $$",
                QString("CREATE TRIGGER %1_stand AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1 "
                        "FOR EACH STATEMENT EXECUTE FUNCTION aenderung_zaehlen('%1')").arg(table)};
    }
    QStringList employeeLogTriggers() const override
    {
        // Once per statement, over the statement's changed rows (its transition tables). The
        // stamp is moved first: that update waits for any other writer of Mitarb, so the stamp
        // noted is never older than one another workstation has already read.
        return {"DROP TRIGGER Mitarb_stand ON Mitarb",
                "CREATE OR REPLACE FUNCTION mitarb_protokoll() RETURNS trigger LANGUAGE plpgsql AS $$ "
                "DECLARE s BIGINT; "
                "BEGIN "
                "EXECUTE format('UPDATE %I.aenderungen SET stand = stand + 1 WHERE tabelle = ''Mitarb'' "
                "RETURNING stand', TG_TABLE_SCHEMA) INTO s; "
                "IF TG_OP = 'TRUNCATE' THEN "
                "EXECUTE format('DELETE FROM %I.mitarbaenderungen', TG_TABLE_SCHEMA); "
                "EXECUTE format('UPDATE %I.aenderungen SET protokollab = stand WHERE tabelle = ''Mitarb''', "
                "TG_TABLE_SCHEMA); "
                "ELSE "
                "EXECUTE format('INSERT INTO %I.mitarbaenderungen (lfdnr, stand) SELECT lfdnr, $1 FROM (%s) z "
                "ON CONFLICT (lfdnr) DO UPDATE SET stand = excluded.stand', TG_TABLE_SCHEMA, "
                "CASE TG_OP WHEN 'INSERT' THEN 'SELECT DISTINCT lfdnr FROM neu' WHEN 'DELETE' "
                "THEN 'SELECT DISTINCT lfdnr FROM alt' "
                "ELSE 'SELECT lfdnr FROM alt UNION SELECT lfdnr FROM neu' END) USING s; "
                "END IF; "
                "RETURN NULL; "
                "END $$",
                "CREATE TRIGGER Mitarb_neu AFTER INSERT ON Mitarb REFERENCING NEW TABLE AS neu "
                "FOR EACH STATEMENT EXECUTE FUNCTION mitarb_protokoll()",
                "CREATE TRIGGER Mitarb_geaendert AFTER UPDATE ON Mitarb REFERENCING OLD TABLE AS alt NEW TABLE AS neu "
                "FOR EACH STATEMENT EXECUTE FUNCTION mitarb_protokoll()",
                "CREATE TRIGGER Mitarb_entfernt AFTER DELETE ON Mitarb REFERENCING OLD TABLE AS alt "
                "FOR EACH STATEMENT EXECUTE FUNCTION mitarb_protokoll()",
                "CREATE TRIGGER Mitarb_geleert AFTER TRUNCATE ON Mitarb "
                "FOR EACH STATEMENT EXECUTE FUNCTION mitarb_protokoll()"};
    }
    QString hasTable() const override
    {
        return "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
               "AND table_name = lower(?)";
    }
    QString tableNames() const override
    {
        return "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
               "AND table_type = 'BASE TABLE'";
    }
    QString reindex(const QString& table) const override { return "REINDEX TABLE " + table; }
    QStringList fractionalColumn(const QString& table, const QString& column) const override
    {
        return {QString("ALTER TABLE %1 ALTER COLUMN %2 TYPE DOUBLE PRECISION").arg(table, column)};
    }
    QStringList compact(const QStringList& tables) const override
    {
        QStringList out;
        for (const QString& t : tables)
            out << "VACUUM ANALYZE " + t;
        return out;
    }
};

// An address as written, for a message: a password given in it is left out. An address that
// cannot be parsed has no form of its own to show.
QString shownAddress(const QString& text)
{
    const qsizetype start = text.indexOf(QLatin1String("://"));
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    if (start < 0 || at < start)
        return text;
    const QString userInfo = text.mid(start + 3, at - start - 3);
    const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.left(start + 3) + userInfo.left(colon) + text.mid(at);
}

// The first key of the employee locks in `schema`. Without a schema it is the key every version
// of the program has used, so that older workstations on the same database still wait for ours.
int lockKey(const QString& schema)
{
    constexpr int Default = 73110422;
    if (schema.isEmpty())
        return Default;
    quint32 h = 2166136261u;   // FNV-1a
    for (const char c : schema.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    const int key = int(h & 0x7fffffff);
    return key == Default ? key + 1 : key;
}

} // namespace

const EngineSql& postgresSql()
{
    static const PostgresSql sql;
    return sql;
}

QSqlDatabase openPostgres(const QString& name, const QString& address, QString& location)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "postgresql" && scheme != "postgres") || url.host().isEmpty())
        throw Error(ErrOpen, QString("Die Adresse des Datenbankservers ist ungültig: %1")
                                 .arg(url.isValid() ? url.toString(QUrl::RemovePassword)
                                                    : shownAddress(address.trimmed())));
    location = url.toString(QUrl::RemovePassword | QUrl::RemoveQuery);
    if (!url.password().isEmpty())
        throw Error(ErrOpen, QString("Die Adresse %1 enthält ein Kennwort. Kennwörter gehören nicht "
                                     "in KOV.dbc, sondern in die Kennwortdatei von PostgreSQL "
                                     "(~/.pgpass) oder in PGPASSWORD.")
                                 .arg(location));
    QString dbName = url.path();
    if (dbName.startsWith('/'))
        dbName.remove(0, 1);
    const QString schema = QUrlQuery(url).queryItemValue("schema");
    static const QRegularExpression identifier("^[a-z_][a-z0-9_]{0,62}$");
    if (!schema.isEmpty() && !identifier.match(schema).hasMatch())
        throw Error(ErrOpen, QString("Ungültiger Schemaname in der Adresse %1.").arg(location));

    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
    db.setHostName(url.host());
    db.setPort(url.port(5432));
    if (!url.userName().isEmpty())
        db.setUserName(url.userName());
    db.setDatabaseName(dbName.isEmpty() ? url.userName() : dbName);
    db.setConnectOptions("connect_timeout=5;application_name=kavendro");
    if (!db.open())
        throw Error(ErrServer, QString("Der Datenbankserver %1 ist nicht erreichbar. Angabe des Treibers: %2")
                                   .arg(location, Error::driverText(db.lastError().text())));
    QSqlQuery q(db);
    q.exec("SET client_min_messages TO warning");
    if (!schema.isEmpty()) {
        // The name is checked above; identifiers cannot be bound.
        if (!q.exec("CREATE SCHEMA IF NOT EXISTS " + schema) || !q.exec("SET search_path TO " + schema))
            throw Error(ErrOpen, QString("Das Schema %1 auf %2 kann nicht benutzt werden: %3")
                                     .arg(schema, location, Error::driverText(q.lastError().text())));
    }
    if (!q.exec(QString("SET kavendro.sperre TO %1").arg(lockKey(schema))))
        throw Error(ErrOpen, QString("Die Verbindung zu %1 kann nicht eingerichtet werden: %2")
                                 .arg(location, Error::driverText(q.lastError().text())));
    return db;
}

} // namespace kavendro::store::detail
