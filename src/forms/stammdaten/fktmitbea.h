#pragma once
// The employee dispatcher behind FktMitBea (sharedprocs.h): new (1), edit (2), delete (3) and
// list (4), for the menu, the planner and the employee list alike.
#include <QList>

class QWidget;

namespace kavendro {

struct MitBeaErgebnis {
    int lfdnr = 0;          // the employee to stand on now (0: keep the current row)
    bool geloescht = false; // mode 3: the employee was marked deleted
};

// Opens MitBea for modes 1, 2 and 4 (through fenster()) or asks and deletes for mode 3; modes 2
// and 3 without an employee answer "Kein Mitarbeiter markiert.". `sequence` is the caller's
// employee order: after a delete `lfdnr` is the next employee in it, or the last one when none
// follows.
MitBeaErgebnis FktMitBeaNr(QWidget* parent, int lfdnr, int mode, const QList<int>& sequence = {});

} // namespace kavendro
