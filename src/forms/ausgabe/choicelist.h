#pragma once
// The selection lists of the output windows: "alle" and the names, several entries selectable,
// read back as the report's list choice.
#include "domain/rep01.h"

#include <QStringList>

class QListWidget;
class QWidget;

namespace kavendro {

// A list named `name` with `entries` ("alle" alone when there are none); "alle" is selected.
QListWidget* choiceList(QWidget* parent, const char* name, const QStringList& entries);
// The list's choice: "alle" selected, the other selected names, the current entry.
Rep01Selection chosenEntries(const QListWidget* l);

} // namespace kavendro
