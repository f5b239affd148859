#pragma once
// Carrying a renamed department, group or reason into the rows that refer to it by name, and a
// reason's new colour into its days.
// Departments: Mitarb.Abteilung and Abt.AbtMutter; groups: MitGrp.Gruppe (both ignoring case and
// trailing blanks); reasons: Kalender.Grund and Anspruch.Grund (trailing blanks ignored,
// letters exact).
#include "store/database.h"

namespace kavendro::store {

enum class Reference { Abteilung, Gruppe, Grund };

// How many unmarked rows carry `oldName`. For a department, `exceptDeptNr` excludes that
// department's own row from the parent count (a department that is its own parent).
int countReferences(Database& db, Reference kind, const QString& oldName, int exceptDeptNr = 0);

// Writes `newName` into every row counted by zaehleVerweise, in one transaction (joins an
// outer one); returns how many rows were changed.
int carryName(Database& db, Reference kind, const QString& oldName, const QString& newName,
              int exceptDeptNr = 0);

// The days of reason `reason` (trailing blanks ignored, letters exact) whose colour is still
// `oldColour` get `newColour`; days coloured individually keep theirs. Returns how many.
int colourReason(Database& db, const QString& reason, int oldColour, int newColour);

} // namespace kavendro::store
