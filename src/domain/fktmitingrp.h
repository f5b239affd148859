#pragma once
// The group-membership test of the filter and the lists.
#include <QString>

namespace kavendro {
namespace store { class Database; }

// True when employee `lfdnr` belongs to group `gruppe`, or when `gruppe` is empty or blank.
// Names are compared whole, ignoring case and trailing blanks: "Vertrieb" is no membership in
// "Vertrieb Nord".
bool FktMitInGrp(store::Database& db, int lfdnr, const QString& gruppe);

} // namespace kavendro
