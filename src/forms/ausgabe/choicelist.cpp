/*
 * Builds multi-select lists whose first row is meant for everything, and reads the user's
 * selection back from them.
 */
#include "forms/ausgabe/choicelist.h"

#include <QListWidget>

namespace kavendro {

QListWidget* choiceList(QWidget* parent, const char* name, const QStringList& entries)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    l->addItems(entries.isEmpty() ? QStringList{QStringLiteral("alle")} : entries);
    l->setCurrentRow(0);
    l->item(0)->setSelected(true);
    return l;
}

Rep01Selection chosenEntries(const QListWidget* l)
{
    Rep01Selection a;
    a.alle = l->count() > 0 && l->item(0)->isSelected();
    // Row 0 is read as alle above, so names starts at row 1. It is filled even while alle is set.
    for (int i = 1; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            a.names << l->item(i)->text();
    const QListWidgetItem* current = l->currentItem();
    a.current = current ? current->text() : QString();
    return a;
}

} // namespace kavendro
