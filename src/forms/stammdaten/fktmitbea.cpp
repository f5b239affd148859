/*
 * Routes the four employee actions to the MitBea window or, for deleting, to a question and the
 * store. The result tells the caller where to stand afterwards and whether an employee was
 * deleted.
 */
#include "forms/stammdaten/fktmitbea.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/stammdaten/stammfenster.h"
#include "store/error.h"
#include "store/mitarb.h"

namespace kavendro {

MitBeaErgebnis FktMitBeaNr(QWidget* parent, int lfdnr, int mode, const QList<int>& sequence)
{
    const QString keiner = QStringLiteral("Kein Mitarbeiter markiert.");
    switch (mode) {
    case 1:
        return {fenster().MitBea(parent, 0, 1)};
    case 2:
        if (lfdnr <= 0) {
            dialoge().hinweis(parent, keiner);
            return {};
        }
        return {fenster().MitBea(parent, lfdnr, 2)};
    case 3: {
        if (lfdnr <= 0) {
            dialoge().hinweis(parent, keiner);
            return {};
        }
        store::Mitarb employee(offeneDatenbank());
        // A missing employee is still asked about, with a blank name, but even a Yes then deletes
        // nothing because of the test for row below.
        const auto row = employee.get(lfdnr);
        const QString name = row ? row->Vorname.trimmed() + QLatin1Char(' ') + row->Nachname.trimmed() : QStringLiteral(" ");
        if (dialoge().message(parent, QStringLiteral("Mitarbeiter ") + name + QStringLiteral(" wirklich löschen?"),
                              QStringLiteral("Mitarbeiter löschen"), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
                != MsgAnswer::Yes
            || !row)
            return {};
        employee.markDeleted(lfdnr);
        // With the sequence 4, 7, 9, deleting 7 gives 9 and deleting 9 gives 7. Deleting the sole
        // entry gives 0, as does an employee who is not in the sequence.
        const qsizetype i = sequence.indexOf(lfdnr);
        if (i < 0)
            return {0, true};
        if (i + 1 < sequence.size())
            return {sequence.at(i + 1), true};
        return {i > 0 ? sequence.at(i - 1) : 0, true};
    }
    case 4:
        return {fenster().MitBea(parent, lfdnr, 4)};
    default:
        return {};
    }
}

} // namespace kavendro
