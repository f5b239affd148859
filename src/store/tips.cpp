/*
 * Keeps tips in a SQLite file of their own, apart from the store's engines. The constructor checks
 * the file, opens a private connection and makes the table if needed; reads and writes then go
 * through one statement helper that turns failures into Error. The connection lives as long as the
 * object.
 */
#include "store/tips.h"
#include "store/error.h"
#include "store/fields.h"
#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace kavendro::store {

struct Tips::Impl {
    QString file, connectionName;
    QSqlDatabase db;

    // Also runs when the constructor throws. The handle is let go before removeDatabase, since Qt
    // expects no QSqlDatabase to use the connection by then.
    ~Impl()
    {
        if (db.isValid()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
        }
    }

    // The default argument is evaluated at the call, so an Error carries the caller's place.
    QSqlQuery run(const QString& sql, const QVariantList& binds = {},
                  std::source_location where = std::source_location::current()) const
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok = q.prepare(sql);
        for (int i = 0; ok && i < binds.size(); ++i)
            q.bindValue(i, binds.at(i));
        if (!ok || !q.exec())
            throw Error(ErrStatement, QString("Fehler in der Tipps-Datei %1: %2")
                                          .arg(QDir::toNativeSeparators(file), Error::driverText(q.lastError().text())),
                        sql, where);
        return q;
    }
};

Tips::Tips(const QString& file) : d(std::make_unique<Impl>())
{
    d->file = file;
    const QString shown = QDir::toNativeSeparators(file);
    QFileInfo info(file);
    // A missing or empty file passes: SQLite makes a new database of it.
    if (info.exists() && info.size() > 0) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw Error(ErrOpen, QString("Die Tipps-Datei %1 kann nicht gelesen werden.").arg(shown));
        // The length is given so that the closing zero byte counts too.
        if (!f.read(16).startsWith(QByteArray("SQLite format 3\0", 16)))
            throw Error(ErrOpen, QString("Die Datei %1 ist keine Tipps-Datei.").arg(shown));
    }
    // Qt keeps connections by name; a repeated name would replace another object's.
    d->connectionName = "kavendro-tips-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    d->db = QSqlDatabase::addDatabase("QSQLITE", d->connectionName);
    d->db.setDatabaseName(file);
    d->db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
    if (!d->db.open())
        throw Error(ErrOpen, QString("Die Tipps-Datei %1 kann nicht geöffnet werden: %2")
                                 .arg(shown, Error::driverText(d->db.lastError().text())));
    d->run("CREATE TABLE IF NOT EXISTS Tips (id INTEGER PRIMARY KEY AUTOINCREMENT, TipNr INTEGER NOT NULL "
           "DEFAULT 0, TipMemo TEXT NOT NULL DEFAULT '', TipsShow INTEGER NOT NULL DEFAULT 0)");
}

Tips::~Tips() = default;

QList<TipRow> Tips::all() const
{
    QList<TipRow> out;
    QSqlQuery q = d->run("SELECT id, TipNr, TipMemo, TipsShow FROM Tips ORDER BY id");
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt() != 0});
    return out;
}

void Tips::setShown(qint64 id)
{
    d->run("BEGIN IMMEDIATE");
    try {
        // With ids 1, 2, 3 and id 2 the flags become 0, 1, 0; an unknown id clears them all.
        d->run("UPDATE Tips SET TipsShow = CASE WHEN id = ? THEN 1 ELSE 0 END", {id});
        d->run("COMMIT");
    } catch (...) {
        // Not through run(), whose throw would replace the first error.
        QSqlQuery(d->db).exec("ROLLBACK");
        throw;
    }
}

void Tips::add(const TipRow& row)
{
    // row's id is ignored; SQLite assigns one.
    d->run("INSERT INTO Tips (TipNr, TipMemo, TipsShow) VALUES (?, ?, ?)",
           {row.TipNr, checkedText(row.TipMemo, width::TipMemo, "TipMemo"), int(row.TipsShow)});
}

} // namespace kavendro::store
