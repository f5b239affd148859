#include "domain/sammeleintrag.h"
#include "domain/belegung.h"
#include "domain/clock.h"
#include "store/values.h"
#include "store/database.h"
#include "store/kalender.h"
#include "store/mitgrp.h"
#include "store/staff.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace kavendro {

namespace {

// The chosen employees' existing days in the range: by employee and day, the reason.
QHash<QPair<int, QDate>, QString> existingDays(store::Database& db, const QList<QDate>& tage,
                                                 const QList<int>& lfdnrs)
{
    QHash<QPair<int, QDate>, QString> out;
    if (tage.isEmpty() || lfdnrs.isEmpty())
        return out;
    const QSet<int> gewaehlt(lfdnrs.begin(), lfdnrs.end());
    const QSet<QDate> zaehlt(tage.begin(), tage.end());
    for (const auto& k : store::Kalender(db).between(tage.first(), tage.last()))
        if (gewaehlt.contains(k.LfdNr) && zaehlt.contains(k.Datum))
            out.insert({k.LfdNr, k.Datum}, store::trimmedRight(k.Grund));
    return out;
}

} // namespace

QList<int> bulkEmployees(store::Database& db, const BulkChoice& a)
{
    const auto staff = db.staff();
    const QDate heute = today();
    QSet<QString> abteilungen;
    for (const QString& n : a.abteilungen)
        abteilungen.insert(store::sortKey(n));
    QSet<int> nummern(a.mitarbeiter.begin(), a.mitarbeiter.end());
    for (int i = 0; i < staff->rows.size(); ++i)
        if (abteilungen.contains(staff->abteilungKeys[i]))
            nummern.insert(staff->rows[i].LfdNr);
    store::MitGrp mitgrp(db);
    for (const QString& g : a.gruppen)
        for (const auto& r : mitgrp.forGroup(g))
            nummern.insert(r.LfdNr);
    QList<int> out;
    for (int nr : nummern) {
        const store::MitarbRow* m = staff->find(nr);
        if (m && (a.ausgeschiedene || !hasLeft(*m, heute)))
            out.append(nr);
    }
    std::sort(out.begin(), out.end());
    return out;
}

BulkPlan planBulkEntry(store::Database& db, const AtSpeichern& s, const QList<int>& lfdnrs)
{
    BulkPlan p;
    p.lfdnrs = lfdnrs;
    p.tage = atTage(db, s);
    const QString grund = store::trimmedRight(s.vorlage.Grund);
    const auto vorhanden = existingDays(db, p.tage, lfdnrs);
    p.ueberschrieben = int(vorhanden.size());
    for (const QString& g : vorhanden)
        p.andereGruende += g != grund;
    return p;
}

QString bulkPlanText(const BulkPlan& p)
{
    const auto tage = [](qsizetype n) { return n == 1 ? QStringLiteral("1 Tag") : QStringLiteral("%1 Tage").arg(n); };
    QString t = QStringLiteral("%1 Mitarbeiter, %2 je Mitarbeiter: %3 %4 eingetragen")
                    .arg(p.lfdnrs.size())
                    .arg(tage(p.tage.size()), tage(p.zeilen()), p.zeilen() == 1 ? QStringLiteral("wird") : QStringLiteral("werden"));
    if (p.ueberschrieben > 0)
        t += QStringLiteral(", %1 überschrieben (%2 mit anderem Grund)")
                 .arg(p.ueberschrieben == 1 ? QStringLiteral("1 vorhandener Tag")
                                            : QStringLiteral("%1 vorhandene Tage").arg(p.ueberschrieben))
                 .arg(p.andereGruende);
    return t + QLatin1Char('.');
}

int saveBulkEntry(store::Database& db, const AtSpeichern& s, const QList<int>& lfdnrs,
                           bool andereUeberschreiben)
{
    const QList<QDate> tage = atTage(db, s);
    const QString grund = store::trimmedRight(s.vorlage.Grund);
    QList<store::KalenderRow> rows;
    db.transaction([&] {
        rows.clear();
        // Read inside the transaction, so that what is left alone is what is there now.
        const auto vorhanden = andereUeberschreiben ? QHash<QPair<int, QDate>, QString>()
                                                    : existingDays(db, tage, lfdnrs);
        store::KalenderRow r = s.vorlage;
        r.id = 0;
        r.Info = bereinigeInfo(r.Info);
        rows.reserve(lfdnrs.size() * tage.size());
        for (int nr : lfdnrs)
            for (const QDate& d : tage) {
                const auto it = vorhanden.constFind({nr, d});
                if (it != vorhanden.cend() && *it != grund)
                    continue;
                r.LfdNr = nr;
                r.Datum = d;
                rows.append(r);
            }
        if (!rows.isEmpty())
            store::Kalender(db).upsertMany(rows);
    });
    return int(rows.size());
}

} // namespace kavendro
