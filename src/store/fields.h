#pragma once
// Widths of every text field of the database, in characters. A longer value is refused by the
// store with an error naming the field; windows limit their input fields to the same widths.
namespace kavendro::store::width {

// Mitarb
constexpr int Nachname = 30;
constexpr int Vorname = 30;
constexpr int Kuerzel = 5;
constexpr int Abteilung = 25;
constexpr int Tel = 25;
constexpr int EMail = 60;
constexpr int MitarbInfo = 254;
constexpr int Bild = 254;
constexpr int PersonalNr = 15;
constexpr int Anrede = 10;
// Kalender
constexpr int Grund = 15;
constexpr int KalenderInfo = 254;
constexpr int UserName = 30;
// Abt, Grp, MitGrp, Anspruch
constexpr int AbtMutter = 25;
constexpr int Gruppe = 25;
// Feiertag
constexpr int Bez = 40;
// Tips
constexpr int TipMemo = 2000;

// Number fields: digits
constexpr int LfdNrDigits = 6;
constexpr int NrDigits = 6;       // AbtNr, GrpNr, GrundNr
constexpr int JahrDigits = 4;
constexpr int AnzahlDigits = 4;

} // namespace kavendro::store::width
