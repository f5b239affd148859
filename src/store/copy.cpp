/*
 * Copies the contents of one database into another of the same schema version, table by table and
 * row by row. The tables are chosen from the source, the target is checked for existing rows, and
 * only then does copying begin, all inside a transaction on each side. The rows written are
 * counted on the way, and the target's rows are counted again once both transactions are over.
 */
#include "store/copy.h"
#include "store/engine.h"

#include <QSqlField>
#include <QSqlRecord>

namespace kavendro::store {

namespace {

// The tables in the order their progress is shown; tables added later follow by name.
const QStringList Order = {"Nummern", "Abt", "Grp", "Grund", "Mitarb", "MitGrp",
                           "Kalender", "Feiertag", "Anspruch", "Graphen"};
// What belongs to a connection to one database, not to the data.
const QStringList NotCopied = {"Schemaversion", "Arbeitsplatz", "Aenderungen", "MitarbAenderungen"};

// Gives a listed table its spelling from the lists whatever case the database reports, so "abt"
// becomes "Abt" and the case-sensitive contains() calls work; other names come back unchanged.
QString known(const QString& name)
{
    for (const QStringList* list : {&Order, &NotCopied})
        for (const QString& t : *list)
            if (t.compare(name, Qt::CaseInsensitive) == 0)
                return t;
    return name;
}

QStringList tablesToCopy(const Database& db)
{
    const detail::EngineSql& sql = detail::engineSql(db.engine() == Engine::SQLite);
    QStringList others;
    QSqlQuery q = db.exec(sql.tableNames());
    while (q.next()) {
        const QString t = known(q.value(0).toString());
        if (!Order.contains(t) && !NotCopied.contains(t))
            others << t;
    }
    others.sort(Qt::CaseInsensitive);
    QStringList out;
    // Listed tables are taken only if the source has them; the remaining ones follow, sorted by
    // name.
    for (const QString& t : Order)
        if (db.scalar(sql.hasTable(), {t}).isValid())
            out << t;
    return out + others;
}

QStringList columns(const Database& db, const QString& table)
{
    // The condition matches no row, but the result still describes the table's fields. The table
    // name is put into the text because a placeholder cannot stand for it.
    QSqlQuery q = db.exec(QString("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    const QSqlRecord r = q.record();
    QStringList out;
    for (int i = 0; i < r.count(); ++i)
        out << r.fieldName(i).toLower();
    // Lower case lets the checks for "id" and "geloescht" and the comparison of both databases
    // ignore how each one writes its names.
    return out;
}

qint64 count(const Database& db, const QString& table, bool live)
{
    return db.scalar(QString("SELECT COUNT(*) FROM %1%2").arg(table, live ? " WHERE geloescht = 0" : ""))
        .toLongLong();
}

void requireEmpty(const Database& to, const QStringList& tables)
{
    for (const QString& t : tables) {
        if (!columns(to, t).contains("geloescht"))
            continue;   // bookkeeping (Nummern, Graphen): replaced by the source's rows
        // Rows marked deleted count too, so a table holding nothing else still stops the copy.
        if (const qint64 n = count(to, t, false))
            throw Error(ErrOpen, QString("Die Zieldatenbank %1 ist nicht leer (Tabelle %2: %3 Zeilen). "
                                         "Kopiert wird nur in eine leere Datenbank; es wurde nichts geschrieben.")
                                     .arg(to.location(), t)
                                     .arg(n));
    }
}

qint64 copyTable(const Database& from, Database& to, const QString& table)
{
    QStringList cols = columns(from, table);
    // The id is left out, so the target assigns its own; reading in id order keeps the rows in
    // their old sequence.
    const bool ordered = cols.removeAll("id") > 0;
    const QStringList targetCols = columns(to, table);
    // Checked before anything is deleted or inserted in this table; extra fields in the target are
    // allowed.
    for (const QString& c : cols)
        if (!targetCols.contains(c))
            throw Error(ErrOpen, QString("Die Tabelle %1 der Zieldatenbank %2 hat kein Feld %3.")
                                     .arg(table, to.location(), c));
    // Tables with a deletion mark pass on only their live rows. Those without one are emptied in
    // the target first and then filled with all rows of the source.
    const bool marked = cols.contains("geloescht");
    if (!marked)
        to.write(QString("DELETE FROM %1").arg(table));
    const QString select = QString("SELECT %1 FROM %2%3%4")
                               .arg(cols.join(", "), table, marked ? " WHERE geloescht = 0" : "",
                                    ordered ? " ORDER BY id" : "");
    const QString insert = QString("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, cols.join(", "), QStringList(cols.size(), "?").join(", "));
    qint64 rows = 0;
    QVariantList values;
    from.forEach(select, {}, [&](const QSqlQuery& q) {
        values.clear();
        // A null is passed on as an empty QVariant, so it arrives as NULL and not as 0 or an empty
        // text.
        for (int i = 0; i < cols.size(); ++i)
            values << (q.isNull(i) ? QVariant() : q.value(i));
        to.write(insert, values);
        ++rows;
    });
    return rows;
}

} // namespace

QList<CopiedTable> copyDatabase(Database& from, Database& to, const std::function<void(const QString&)>& progress)
{
    if (from.schemaVersion() != Database::SchemaVersion || to.schemaVersion() != Database::SchemaVersion)
        throw Error(ErrOpen, QString("Beide Datenbanken müssen die Schemaversion %1 haben (Quelle %2, Ziel %3).")
                                 .arg(Database::SchemaVersion)
                                 .arg(from.schemaVersion())
                                 .arg(to.schemaVersion()));
    QList<CopiedTable> result;
    // The source's write lock keeps other writers out, so that the copy is one consistent state.
    from.transaction([&] {
        from.requireExclusive();
        const QStringList tables = tablesToCopy(from);
        // One transaction spans all tables, so an error in a late table also undoes the earlier
        // ones, while the source stays locked until the target is done.
        to.transaction([&] {
            to.requireExclusive();
            requireEmpty(to, tables);
            for (const QString& t : tables) {
                CopiedTable c;
                c.table = t;
                c.source = copyTable(from, to, t);
                result << c;
                if (progress)
                    progress(QString("%1: %2 Zeilen kopiert").arg(t).arg(c.source));
            }
        });
    });
    // Counts by the same rule as the copy, live rows where there is a mark and otherwise all, so
    // that source and target can be compared.
    for (CopiedTable& c : result)
        c.target = count(to, c.table, columns(to, c.table).contains("geloescht"));
    return result;
}

} // namespace kavendro::store
