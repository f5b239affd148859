#include "store/mitgrp.h"
#include "store/fields.h"
#include "store/rows.h"

namespace kavendro::store {

using namespace detail;

namespace {

const char* const selectMitGrp = "SELECT id, LfdNr, Gruppe FROM MitGrp WHERE geloescht = 0";

MitGrpRow readMitGrp(const QSqlQuery& q)
{
    return {q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString()};
}

} // namespace

QList<MitGrpRow> MitGrp::all(Order order) const
{
    QList<MitGrpRow> out;
    db_.forEach(QString(selectMitGrp)
                    + (order == Order::LfdNr ? " ORDER BY LfdNr, gruppe_key, id" : " ORDER BY gruppe_key, LfdNr, id"),
                {}, [&](const QSqlQuery& q) { out.append(readMitGrp(q)); });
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
    QList<MitGrpRow> out;
    db_.forEach(QString(selectMitGrp) + " AND gruppe_key = ? ORDER BY gruppe_key, LfdNr, id", {sortKey(gruppe)},
                [&](const QSqlQuery& q) {
                    MitGrpRow r = readMitGrp(q);
                    if (sameName(r.Gruppe, gruppe))
                        out.append(r);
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

void MitGrp::add(int lfdnr, const QString& gruppe)
{
    const QString name = checkedText(gruppe, width::Gruppe, "Gruppe");
    db_.write("INSERT INTO MitGrp (LfdNr, Gruppe, gruppe_key) VALUES (?, ?, ?)", {lfdnr, name, sortKey(name)});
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
