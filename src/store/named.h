/*
 * Builds and runs the queries of a master table from a small description: its SQL names, a
 * function that reads a row and a pointer to the name field. select() and order() supply the two
 * ends of the row queries, and the lookups put their condition between them. The database is
 * passed to each call, so a description holds no connection, and marked rows are left out
 * throughout.
 */
#pragma once
// The reads shared by the numbered master tables found by name (Abt, Grp, Grund): by number, in
// number or name order, leading-part search, exact name, count, deletion mark. Internal.
#include "store/database.h"
#include "store/rows.h"

#include <QList>
#include <optional>

namespace kavendro::store::detail {

template <class Row>
struct NamedTable {
    // These four texts are pasted into the SQL as they stand, so they must be fixed identifiers;
    // searched values are bound instead.
    const char* table;        // "Abt"
    const char* number;       // "AbtNr"
    const char* key;          // "abteilung_key": sortKey of the name
    const char* columns;      // "id, AbtNr, Abteilung, AbtMutter"
    // Reads by position, so it must agree with the order in columns.
    Row (*read)(const QSqlQuery&);
    QString Row::*name;       // &AbtRow::Abteilung

    QString select() const
    {
        return QString("SELECT %1 FROM %2 WHERE geloescht = 0").arg(columns, table);
    }
    QString order(bool byNumber, bool descending) const
    {
        // The direction applies to the id tie-break too, so descending order is the exact reverse
        // of ascending.
        const char* dir = descending ? " DESC" : "";
        return byNumber ? QString(" ORDER BY %1%2, id%2").arg(number, dir)
                        : QString(" ORDER BY %1%2, id%2").arg(key, dir);
    }

    std::optional<Row> get(const Database& db, int nr) const
    {
        std::optional<Row> out;
        db.forEach(select() + QString(" AND %1 = ?").arg(number) + order(true, false), {nr},
                   [&](const QSqlQuery& q) { if (!out) out = read(q); });
        return out;
    }
    QList<Row> all(const Database& db, bool byNumber, bool descending) const
    {
        QList<Row> out;
        db.forEach(select() + order(byNumber, descending), {},
                   [&](const QSqlQuery& q) { out.append(read(q)); });
        return out;
    }
    std::optional<Row> seek(const Database& db, bool byNumber, const QString& prefix) const
    {
        if (byNumber) {
            bool ok = false;
            const int n = prefix.trimmed().toInt(&ok);
            return ok ? get(db, n) : std::nullopt;
        }
        const QString k = sortKey(prefix);
        std::optional<Row> out;
        // The first key at or after k is the only candidate: if it does not begin with k, no later
        // one does.
        db.forEach(select() + QString(" AND %1 >= ?").arg(key) + order(false, false) + " LIMIT 1", {k},
                   [&](const QSqlQuery& q) { out = read(q); });
        if (out && !sortKey((*out).*name).startsWith(k))
            return std::nullopt;
        return out;
    }
    std::optional<Row> byName(const Database& db, const QString& wanted) const
    {
        std::optional<Row> out;
        db.forEach(select() + QString(" AND %1 = ?").arg(key) + order(false, false), {sortKey(wanted)},
                   [&](const QSqlQuery& q) {
                       Row r = read(q);
                       // An equal sort key only narrows the search; sameName decides. Of several
                       // matching rows the first in key and id order wins.
                       if (!out && sameName(r.*name, wanted))
                           out = r;
                   });
        return out;
    }
    int count(const Database& db) const
    {
        return db.scalar(QString("SELECT COUNT(*) FROM %1 WHERE geloescht = 0").arg(table)).toInt();
    }
    void markDeleted(Database& db, int nr) const
    {
        db.write(QString("UPDATE %1 SET geloescht = 1 WHERE %2 = ? AND geloescht = 0").arg(table, number),
                 {nr});
    }
};

} // namespace kavendro::store::detail
