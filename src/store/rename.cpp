#include "store/rename.h"
#include "store/abt.h"
#include "store/anspruch.h"
#include "store/fields.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "store/rows.h"

namespace kavendro::store {

namespace {

// Counts the referring rows; with `write` each of them gets the new name.
int walk(Database& db, Verweis art, const QString& alt, const QString& neu, int ohneAbtNr, bool write)
{
    int n = 0;
    switch (art) {
    case Verweis::Abteilung: {
        Mitarb mitarb(db);
        for (auto m : mitarb.all()) {
            if (!sameName(m.Abteilung, alt))
                continue;
            ++n;
            if (write) {
                m.Abteilung = neu;
                mitarb.update(m);
            }
        }
        Abt abt(db);
        for (auto a : abt.all(Abt::Order::abtnr)) {
            if (a.AbtNr == ohneAbtNr || trimmedRight(a.AbtMutter).isEmpty() || !sameName(a.AbtMutter, alt))
                continue;
            ++n;
            if (write) {
                a.AbtMutter = neu;
                abt.update(a);
            }
        }
        break;
    }
    case Verweis::Gruppe: {
        MitGrp mitgrp(db);
        for (const auto& g : mitgrp.all()) {
            if (!sameName(g.Gruppe, alt))
                continue;
            ++n;
            if (write) {
                mitgrp.markDeleted(g.id);
                mitgrp.add(g.LfdNr, neu);
            }
        }
        break;
    }
    case Verweis::Grund: {
        const QString name = trimmedRight(alt);
        if (write)
            n += db.exec(QStringLiteral("UPDATE Kalender SET Grund = ? WHERE geloescht = 0 AND Grund = ?"),
                         {checkedText(neu, width::Grund, "Grund"), name})
                     .numRowsAffected();
        else {
            auto q = db.exec(QStringLiteral("SELECT COUNT(*) FROM Kalender WHERE geloescht = 0 AND Grund = ?"), {name});
            n += q.next() ? q.value(0).toInt() : 0;
        }
        Anspruch anspruch(db);
        for (auto a : anspruch.all()) {
            if (trimmedRight(a.Grund) != name)
                continue;
            ++n;
            if (write) {
                a.Grund = neu;
                anspruch.update(a);
            }
        }
        break;
    }
    }
    return n;
}

} // namespace

int faerbeGrundEin(Database& db, const QString& grund, int alteFarbe, int neueFarbe)
{
    int n = 0;
    db.transaction([&] {
        n = db.exec(QStringLiteral("UPDATE Kalender SET GrundFarbe = ? WHERE geloescht = 0 AND Grund = ? AND GrundFarbe = ?"),
                    {neueFarbe, trimmedRight(grund), alteFarbe})
                .numRowsAffected();
    });
    return n;
}

int zaehleVerweise(Database& db, Verweis art, const QString& alterName, int ohneAbtNr)
{
    return walk(db, art, alterName, {}, ohneAbtNr, false);
}

int uebertrageName(Database& db, Verweis art, const QString& alterName, const QString& neuerName, int ohneAbtNr)
{
    int n = 0;
    db.transaction([&] { n = walk(db, art, alterName, trimmedRight(neuerName), ohneAbtNr, true); });
    return n;
}

} // namespace kavendro::store
