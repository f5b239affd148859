/*
 * Reads and writes the rows of table Mitarb through the shared Database, treating a row with
 * geloescht = 1 as absent. Row reads start from one common SELECT; reads of the whole table go
 * through db_.scan with a pool for repeated texts, while reads of a single row use db_.forEach.
 * Inserts and updates take their bound values from values(), which checks the widths and derives
 * both sort keys, so the keys follow the names on each such write. Between calls an object holds
 * only its database reference.
 */
#include "store/mitarb.h"
#include "store/enginerows.h"
#include "store/fields.h"
#include "store/rows.h"

namespace kavendro::store {

using namespace detail;

namespace {

const QString& selectMitarb()
{
    // The WHERE clause is already in place, so callers append " AND ..." or " ORDER BY ..."
    // straight to it.
    static const QString s = "SELECT " + mitarbColumns() + " FROM Mitarb WHERE geloescht = 0";
    return s;
}

QString orderBy(Mitarb::Order order, bool descending)
{
    // The direction fills both places of %1, so the tie-break by id turns round with the main
    // column: kuerzel descending gives " ORDER BY Kuerzel DESC, id DESC".
    const char* dir = descending ? " DESC" : "";
    switch (order) {
    case Mitarb::Order::lfdnr: return QString(" ORDER BY LfdNr%1").arg(dir);
    case Mitarb::Order::kuerzel: return QString(" ORDER BY Kuerzel%1, id%1").arg(dir);
    case Mitarb::Order::abteilung: return QString(" ORDER BY Abteilung%1, id%1").arg(dir);
    case Mitarb::Order::nachname: return QString(" ORDER BY nachname_key%1, id%1").arg(dir);
    }
    return {};
}

// The bound values of every written field, checked against their widths, in column order
// Nachname .. BeschArt, then the sort keys.
QVariantList values(const MitarbRow& r)
{
    // These two are checked ahead of the list because each is used twice, as the stored text and
    // as the source of its sort key.
    const QString abteilung = checkedText(r.Abteilung, width::Abteilung, "Abteilung");
    const QString nachname = checkedText(r.Nachname, width::Nachname, "Nachname");
    return {nachname,
            checkedText(r.Vorname, width::Vorname, "Vorname"),
            checkedText(r.Kuerzel, width::Kuerzel, "Kuerzel"),
            abteilung,
            checkedText(r.Tel, width::Tel, "Tel"),
            checkedText(r.EMail, width::EMail, "EMail"),
            checkedText(r.Info, width::MitarbInfo, "Info"),
            r.VertrLfdNr,
            checkedText(r.Bild, width::Bild, "Bild"),
            dateValue(r.EinDatum),
            dateValue(r.AusDatum),
            checkedText(r.PersonalNr, width::PersonalNr, "PersonalNr"),
            int(r.deAktiv),
            checkedText(r.Anrede, width::Anrede, "Anrede"),
            dateValue(r.GebDatum),
            r.BeschArt,
            sortKey(nachname),
            sortKey(abteilung)};
}

// Values are bound by position, so this order must stay that of values(). addMany() splits the
// text at ", ", so each comma needs exactly one blank after it.
const char* const writtenColumns =
    "Nachname, Vorname, Kuerzel, Abteilung, Tel, EMail, Info, VertrLfdNr, Bild, EinDatum, AusDatum, "
    "PersonalNr, deAktiv, Anrede, GebDatum, BeschArt, nachname_key, abteilung_key";

} // namespace

std::optional<MitarbRow> Mitarb::get(int lfdnr) const
{
    std::optional<MitarbRow> out;
    // Keeps the first row delivered and ignores any further one.
    db_.forEach(selectMitarb() + " AND LfdNr = ?", {lfdnr},
                [&](const QSqlQuery& q) { if (!out) out = readMitarb(q); });
    return out;
}

QList<MitarbRow> Mitarb::all(Order order, bool descending) const
{
    // The whole staff: straight from the engine, repeated texts made once.
    QList<MitarbRow> out;
    TextPool texts;
    // Each row is filled in place at the end of the list, so no finished row is copied into it.
    db_.scan(selectMitarb() + orderBy(order, descending), {},
             [&](const EngineRow& q) { readMitarb(q, out.emplaceBack(), texts); });
    return out;
}

std::optional<MitarbRow> Mitarb::seek(Order order, const QString& prefix) const
{
    if (order == Order::lfdnr) {
        // A number is matched whole, not by its leading digits: "12" finds employee 12 and not
        // 120, and text that is no number finds nobody.
        bool ok = false;
        const int n = prefix.trimmed().toInt(&ok);
        return ok ? get(n) : std::nullopt;
    }
    const char* column = order == Order::kuerzel ? "Kuerzel"
                         : order == Order::abteilung ? "Abteilung" : "nachname_key";
    // The search text must have the same form as the column it is compared with: a sort key for
    // nachname_key, otherwise the text without trailing blanks.
    const QString key = order == Order::nachname ? sortKey(prefix) : trimmedRight(prefix);
    std::optional<MitarbRow> out;
    QString found;
    // Texts beginning with the key sort from the key onwards, ahead of greater ones, so the first
    // row at or after it is the only candidate. With Kuerzel "MA" and "MC", a search for "MB"
    // reads "MC", which the check below turns down.
    db_.forEach(selectMitarb() + QString(" AND %1 >= ?").arg(column) + orderBy(order, false) + " LIMIT 1",
                {key}, [&](const QSqlQuery& q) { out = readMitarb(q); });
    if (!out)
        return out;
    found = order == Order::kuerzel ? out->Kuerzel
            : order == Order::abteilung ? out->Abteilung : sortKey(out->Nachname);
    if (!found.startsWith(key))
        return std::nullopt;
    return out;
}

QList<MitarbRow> Mitarb::scan(const std::function<bool(const MitarbRow&)>& condition, Order order) const
{
    QList<MitarbRow> out;
    TextPool texts;
    // One row object serves the whole read. Only a match is moved into the list, and readMitarb
    // fills the object again before the next test.
    MitarbRow r;
    db_.scan(selectMitarb() + orderBy(order, false), {}, [&](const EngineRow& q) {
        readMitarb(q, r, texts);
        if (condition(r))
            out.append(std::move(r));
    });
    return out;
}

int Mitarb::count() const
{
    return db_.scalar("SELECT COUNT(*) FROM Mitarb WHERE geloescht = 0").toInt();
}

int Mitarb::add(MitarbRow& row)
{
    const QVariantList v = values(row);     // refused before a number is taken
    // Taking the number and inserting the row share one transaction. Any LfdNr the caller had set
    // is replaced.
    db_.transaction([&] {
        const int n = db_.nextNumber(Numbered::Mitarb);
        QVariantList binds = {n};
        binds += v;
        // The 18 values add 18 placeholders to the one for LfdNr, 19 in all, matching the column
        // list. RETURNING hands back the new id from the same statement.
        row.id = db_.scalar(QString("INSERT INTO Mitarb (LfdNr, %1) VALUES (?%2) RETURNING id")
                                .arg(writtenColumns, QString(", ?").repeated(v.size())),
                            binds).toLongLong();
        row.LfdNr = n;
    });
    return row.LfdNr;
}

void Mitarb::addMany(const QList<MitarbRow>& rows)
{
    static const QStringList columns = QStringList{"LfdNr"} + QString(writtenColumns).split(", ");
    QList<QVariantList> all;
    all.reserve(rows.size());
    // All rows are checked before the transaction opens, so a bad number or an overlong text in
    // the last row still leaves the table untouched.
    for (const MitarbRow& r : rows) {
        if (r.LfdNr <= 0)
            throw Error(ErrStatement, "Ein neuer Mitarbeiter braucht eine Nummer.");
        all << QVariantList{r.LfdNr} + values(r);
    }
    db_.transaction([&] { db_.insertRows(QStringLiteral("Mitarb"), columns, all); });
}

void Mitarb::update(const MitarbRow& row)
{
    // The number goes last because its placeholder stands in the WHERE clause, after the SET list
    // in the order of values(). The row's id plays no part, and a marked or unknown number changes
    // nothing.
    QVariantList binds = values(row);
    binds << row.LfdNr;
    db_.write("UPDATE Mitarb SET Nachname = ?, Vorname = ?, Kuerzel = ?, Abteilung = ?, Tel = ?, "
              "EMail = ?, Info = ?, VertrLfdNr = ?, Bild = ?, EinDatum = ?, AusDatum = ?, PersonalNr = ?, "
              "deAktiv = ?, Anrede = ?, GebDatum = ?, BeschArt = ?, nachname_key = ?, abteilung_key = ? "
              "WHERE LfdNr = ? AND geloescht = 0",
              binds);
}

void Mitarb::markDeleted(int lfdnr)
{
    // The row stays in the table, hidden from the reads here, until a reorganisation purges it.
    db_.write("UPDATE Mitarb SET geloescht = 1 WHERE LfdNr = ? AND geloescht = 0", {lfdnr});
}

} // namespace kavendro::store
