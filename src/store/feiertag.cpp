/*
 * Reads and writes the holiday table. Reads share one SELECT that skips rows marked geloescht, and
 * writes take their checked values from one helper. Deleting only sets the mark.
 */
#include "store/feiertag.h"
#include "store/fields.h"

namespace kavendro::store {

namespace {

// The column order must match the indexes in readFeiertag. The text ends inside the WHERE clause,
// so callers can append " AND ..." or an ORDER BY.
const char* const selectFeiertag = "SELECT id, Datum, Bez, Farbe FROM Feiertag WHERE geloescht = 0";

FeiertagRow readFeiertag(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), dateFrom(q.value(1)), q.value(2).toString(), q.value(3).toInt()};
}

QVariantList values(const FeiertagRow& r)
{
    // Thrown while the values are being built, so no statement has run yet.
    if (!r.Datum.isValid())
        throw Error(ErrStatement, "Ein Feiertag braucht ein Datum.");
    // This order must match the placeholders of both the INSERT and the UPDATE; update() appends
    // the id as the last one.
    return {dateValue(r.Datum), checkedText(r.Bez, width::Bez, "Bez"), r.Farbe};
}

} // namespace

std::optional<FeiertagRow> Feiertag::get(const QDate& datum) const
{
    std::optional<FeiertagRow> out;
    // If two rows share the date, the lower id wins: it comes first, and later rows are ignored
    // once out is set.
    db_.forEach(QString(selectFeiertag) + " AND Datum = ? ORDER BY Datum, id", {dateValue(datum)},
                [&](const QSqlQuery& q) { if (!out) out = readFeiertag(q); });
    return out;
}

QList<FeiertagRow> Feiertag::all(bool descending) const
{
    QList<FeiertagRow> out;
    db_.forEach(QString(selectFeiertag) + (descending ? " ORDER BY Datum DESC, id DESC" : " ORDER BY Datum, id"),
                {}, [&](const QSqlQuery& q) { out.append(readFeiertag(q)); });
    return out;
}

QList<FeiertagRow> Feiertag::between(const QDate& from, const QDate& to) const
{
    QList<FeiertagRow> out;
    db_.forEach(QString(selectFeiertag) + " AND Datum >= ? AND Datum <= ? ORDER BY Datum, id",
                {dateValue(from), dateValue(to)}, [&](const QSqlQuery& q) { out.append(readFeiertag(q)); });
    return out;
}

int Feiertag::count() const
{
    return db_.scalar("SELECT COUNT(*) FROM Feiertag WHERE geloescht = 0").toInt();
}

qint64 Feiertag::add(const FeiertagRow& row)
{
    return db_.scalar("INSERT INTO Feiertag (Datum, Bez, Farbe) VALUES (?, ?, ?) RETURNING id", values(row))
        .toLongLong();
}

void Feiertag::update(const FeiertagRow& row)
{
    db_.write("UPDATE Feiertag SET Datum = ?, Bez = ?, Farbe = ? WHERE id = ? AND geloescht = 0",
              values(row) + QVariantList{row.id});
}

void Feiertag::markDeleted(qint64 id)
{
    // The row stays in the table until reorganise() removes marked rows.
    db_.write("UPDATE Feiertag SET geloescht = 1 WHERE id = ?", {id});
}

} // namespace kavendro::store
