/*
 * Keeps the yearly entitlements of employees, one row per employee, year and reason. The reading
 * methods share one SELECT that leaves out rows marked deleted, and append their own conditions
 * and the common order to it. The writing methods share values(), and deletion only sets a mark.
 */
#include "store/anspruch.h"
#include "store/fields.h"

namespace kavendro::store {

namespace {

const char* const selectAnspruch = "SELECT id, LfdNr, Jahr, Grund, Anzahl FROM Anspruch WHERE geloescht = 0";
// The closing id gives rows with equal employee, year and reason a fixed order.
const char* const idx2 = " ORDER BY LfdNr, Jahr, Grund, id";

// Reads by position, so it depends on the column order in selectAnspruch.
AnspruchRow readAnspruch(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
            q.value(4).toDouble()};
}

QVariantList values(const AnspruchRow& r)
{
    return {r.LfdNr, r.Jahr, checkedText(r.Grund, width::Grund, "Grund"), r.Anzahl};
}

} // namespace

QList<AnspruchRow> Anspruch::all() const
{
    QList<AnspruchRow> out;
    db_.forEach(QString(selectAnspruch) + idx2, {}, [&](const QSqlQuery& q) { out.append(readAnspruch(q)); });
    return out;
}

QList<AnspruchRow> Anspruch::forEmployee(int lfdnr) const
{
    QList<AnspruchRow> out;
    db_.forEach(QString(selectAnspruch) + " AND LfdNr = ?" + idx2, {lfdnr},
                [&](const QSqlQuery& q) { out.append(readAnspruch(q)); });
    return out;
}

std::optional<AnspruchRow> Anspruch::get(int lfdnr, int year, const QString& grund) const
{
    std::optional<AnspruchRow> out;
    // Should several rows match, the first one wins, which is the one with the lowest id.
    db_.forEach(QString(selectAnspruch) + " AND LfdNr = ? AND Jahr = ? AND Grund = ?" + idx2,
                {lfdnr, year, grund.trimmed()}, [&](const QSqlQuery& q) { if (!out) out = readAnspruch(q); });
    return out;
}

int Anspruch::count() const
{
    return db_.scalar("SELECT COUNT(*) FROM Anspruch WHERE geloescht = 0").toInt();
}

qint64 Anspruch::add(const AnspruchRow& row)
{
    return db_.scalar("INSERT INTO Anspruch (LfdNr, Jahr, Grund, Anzahl) VALUES (?, ?, ?, ?) RETURNING id",
                      values(row)).toLongLong();
}

void Anspruch::addMany(const QList<AnspruchRow>& rows)
{
    static const QStringList columns = {"LfdNr", "Jahr", "Grund", "Anzahl"};
    QList<QVariantList> all;
    all.reserve(rows.size());
    // All rows are converted before the transaction starts; the order in values() must match the
    // column list above.
    for (const AnspruchRow& r : rows)
        all << values(r);
    db_.transaction([&] { db_.insertRows(QStringLiteral("Anspruch"), columns, all); });
}

void Anspruch::update(const AnspruchRow& row)
{
    // The id is appended last because its placeholder stands in the WHERE clause.
    db_.write("UPDATE Anspruch SET LfdNr = ?, Jahr = ?, Grund = ?, Anzahl = ? WHERE id = ? AND geloescht = 0",
              values(row) + QVariantList{row.id});
}

void Anspruch::markDeleted(qint64 id)
{
    db_.write("UPDATE Anspruch SET geloescht = 1 WHERE id = ?", {id});
}

} // namespace kavendro::store
