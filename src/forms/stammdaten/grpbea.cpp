/*
 * Lists the groups and edits the name of one. The constructor keeps the stored name in oldName_,
 * and save() compares it with the entry to notice a renaming. Other records refer to a group by
 * its name, so a renaming can be carried over to them if the user agrees. In the list the group
 * number is the key that opening and deleting work with.
 */
#include "forms/stammdaten/grpbea.h"
#include "domain/stammdaten.h"
#include "forms/basis/fenster.h"
#include "store/fields.h"
#include "store/grp.h"
#include "store/rename.h"
#include "store/values.h"

#include <QPushButton>
#include <QTableWidget>
#include <QFormLayout>
#include <QLineEdit>

namespace kavendro {

GrpBea::GrpBea(int grpnr, int mode, QWidget* parent) : StammFenster(mode, parent), hGrpNr(grpnr)
{
    group_ = new QLineEdit(editPage());
    group_->setObjectName(QStringLiteral("Gruppe"));
    setUpTextField(group_, store::width::Gruppe);
    form()->addRow(QStringLiteral("Gruppe:"), group_);
    if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        // If the group is not found, the name and oldName_ stay empty, and save() then asks
        // nothing about a renaming.
        if (auto row = store::Grp(db()).get(grpnr)) {
            hGruppe = row->Gruppe;
            oldName_ = row->Gruppe;
        }
    }
    group_->setText(hGruppe);

    helpAsText();
    setUpWindow(QStringLiteral("Gruppe"), {QStringLiteral("Gruppe")}, grpnr);
    setTexts(grid(), QStringLiteral("Gruppenliste"));
    setTexts(button(New), QStringLiteral("Neue Gruppe anlegen"));
    setTexts(button(Edit), QStringLiteral("Gruppe bearbeiten"));
    setTexts(button(Delete), QStringLiteral("Gruppe löschen"));
    setTexts(button(Search), QString(), QStringLiteral("Gruppe suchen"));
}

QList<ListRow> GrpBea::listLines(bool descending)
{
    QList<ListRow> z;
    for (const auto& g : store::Grp(db()).all(store::Grp::Order::gruppe, descending)) {
        ListRow l;
        l.key = g.GrpNr;
        l.id = g.id;
        l.name = g.Gruppe;
        l.cells = {ListCell{g.Gruppe}};
        z << l;
    }
    return z;
}

QVariant GrpBea::openNested(const ListRow* line, int mode)
{
    // Number 0 stands for no row.
    return fenster().GrpBea(this, line ? line->key.toInt() : 0, mode);
}

QString GrpBea::deleteQuestion(const ListRow& line) const
{
    return deleteText(QStringLiteral("Gruppe"), line.name.trimmed());
}

void GrpBea::deleteRow(const ListRow& line) { store::Grp(db()).markDeleted(line.key.toInt()); }

void GrpBea::save()
{
    hGruppe = group_->text();
    store::Database& d = db();
    // The question comes before the transaction, so none is open while the user thinks. It is put
    // when a stored name really changes, for example from "Lager" to "Versand", and not for a new
    // group.
    bool takeOver = false;
    if (hBeaArt == EditMode::Edit && !store::trimmedRight(oldName_).isEmpty() && !store::sameName(oldName_, hGruppe))
        takeOver = askCarryName(store::countReferences(d, store::Reference::Gruppe, oldName_),
                                       QStringLiteral("Gruppe"), oldName_, hGruppe);
    d.transaction([&] {
        store::Grp grp(d);
        store::GrpRow row;
        if (hBeaArt == EditMode::Edit) {
            // Starting from the stored row keeps the fields that this window does not show.
            if (auto existing = grp.get(hGrpNr))
                row = *existing;
        }
        row.Gruppe = store::trimmedRight(hGruppe);
        // An edited group that no longer exists has id 0 here and is added again, with hGrpNr
        // taking the new number.
        if (hBeaArt == EditMode::New || row.id == 0)
            hGrpNr = grp.add(row);
        else
            grp.update(row);
        // Shares the transaction with the new name, so that group and references change together.
        if (takeOver)
            store::carryName(d, store::Reference::Gruppe, oldName_, hGruppe);
    });
}

} // namespace kavendro
