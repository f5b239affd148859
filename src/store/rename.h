#pragma once
// Carrying a renamed department, group or reason into the rows that refer to it by name, and a
// reason's new colour into its days.
// Departments: Mitarb.Abteilung and Abt.AbtMutter; groups: MitGrp.Gruppe (both ignoring case and
// trailing blanks); reasons: Kalender.Grund and Anspruch.Grund (trailing blanks ignored,
// letters exact).
#include "store/database.h"

namespace kavendro::store {

enum class Verweis { Abteilung, Gruppe, Grund };

// How many unmarked rows carry `alterName`. For a department, `ohneAbtNr` excludes that
// department's own row from the parent count (a department that is its own parent).
int zaehleVerweise(Database& db, Verweis art, const QString& alterName, int ohneAbtNr = 0);

// Writes `neuerName` into every row counted by zaehleVerweise, in one transaction (joins an
// outer one); returns how many rows were changed.
int uebertrageName(Database& db, Verweis art, const QString& alterName, const QString& neuerName,
                   int ohneAbtNr = 0);

// The days of reason `grund` (trailing blanks ignored, letters exact) whose colour is still
// `alteFarbe` get `neueFarbe`; days coloured individually keep theirs. Returns how many.
int faerbeGrundEin(Database& db, const QString& grund, int alteFarbe, int neueFarbe);

} // namespace kavendro::store
