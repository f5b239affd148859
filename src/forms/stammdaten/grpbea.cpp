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
    gruppe_ = new QLineEdit(editPage());
    gruppe_->setObjectName(QStringLiteral("Gruppe"));
    setUpTextField(gruppe_, store::width::Gruppe);
    form()->addRow(QStringLiteral("Gruppe:"), gruppe_);
    if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        if (auto row = store::Grp(db()).get(grpnr)) {
            hGruppe = row->Gruppe;
            alterName_ = row->Gruppe;
        }
    }
    gruppe_->setText(hGruppe);

    helpAsText();
    setUpWindow(QStringLiteral("Gruppe"), {QStringLiteral("Gruppe")}, grpnr);
    setTexts(grid(), QStringLiteral("Gruppenliste"));
    setTexts(knopf(Neu), QStringLiteral("Neue Gruppe anlegen"));
    setTexts(knopf(Bearbeiten), QStringLiteral("Gruppe bearbeiten"));
    setTexts(knopf(Loeschen), QStringLiteral("Gruppe löschen"));
    setTexts(knopf(Suchen), QString(), QStringLiteral("Gruppe suchen"));
}

QList<ListenZeile> GrpBea::listenZeilen(bool absteigend)
{
    QList<ListenZeile> z;
    for (const auto& g : store::Grp(db()).all(store::Grp::Order::gruppe, absteigend)) {
        ListenZeile l;
        l.key = g.GrpNr;
        l.id = g.id;
        l.name = g.Gruppe;
        l.zellen = {ListenZelle{g.Gruppe}};
        z << l;
    }
    return z;
}

QVariant GrpBea::openNested(const ListenZeile* zeile, int mode)
{
    return fenster().GrpBea(this, zeile ? zeile->key.toInt() : 0, mode);
}

QString GrpBea::loeschFrage(const ListenZeile& zeile) const
{
    return deleteText(QStringLiteral("Gruppe"), zeile.name.trimmed());
}

void GrpBea::deleteRow(const ListenZeile& zeile) { store::Grp(db()).markDeleted(zeile.key.toInt()); }

void GrpBea::speichern()
{
    hGruppe = gruppe_->text();
    store::Database& d = db();
    bool uebernehmen = false;
    if (hBeaArt == EditMode::Edit && !store::trimmedRight(alterName_).isEmpty() && !store::sameName(alterName_, hGruppe))
        uebernehmen = askCarryName(store::zaehleVerweise(d, store::Verweis::Gruppe, alterName_),
                                       QStringLiteral("Gruppe"), alterName_, hGruppe);
    d.transaction([&] {
        store::Grp grp(d);
        store::GrpRow row;
        if (hBeaArt == EditMode::Edit) {
            if (auto vorhanden = grp.get(hGrpNr))
                row = *vorhanden;
        }
        row.Gruppe = store::trimmedRight(hGruppe);
        if (hBeaArt == EditMode::New || row.id == 0)
            hGrpNr = grp.add(row);
        else
            grp.update(row);
        if (uebernehmen)
            store::uebertrageName(d, store::Verweis::Gruppe, alterName_, hGruppe);
    });
}

} // namespace kavendro
