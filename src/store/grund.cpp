/*
 * Stores absence reasons with number, name and colour. Reading and marking as deleted are left to
 * the shared NamedTable helper, while add() and update() write through values(), which checks the
 * name and derives its sort key.
 */
#include "store/grund.h"
#include "store/fields.h"
#include "store/named.h"

namespace kavendro::store {

namespace {

GrundRow readGrund(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt()};
}

// readGrund reads by position, so a change to this column list needs the same change there.
const detail::NamedTable<GrundRow> table{"Grund", "GrundNr", "grund_key", "id, GrundNr, Grund, GrundFarbe",
                                         readGrund, &GrundRow::Grund};

QVariantList values(const GrundRow& r)
{
    const QString name = checkedText(r.Grund, width::Grund, "Grund");
    // The colour stands between name and key, as in the column order of both the INSERT and the
    // UPDATE.
    return {name, r.GrundFarbe, sortKey(name)};
}

} // namespace

std::optional<GrundRow> Grund::get(int grundnr) const { return table.get(db_, grundnr); }
QList<GrundRow> Grund::all(Order order, bool descending) const
{
    return table.all(db_, order == Order::grundnr, descending);
}
std::optional<GrundRow> Grund::seek(Order order, const QString& prefix) const
{
    return table.seek(db_, order == Order::grundnr, prefix);
}
std::optional<GrundRow> Grund::byName(const QString& name) const { return table.byName(db_, name); }
int Grund::count() const { return table.count(db_); }
void Grund::markDeleted(int grundnr) { table.markDeleted(db_, grundnr); }

int Grund::add(GrundRow& row)
{
    const QVariantList v = values(row);
    // Drawing the number and inserting the row share one transaction, so both take effect or
    // neither does.
    db_.transaction([&] {
        row.GrundNr = db_.nextNumber(Numbered::Grund);
        row.id = db_.scalar("INSERT INTO Grund (GrundNr, Grund, GrundFarbe, grund_key) VALUES (?, ?, ?, ?) "
                            "RETURNING id",
                            QVariantList{row.GrundNr} + v).toLongLong();
    });
    return row.GrundNr;
}

void Grund::update(const GrundRow& row)
{
    // A row already marked deleted is left unchanged.
    db_.write("UPDATE Grund SET Grund = ?, GrundFarbe = ?, grund_key = ? WHERE GrundNr = ? AND geloescht = 0",
              values(row) + QVariantList{row.GrundNr});
}

} // namespace kavendro::store
