/*
 * Reads and writes department rows over the Database passed in. Lookups, lists, counting and
 * deletion marks go through one shared NamedTable description, while add and update carry their
 * own SQL. Both of these take their texts and the derived sort key from values().
 */
#include "store/abt.h"
#include "store/fields.h"
#include "store/named.h"

namespace kavendro::store {

namespace {

AbtRow readAbt(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()};
}

const detail::NamedTable<AbtRow> table{"Abt", "AbtNr", "abteilung_key", "id, AbtNr, Abteilung, AbtMutter",
                                       readAbt, &AbtRow::Abteilung};

// The order is fixed: these three fill the first placeholders of the UPDATE and follow the number
// in the INSERT.
QVariantList values(const AbtRow& r)
{
    const QString name = checkedText(r.Abteilung, width::Abteilung, "Abteilung");
    return {name, checkedText(r.AbtMutter, width::AbtMutter, "AbtMutter"), sortKey(name)};
}

} // namespace

std::optional<AbtRow> Abt::get(int abtnr) const { return table.get(db_, abtnr); }
QList<AbtRow> Abt::all(Order order, bool descending) const
{
    return table.all(db_, order == Order::abtnr, descending);
}
std::optional<AbtRow> Abt::seek(Order order, const QString& prefix) const
{
    return table.seek(db_, order == Order::abtnr, prefix);
}
std::optional<AbtRow> Abt::byName(const QString& name) const { return table.byName(db_, name); }
int Abt::count() const { return table.count(db_); }
void Abt::markDeleted(int abtnr) { table.markDeleted(db_, abtnr); }

int Abt::add(AbtRow& row)
{
    // Built before the transaction, so the texts are checked before a number is drawn.
    const QVariantList v = values(row);
    db_.transaction([&] {
        row.AbtNr = db_.nextNumber(Numbered::Abt);
        row.id = db_.scalar("INSERT INTO Abt (AbtNr, Abteilung, AbtMutter, abteilung_key) VALUES (?, ?, ?, ?) "
                            "RETURNING id",
                            QVariantList{row.AbtNr} + v).toLongLong();
    });
    return row.AbtNr;
}

void Abt::update(const AbtRow& row)
{
    // Matches by AbtNr, not id; a row marked deleted stays unchanged.
    db_.write("UPDATE Abt SET Abteilung = ?, AbtMutter = ?, abteilung_key = ? WHERE AbtNr = ? AND geloescht = 0",
              values(row) + QVariantList{row.AbtNr});
}

} // namespace kavendro::store
