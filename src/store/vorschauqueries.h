#pragma once
// The read of the preview of the coming days beside the joined absence read: every employee once.
#include "store/mitarb.h"

#include <QList>

namespace kavendro::store {

// Every existing employee in number order with what the preview shows of him: LfdNr, Nachname,
// Vorname, Tel, Abteilung, deAktiv, GebDatum (the other fields stay empty). One round trip.
QList<MitarbRow> vorschauStaff(Database& db);

} // namespace kavendro::store
