#include "store/kalender.h"
#include "store/enginerows.h"
#include "store/fields.h"
#include "store/rows.h"

#include <QHash>
#include <algorithm>


namespace kavendro::store {

using namespace detail;

namespace {

const QString& selectKalender()
{
    static const QString s = "SELECT " + kalenderColumns() + " FROM Kalender WHERE geloescht = 0";
    return s;
}

// The columns a written day sets, in the order values() gives them, and geloescht.
const QStringList& writtenColumns()
{
    static const QStringList columns = {"LfdNr", "Datum", "GrundNr", "Grund", "GrundFarbe", "Info", "Wert",
                                        "VertrLfdNr", "Genehmigt", "UserName", "geloescht"};
    return columns;
}

// A day written is the employee's one unmarked row of that date, new or updated in place.
const QString upsertConflict = QStringLiteral(
    "ON CONFLICT (LfdNr, Datum) WHERE geloescht = 0 DO UPDATE SET GrundNr = excluded.GrundNr, "
    "Grund = excluded.Grund, GrundFarbe = excluded.GrundFarbe, Info = excluded.Info, Wert = excluded.Wert, "
    "VertrLfdNr = excluded.VertrLfdNr, Genehmigt = excluded.Genehmigt, UserName = excluded.UserName");
const QString upsertSql = QStringLiteral(
    "INSERT INTO Kalender (LfdNr, Datum, GrundNr, Grund, GrundFarbe, Info, Wert, VertrLfdNr, Genehmigt, "
    "UserName, geloescht) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0) ") + upsertConflict;

QVariantList values(const KalenderRow& r)
{
    if (r.LfdNr <= 0 || !r.Datum.isValid())
        throw Error(ErrStatement, "Ein Abwesenheitstag braucht einen Mitarbeiter und ein Datum.");
    return {r.LfdNr,
            dateValue(r.Datum),
            r.GrundNr,
            checkedText(r.Grund, width::Grund, "Grund"),
            r.GrundFarbe,
            checkedText(r.Info, width::KalenderInfo, "Info"),
            r.Wert,
            r.VertrLfdNr,
            int(r.Genehmigt),
            checkedText(r.UserName, width::UserName, "UserName")};
}

// " AND Datum >= ? AND Datum <= ?" for the bounds that are set.
QString range(const QDate& from, const QDate& to, QVariantList& binds)
{
    QString s;
    if (from.isValid()) {
        s += " AND Datum >= ?";
        binds << dateValue(from);
    }
    if (to.isValid()) {
        s += " AND Datum <= ?";
        binds << dateValue(to);
    }
    return s;
}

} // namespace

std::optional<KalenderRow> Kalender::get(int lfdnr, const QDate& datum) const
{
    std::optional<KalenderRow> out;
    db_.forEach(selectKalender() + " AND LfdNr = ? AND Datum = ?", {lfdnr, dateValue(datum)},
                [&](const QSqlQuery& q) { if (!out) out = readKalender(q); });
    return out;
}

QList<KalenderRow> Kalender::forEmployee(int lfdnr, const QDate& from, const QDate& to) const
{
    QVariantList binds = {lfdnr};
    const QString where = range(from, to, binds);
    QList<KalenderRow> out;
    TextPool texts;
    db_.scan(selectKalender() + " AND LfdNr = ?" + where + " ORDER BY LfdNr, Datum", binds,
             [&](const EngineRow& q) { readKalender(q, out.emplaceBack(), texts); });
    return out;
}

QList<KalenderRow> Kalender::between(const QDate& from, const QDate& to) const
{
    // Thousands of rows: straight from the engine, repeated texts made once.
    static const QString sql = selectKalender() + " AND Datum >= ? AND Datum <= ? ORDER BY Datum, LfdNr";
    QList<KalenderRow> out;
    TextPool texts;
    db_.scan(sql, {dateValue(from), dateValue(to)}, [&](const EngineRow& q) { readKalender(q, out.emplaceBack(), texts); });
    return out;
}

QList<KalenderRow> Kalender::forEmployees(QList<int> lfdnrs, const QDate& from, const QDate& to) const
{
    // A fixed number of employees per statement, the last one filled up with its last number: one
    // statement text, prepared once, however many are chosen; few round trips to a server.
    constexpr qsizetype Chunk = 200;
    static const QString sql = [] {
        QString marks = QStringLiteral("?");
        for (qsizetype i = 1; i < Chunk; ++i)
            marks += QStringLiteral(", ?");
        return selectKalender() + " AND LfdNr IN (" + marks + ") AND Datum >= ? AND Datum <= ? ORDER BY LfdNr, Datum";
    }();
    std::sort(lfdnrs.begin(), lfdnrs.end());
    lfdnrs.erase(std::unique(lfdnrs.begin(), lfdnrs.end()), lfdnrs.end());
    QList<KalenderRow> out;
    TextPool texts;
    QVariantList binds;
    binds.reserve(Chunk + 2);
    for (qsizetype first = 0; first < lfdnrs.size(); first += Chunk) {
        binds.clear();
        for (qsizetype i = first; i < first + Chunk; ++i)
            binds << lfdnrs[std::min(i, lfdnrs.size() - 1)];
        binds << dateValue(from) << dateValue(to);
        db_.scan(sql, binds, [&](const EngineRow& q) { readKalender(q, out.emplaceBack(), texts); });
    }
    return out;
}

int Kalender::count() const
{
    return db_.scalar("SELECT COUNT(*) FROM Kalender WHERE geloescht = 0").toInt();
}

void Kalender::upsert(const KalenderRow& row)
{
    db_.write(upsertSql, values(row));
}

void Kalender::upsertMany(const QList<KalenderRow>& rows)
{
    // A day given twice is written once, as the later of the two: one after the other, the
    // later would have overwritten the earlier.
    QHash<QPair<int, QDate>, qsizetype> last;
    last.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        last.insert({rows[i].LfdNr, rows[i].Datum}, i);
    QList<QVariantList> all;
    all.reserve(last.size());
    QList<int> employees;
    for (qsizetype i = 0; i < rows.size(); ++i) {      // every row checked before the first is written
        const KalenderRow& r = rows[i];
        QVariantList v = values(r) + QVariantList{0};
        if (last.value({r.LfdNr, r.Datum}) == i)
            all << std::move(v);
        if (employees.isEmpty() || employees.back() != r.LfdNr)
            employees << r.LfdNr;
    }
    db_.transaction([&] {
        db_.lockEmployees(employees);
        db_.upsertRows(QStringLiteral("Kalender"), writtenColumns(), upsertConflict, all);
    });
}

void Kalender::addMany(const QList<KalenderRow>& rows)
{
    QList<QVariantList> all;
    all.reserve(rows.size());
    QList<int> employees;
    for (const KalenderRow& r : rows) {      // every row checked before the first is written
        all << values(r) + QVariantList{0};
        if (employees.isEmpty() || employees.back() != r.LfdNr)
            employees << r.LfdNr;
    }
    db_.transaction([&] {
        db_.lockEmployees(employees);
        db_.insertRows(QStringLiteral("Kalender"), writtenColumns(), all);
    });
}

void Kalender::remove(int lfdnr, const QDate& datum)
{
    db_.write("UPDATE Kalender SET geloescht = 1 WHERE LfdNr = ? AND Datum = ? AND geloescht = 0",
              {lfdnr, dateValue(datum)});
}

int Kalender::removeRange(int lfdnr, const QDate& from, const QDate& to)
{
    QVariantList binds = {lfdnr};
    const QString where = range(from, to, binds);
    int n = 0;
    db_.transaction([&] {
        db_.lockEmployees({lfdnr});
        n = db_.write("UPDATE Kalender SET geloescht = 1 WHERE geloescht = 0 AND LfdNr = ?" + where, binds);
    });
    return n;
}

int Kalender::recolour(const QString& grund, int oldColour, int newColour)
{
    int n = 0;
    db_.transaction([&] {
        // The names as stored that match case-insensitively; few distinct ones per colour. Both
        // statements pass over the table once ("+geloescht"): SQLite would otherwise walk the index
        // of unmarked days and fetch each row on its own, ten times slower.
        QStringList names;
        db_.forEach("SELECT DISTINCT Grund FROM Kalender WHERE +geloescht = 0 AND GrundFarbe = ?", {oldColour},
                    [&](const QSqlQuery& q) {
                        if (sameName(q.value(0).toString(), grund.trimmed()))
                            names << q.value(0).toString();
                    });
        for (const QString& name : names)
            n += db_.write("UPDATE Kalender SET GrundFarbe = ? WHERE +geloescht = 0 AND Grund = ? AND GrundFarbe = ?",
                           {newColour, name, oldColour});
    });
    return n;
}

} // namespace kavendro::store
