#pragma once
// The employee search: the first employee in last-name order whose name, abbreviation,
// personnel number or telephone number begins with the search text, ignoring case.
#include "store/mitarb.h"

#include <QList>
#include <QString>

namespace kavendro {

enum class SearchKind { Name = 1, Kuerzel = 2, PersonalNr = 3, Telefon = 4 };

// The search text as searched: without leading and trailing blanks.
QString suchText(const QString& eingabe);
// Number of the first match in `byNachname` (an empty text matches the first), 0 for none.
int findEmployee(const QList<store::MitarbRow>& byNachname, SearchKind kind, const QString& eingabe);
// The note after a failed search.
QString notFoundText(const QString& eingabe);

} // namespace kavendro
