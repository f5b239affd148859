/*
 * Stores groups under a number and a name. Lookups, lists, counting and marking as deleted go to
 * the shared NamedTable helper, which is given this table's names and row reader; only adding and
 * updating have their own SQL here.
 */
#include "store/grp.h"
#include "store/fields.h"
#include "store/named.h"

namespace kavendro::store {

namespace {

GrpRow readGrp(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString()};
}

// The column list must keep the order in which readGrp takes its values.
const detail::NamedTable<GrpRow> table{"Grp", "GrpNr", "gruppe_key", "id, GrpNr, Gruppe", readGrp,
                                       &GrpRow::Gruppe};

QVariantList values(const GrpRow& r)
{
    const QString name = checkedText(r.Gruppe, width::Gruppe, "Gruppe");
    // The key is made from the checked name and written with it, so the two columns cannot drift
    // apart.
    return {name, sortKey(name)};
}

} // namespace

std::optional<GrpRow> Grp::get(int grpnr) const { return table.get(db_, grpnr); }
QList<GrpRow> Grp::all(Order order, bool descending) const
{
    return table.all(db_, order == Order::grpnr, descending);
}
std::optional<GrpRow> Grp::seek(Order order, const QString& prefix) const
{
    return table.seek(db_, order == Order::grpnr, prefix);
}
std::optional<GrpRow> Grp::byName(const QString& name) const { return table.byName(db_, name); }
int Grp::count() const { return table.count(db_); }
void Grp::markDeleted(int grpnr) { table.markDeleted(db_, grpnr); }

int Grp::add(GrpRow& row)
{
    // Built before the transaction, so a refused name uses up no number.
    const QVariantList v = values(row);
    db_.transaction([&] {
        row.GrpNr = db_.nextNumber(Numbered::Grp);
        row.id = db_.scalar("INSERT INTO Grp (GrpNr, Gruppe, gruppe_key) VALUES (?, ?, ?) RETURNING id",
                            QVariantList{row.GrpNr} + v).toLongLong();
    });
    return row.GrpNr;
}

void Grp::update(const GrpRow& row)
{
    db_.write("UPDATE Grp SET Gruppe = ?, gruppe_key = ? WHERE GrpNr = ? AND geloescht = 0",
              values(row) + QVariantList{row.GrpNr});
}

} // namespace kavendro::store
