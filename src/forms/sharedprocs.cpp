/*
 * Carries out an employee action chosen by a mode number: 1, 2 and 4 open the employee window and
 * hand the number it returns to the planner, while 3 asks first and then marks the employee
 * deleted in the store. The planner pointer may be null; the action then still runs and just the
 * planner's refresh is left out.
 */
#include "forms/sharedprocs.h"
#include "domain/programstate.h"
#include "forms/dialoge.h"
#include "forms/fenster.h"
#include "forms/planerhooks.h"
#include "store/mitarb.h"

namespace kavendro {

namespace {

store::Database& openDatabase()
{
    // Throws instead of dereferencing an empty pointer, so callers get a reference they need not
    // test.
    if (!state().db)
        throw store::Error(store::ErrOpen, QStringLiteral("Die Datenbank ist nicht geöffnet."));
    return *state().db;
}

void keinMitarbeiter(QWidget* parent) { dialoge().hinweis(parent, QStringLiteral("Kein Mitarbeiter markiert.")); }

void position(PlanerHooks* planer, int lfdnr)
{
    // A returned 0 leaves the planner on the row it had.
    if (planer && lfdnr != 0)
        planer->positionMitarb(lfdnr);
}

} // namespace

bool FktMitBea(QWidget* parent, int lfdnr, int mode, bool /*fromMenu*/, PlanerHooks* planer)
{
    switch (mode) {
    case 1:
        position(planer, fenster().MitBea(parent, lfdnr, 1));
        break;
    case 2:
        if (lfdnr > 0)
            position(planer, fenster().MitBea(parent, lfdnr, 2));
        else
            keinMitarbeiter(parent);
        break;
    case 3: {
        if (lfdnr <= 0) {
            keinMitarbeiter(parent);
            break;
        }
        store::Mitarb mitarb(openDatabase());
        const std::optional<store::MitarbRow> row = mitarb.get(lfdnr);
        const QString name = row ? row->Vorname.trimmed() + QLatin1Char(' ') + row->Nachname.trimmed()
                                 : QStringLiteral(" ");
        const MsgAnswer a = dialoge().message(parent, QStringLiteral("Mitarbeiter ") + name + QStringLiteral(" wirklich löschen?"),
                                              QStringLiteral("Mitarbeiter löschen"), MsgIcon::Question,
                                              MsgButtons::YesNo, MsgAnswer::No);
        // Needs both the Yes and a row that was found. The store is written before the planner is
        // told, because the planner rebuilds its tree and views in answer.
        if (a == MsgAnswer::Yes && row) {
            mitarb.markDeleted(lfdnr);
            if (planer)
                planer->mitarbDeleted(lfdnr);
        }
        break;
    }
    case 4:
        position(planer, fenster().MitBea(parent, lfdnr, 4));
        break;
    default:
        break;
    }
    return true;
}

void HelpInhalt(QWidget* parent) { fenster().Help(parent, QString()); }
void HelpSuchen(QWidget* parent) { fenster().Help(parent, QStringLiteral("Suchen")); }

} // namespace kavendro
