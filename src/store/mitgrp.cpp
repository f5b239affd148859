#include "store/mitgrp.h"
#include "store/enginerows.h"
#include "store/fields.h"
#include "store/rows.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavendro::store {

using namespace detail;

namespace {

const char* const selectMitGrp = "SELECT id, LfdNr, Gruppe FROM MitGrp WHERE geloescht = 0";
// Every membership in employee order, along the employee index (which visits the table's rows
// in about their own order); or in the table's own order, the "+ 0" keeping the engine off the
// indexes of the unmarked rows, through which it would fetch each row from the table anew.
const char* const allMitGrp =
    "SELECT id, LfdNr, Gruppe, gruppe_key FROM MitGrp WHERE geloescht = 0 ORDER BY LfdNr, gruppe_key, id";
const char* const everyMitGrp = "SELECT id, LfdNr, Gruppe, gruppe_key FROM MitGrp WHERE geloescht + 0 = 0";

MitGrpRow readMitGrp(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString()};
}

} // namespace

QList<MitGrpRow> MitGrp::all(Order order) const
{
    // Every membership at once (the tree's group view, the reports) straight through the engine,
    // each group's name made once. Group order (key, employee, id) is made here from the table's
    // own order: along the group index each row's name would be fetched from the table at random,
    // three times slower than reading the table through.
    struct Group {
        QList<MitGrpRow> rows;
        QByteArray lastName;   // the name of the group's last row, and its text
        QString name;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Group, Hash, std::equal_to<>> groups;   // by key
    TextPool names;
    QList<MitGrpRow> out;
    const bool byGroup = order == Order::Gruppe;
    db_.scan(byGroup ? everyMitGrp : allMitGrp, {}, [&](const EngineRow& q) {
        const QByteArrayView key = q.utf8(3), name = q.utf8(2);
        const std::string_view k(key.data(), size_t(key.size()));
        auto it = groups.find(k);
        if (it == groups.end())
            it = groups.emplace(std::string(k), Group()).first;
        Group& g = it->second;
        if (g.name.isNull() || g.lastName != name) {
            g.lastName = name.toByteArray();
            g.name = names(name);
        }
        (byGroup ? g.rows : out).append({q.integer(0), int(q.integer(1)), g.name});
    });
    if (!byGroup)
        return out;
    std::vector<std::pair<std::string_view, Group*>> byKey;
    qsizetype total = 0;
    for (auto& [key, g] : groups) {
        byKey.emplace_back(key, &g);
        total += g.rows.size();
    }
    std::sort(byKey.begin(), byKey.end());
    out.reserve(total);
    for (auto& [key, g] : byKey) {
        const auto before = [](const MitGrpRow& a, const MitGrpRow& b) {
            return a.LfdNr != b.LfdNr ? a.LfdNr < b.LfdNr : a.id < b.id;
        };
        if (!std::is_sorted(g->rows.begin(), g->rows.end(), before))
            std::sort(g->rows.begin(), g->rows.end(), before);
        out.append(std::move(g->rows));
    }
    return out;
}

QList<MitGrpRow> MitGrp::forEmployee(int lfdnr) const
{
    QList<MitGrpRow> out;
    db_.forEach(QString(selectMitGrp) + " AND LfdNr = ? ORDER BY LfdNr, gruppe_key, id", {lfdnr},
                [&](const QSqlQuery& q) { out.append(readMitGrp(q)); });
    return out;
}

QList<MitGrpRow> MitGrp::forGroup(const QString& gruppe) const
{
    // A large group has members by the ten thousand (the planner's group filter): straight
    // through the engine, the group's name made once.
    static const QString sql = QString(selectMitGrp) + " AND gruppe_key = ? ORDER BY gruppe_key, LfdNr, id";
    QList<MitGrpRow> out;
    TextPool names;
    QHash<const QString*, bool> same;   // per name read, whether it is the group's
    db_.scan(sql, {sortKey(gruppe)}, [&](const EngineRow& q) {
        const QString& name = names(q.utf8(2));
        auto it = same.constFind(&name);
        if (it == same.cend())
            it = same.insert(&name, sameName(name, gruppe));
        if (*it)
            out.append({q.integer(0), int(q.integer(1)), name});
    });
    return out;
}

bool MitGrp::isMember(int lfdnr, const QString& gruppe) const
{
    if (trimmedRight(gruppe).isEmpty())
        return true;
    bool found = false;
    db_.forEach("SELECT Gruppe FROM MitGrp WHERE geloescht = 0 AND LfdNr = ? AND gruppe_key = ?",
                {lfdnr, sortKey(gruppe)},
                [&](const QSqlQuery& q) { found = found || sameName(q.value(0).toString(), gruppe); });
    return found;
}

int MitGrp::count() const
{
    return db_.scalar("SELECT COUNT(*) FROM MitGrp WHERE geloescht = 0").toInt();
}

namespace {

QVariantList values(int lfdnr, const QString& gruppe)
{
    const QString name = checkedText(gruppe, width::Gruppe, "Gruppe");
    return {lfdnr, name, sortKey(name)};
}

} // namespace

void MitGrp::add(int lfdnr, const QString& gruppe)
{
    db_.write("INSERT INTO MitGrp (LfdNr, Gruppe, gruppe_key) VALUES (?, ?, ?)", values(lfdnr, gruppe));
}

void MitGrp::addMany(const QList<MitGrpRow>& rows)
{
    static const QStringList columns = {"LfdNr", "Gruppe", "gruppe_key"};
    QList<QVariantList> all;
    all.reserve(rows.size());
    for (const MitGrpRow& r : rows)
        all << values(r.LfdNr, r.Gruppe);
    db_.transaction([&] { db_.insertRows(QStringLiteral("MitGrp"), columns, all); });
}

void MitGrp::markDeleted(qint64 id)
{
    db_.write("UPDATE MitGrp SET geloescht = 1 WHERE id = ?", {id});
}

void MitGrp::remove(int lfdnr, const QString& gruppe)
{
    db_.transaction([&] {
        QList<qint64> ids;
        db_.forEach("SELECT id, Gruppe FROM MitGrp WHERE geloescht = 0 AND LfdNr = ? AND gruppe_key = ?",
                    {lfdnr, sortKey(gruppe)}, [&](const QSqlQuery& q) {
                        if (sameName(q.value(1).toString(), gruppe))
                            ids << q.value(0).toLongLong();
                    });
        for (qint64 id : ids)
            markDeleted(id);
    });
}

} // namespace kavendro::store
