/*
 * Passes employee editing on to its window and then brings the planner, if there is one, in line
 * with the result; the help calls go to the window factory.
 */
#include "forms/basis/sharedprocs.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/stammdaten/fktmitbea.h"
#include "forms/planer/planerhooks.h"
#include "store/mitarb.h"

namespace kavendro {

namespace {

void position(PlanerHooks* planer, int lfdnr)
{
    if (planer && lfdnr != 0)
        planer->positionEmployee(lfdnr);
}

} // namespace

bool FktMitBea(QWidget* parent, int lfdnr, int mode, bool /*fromMenu*/, PlanerHooks* planer)
{
    const MitBeaErgebnis e = FktMitBeaNr(parent, lfdnr, mode);
    if (e.geloescht) {
        if (planer)
            planer->employeeDeleted(lfdnr);
    } else {
        // The number returned counts, not the one passed in: a new employee starts from 0 and may
        // come back as 17. 0 leaves the planner where it is.
        position(planer, e.lfdnr);
    }
    return true;
}

void HelpInhalt(QWidget* parent) { fenster().Help(parent, QString()); }
void HelpSuchen(QWidget* parent) { fenster().Help(parent, QStringLiteral("Suchen")); }

} // namespace kavendro
