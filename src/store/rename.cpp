/*
 * Finds the rows that refer to a department, group or reason by its name, and counts or rewrites
 * them. countReferences() and carryName() both run walk(), so the number announced and the rows
 * changed follow the same conditions. carryName() and colourReason() wrap their writes in a
 * transaction and hand the count out through a captured variable.
 */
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
int walk(Database& db, Reference kind, const QString& old, const QString& newName, int exceptDeptNr, bool write)
{
    int n = 0;
    switch (kind) {
    case Reference::Abteilung: {
        Mitarb employee(db);
        // Each row is taken as a copy, because update() gets the whole row with only the name
        // changed.
        for (auto m : employee.all()) {
            if (!sameName(m.Abteilung, old))
                continue;
            ++n;
            if (write) {
                m.Abteilung = newName;
                employee.update(m);
            }
        }
        Abt dept(db);
        for (auto a : dept.all(Abt::Order::abtnr)) {
            // An empty parent is passed over before the names are compared, so a department
            // without a parent is not counted even when the old name is blank.
            if (a.AbtNr == exceptDeptNr || trimmedRight(a.AbtMutter).isEmpty() || !sameName(a.AbtMutter, old))
                continue;
            ++n;
            if (write) {
                a.AbtMutter = newName;
                dept.update(a);
            }
        }
        break;
    }
    case Reference::Gruppe: {
        MitGrp memberships(db);
        for (const auto& g : memberships.all()) {
            if (!sameName(g.Gruppe, old))
                continue;
            ++n;
            if (write) {
                // A membership is replaced, not updated: the old row is marked deleted and a new
                // one added for the same employee, so its id changes.
                memberships.markDeleted(g.id);
                memberships.add(g.LfdNr, newName);
            }
        }
        break;
    }
    case Reference::Grund: {
        // "+geloescht" keeps SQLite from walking the index of unmarked days and fetching each of
        // millions of rows on its own: one pass over the table is ten times faster.
        const QString name = trimmedRight(old);
        // The days are changed by one statement instead of through a table class, so the new name
        // passes checkedText() here.
        if (write)
            n += db.exec(QStringLiteral("UPDATE Kalender SET Grund = ? WHERE +geloescht = 0 AND Grund = ?"),
                         {checkedText(newName, width::Grund, "Grund"), name})
                     .numRowsAffected();
        else {
            auto q = db.exec(QStringLiteral("SELECT COUNT(*) FROM Kalender WHERE +geloescht = 0 AND Grund = ?"), {name});
            n += q.next() ? q.value(0).toInt() : 0;
        }
        Anspruch entitlement(db);
        for (auto a : entitlement.all()) {
            // Entitlements are compared in memory with the stored blanks trimmed; letters must
            // match exactly, so "urlaub" is not "Urlaub".
            if (trimmedRight(a.Grund) != name)
                continue;
            ++n;
            if (write) {
                a.Grund = newName;
                entitlement.update(a);
            }
        }
        break;
    }
    }
    return n;
}

} // namespace

int colourReason(Database& db, const QString& reason, int oldColour, int newColour)
{
    int n = 0;
    // When a reason goes from colour 5 to 7, a day coloured 9 fails the last condition and stays
    // 9.
    db.transaction([&] {
        // One pass over the table, as in walk().
        n = db.exec(QStringLiteral("UPDATE Kalender SET GrundFarbe = ? WHERE +geloescht = 0 AND Grund = ? AND GrundFarbe = ?"),
                    {newColour, trimmedRight(reason), oldColour})
                .numRowsAffected();
    });
    return n;
}

int countReferences(Database& db, Reference kind, const QString& oldName, int exceptDeptNr)
{
    // The empty new name is not used, since walk() reads it only when writing.
    return walk(db, kind, oldName, {}, exceptDeptNr, false);
}

int carryName(Database& db, Reference kind, const QString& oldName, const QString& newName, int exceptDeptNr)
{
    int n = 0;
    // The new name is trimmed once here, so every kind of reference stores it without trailing
    // blanks.
    db.transaction([&] { n = walk(db, kind, oldName, trimmedRight(newName), exceptDeptNr, true); });
    return n;
}

} // namespace kavendro::store
