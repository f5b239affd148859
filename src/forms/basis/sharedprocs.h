#pragma once
// Procedures the menu and several windows share: the employee dispatcher and the help calls.
class QWidget;

namespace kavendro {

class PlanerHooks;

// Employee editing by mode: 1 new, 2 edit, 3 delete (after the question), 4 list. Modes 2 and 3
// without an employee (0) answer "Kein Mitarbeiter markiert.". When `planer` is given it is
// positioned on the employee a window returned, or told about the deletion. Returns true.
bool FktMitBea(QWidget* parent, int lfdnr, int mode, bool fromMenu, PlanerHooks* planer = nullptr);

// The help viewer at its contents, and at the topic "Suchen".
void HelpInhalt(QWidget* parent);
void HelpSuchen(QWidget* parent);

} // namespace kavendro
