#include "forms/stammdaten/grundbea.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "store/fields.h"
#include "store/grund.h"
#include "store/rename.h"
#include "store/values.h"

#include <QPushButton>
#include <QTableWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kavendro {

GrundBea::GrundBea(int grundnr, int mode, QWidget* parent) : StammFenster(mode, parent), hGrundNr(grundnr)
{
    grund_ = new QLineEdit(editPage());
    grund_->setObjectName(QStringLiteral("Grund"));
    setUpTextField(grund_, store::width::Grund);
    setTexts(grund_, QStringLiteral("Abwesenheitsgrund."));
    form()->addRow(QStringLiteral("Grund:"), grund_);

    const FarbAuswahl f = farbZeile(QStringLiteral("Farbe wählen"), hGrundFarbe);
    farbe_ = f.feld;
    colorButton_ = f.knopf;
    farbe_->setObjectName(QStringLiteral("GrundFarbe"));
    colorButton_->setObjectName(QStringLiteral("BtnFarbe"));

    if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        if (auto row = store::Grund(db()).get(grundnr)) {
            hGrund = row->Grund;
            hGrundFarbe = row->GrundFarbe;
            alterName_ = row->Grund;
        }
    }
    grund_->setText(hGrund);
    showColor(farbe_, hGrundFarbe);

    withLargeColor();
    setUpWindow(QStringLiteral("Gründe"), {QStringLiteral("Grund"), QStringLiteral("Farbe")}, grundnr);
    setTexts(grid(), QStringLiteral("Abwesenheitsgründe."));
    setTexts(knopf(Neu), QStringLiteral("Neuen Abwesenheitsgrund aufnehmen"));
    setTexts(knopf(Bearbeiten), QStringLiteral("Abwesenheitsgrund bearbeiten"));
    setTexts(knopf(Loeschen), QStringLiteral("Abwesenheitsgrund löschen"));
    setTexts(knopf(Suchen), QStringLiteral("Abwesenheitsgrund suchen"));
}

QList<ListenZeile> GrundBea::listenZeilen(bool absteigend)
{
    QList<ListenZeile> z;
    for (const auto& g : store::Grund(db()).all(store::Grund::Order::grund, absteigend)) {
        ListenZeile l;
        l.key = g.GrundNr;
        l.id = g.id;
        l.name = g.Grund;
        l.farbe = g.GrundFarbe;
        l.zellen = {ListenZelle{g.Grund}, ListenZelle{QString(), g.GrundFarbe}};
        z << l;
    }
    return z;
}

QVariant GrundBea::openNested(const ListenZeile* zeile, int mode)
{
    return fenster().GrundBea(this, zeile ? zeile->key.toInt() : 0, mode);
}

QString GrundBea::loeschFrage(const ListenZeile& zeile) const
{
    return deleteText(QStringLiteral("Grund"), zeile.name.trimmed());
}

void GrundBea::deleteRow(const ListenZeile& zeile) { store::Grund(db()).markDeleted(zeile.key.toInt()); }

void GrundBea::speichern()
{
    hGrund = grund_->text();
    store::Database& d = db();
    bool uebernehmen = false;
    if (hBeaArt == EditMode::Edit && !store::trimmedRight(alterName_).isEmpty() && !stamm::gleicherGrund(alterName_, hGrund))
        uebernehmen = askCarryName(store::zaehleVerweise(d, store::Verweis::Grund, alterName_),
                                       QStringLiteral("Grund"), alterName_, hGrund);
    int alteFarbe = 0;
    d.transaction([&] {
        store::Grund grund(d);
        store::GrundRow row;
        if (hBeaArt == EditMode::Edit) {
            if (auto vorhanden = grund.get(hGrundNr))
                row = *vorhanden;
        }
        alteFarbe = row.id == 0 ? 0 : row.GrundFarbe;
        row.Grund = store::trimmedRight(hGrund);
        row.GrundFarbe = hGrundFarbe;
        if (hBeaArt == EditMode::New || row.id == 0)
            hGrundNr = grund.add(row);
        else
            grund.update(row);
        if (uebernehmen)
            store::uebertrageName(d, store::Verweis::Grund, alterName_, hGrund);
    });
    if (hGrundFarbe != alteFarbe
        && dialoge().message(this, stamm::einfaerbenFrage(hGrund), QStringLiteral("Einfärben"), MsgIcon::Question,
                             MsgButtons::YesNo, MsgAnswer::Yes)
            == MsgAnswer::Yes)
        store::faerbeGrundEin(d, hGrund, alteFarbe, hGrundFarbe);
}

} // namespace kavendro
