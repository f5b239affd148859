#include "forms/stammdaten/abtbea.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "store/abt.h"
#include "store/fields.h"
#include "store/rename.h"
#include "store/values.h"

#include <QPushButton>
#include <QTableWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kavendro {

AbtBea::AbtBea(int abtnr, int mode, QWidget* parent) : StammFenster(mode, parent), hAbtNr(abtnr)
{
    abteilung_ = new QLineEdit(editPage());
    abteilung_->setObjectName(QStringLiteral("Abteilung"));
    setUpTextField(abteilung_, store::width::Abteilung);
    mutter_ = new QComboBox(editPage());
    mutter_->setObjectName(QStringLiteral("AbtMutter"));
    mutter_->setEditable(false);
    form()->addRow(QStringLiteral("Abteilung:"), abteilung_);
    form()->addRow(QStringLiteral("Diese Abteilung ist untergeordnete Abteilung von:"), mutter_);

    if (hBeaArt != EditMode::List) {
        store::Abt abt(db());
        for (const auto& a : abt.all(store::Abt::Order::abteilung))
            mutter_->addItem(a.Abteilung);
        if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
            if (auto row = abt.get(abtnr)) {
                hAbteilung = row->Abteilung;
                hAbtMutter = row->AbtMutter;
                alterName_ = row->Abteilung;
            }
        }
        abteilung_->setText(hAbteilung);
        int i = -1;
        if (!store::trimmedRight(hAbtMutter).isEmpty()) {
            i = mutter_->findText(store::trimmedRight(hAbtMutter), Qt::MatchExactly);
            if (i < 0) {   // a parent that no longer exists stays as it is
                mutter_->addItem(store::trimmedRight(hAbtMutter));
                i = mutter_->count() - 1;
            }
        }
        mutter_->setCurrentIndex(i);
    }

    setUpWindow(QStringLiteral("Abteilungen"), {QStringLiteral(" Abteilung"), QStringLiteral(" übergeordnete Abt.")}, abtnr);
    setTexts(grid(), QStringLiteral("Abteilungen"));
    setTexts(knopf(Neu), QStringLiteral("Neue Abteilung aufnehmen"));
    setTexts(knopf(Bearbeiten), QStringLiteral("Abteilung bearbeiten"));
    setTexts(knopf(Loeschen), QStringLiteral("Abteilung löschen"));
    setTexts(knopf(Suchen), QStringLiteral("Abteilung suchen"));
}

QList<ListenZeile> AbtBea::listenZeilen(bool absteigend)
{
    QList<ListenZeile> z;
    for (const auto& a : store::Abt(db()).all(store::Abt::Order::abteilung, absteigend)) {
        ListenZeile l;
        l.key = a.AbtNr;
        l.id = a.id;
        l.name = a.Abteilung;
        l.zellen = {ListenZelle{a.Abteilung}, ListenZelle{a.AbtMutter, {}, {}, true}};
        z << l;
    }
    return z;
}

QVariant AbtBea::openNested(const ListenZeile* zeile, int mode)
{
    return fenster().AbtBea(this, zeile ? zeile->key.toInt() : 0, mode);
}

QString AbtBea::loeschFrage(const ListenZeile& zeile) const
{
    return deleteText(QStringLiteral("Abteilung"), zeile.name.trimmed());
}

void AbtBea::deleteRow(const ListenZeile& zeile) { store::Abt(db()).markDeleted(zeile.key.toInt()); }

void AbtBea::zelleGeaendert(const ListenZeile& zeile, int spalte, const QString& text)
{
    if (spalte != 1)
        return;
    store::Abt abt(db());
    auto row = abt.get(zeile.key.toInt());
    if (!row)
        return;
    row->AbtMutter = store::trimmedRight(text);
    abt.update(*row);
}

void AbtBea::readFields()
{
    hAbteilung = abteilung_->text();
    hAbtMutter = mutter_->currentIndex() >= 0 ? mutter_->currentText() : QString();
}

bool AbtBea::pruefen()
{
    readFields();
    if (stamm::mutterUngueltig(hAbteilung, hAbtMutter)) {
        dialoge().hinweis(this, QStringLiteral("Bitte geben Sie eine andere untergeordnete Abteilung an."));
        return false;
    }
    return true;
}

void AbtBea::speichern()
{
    readFields();
    store::Database& d = db();
    bool uebernehmen = false;
    if (hBeaArt == EditMode::Edit && !store::trimmedRight(alterName_).isEmpty() && !store::sameName(alterName_, hAbteilung))
        uebernehmen = askCarryName(store::zaehleVerweise(d, store::Verweis::Abteilung, alterName_, hAbtNr),
                                       QStringLiteral("Abteilung"), alterName_, hAbteilung);
    d.transaction([&] {
        store::Abt abt(d);
        store::AbtRow row;
        if (hBeaArt == EditMode::Edit) {
            if (auto vorhanden = abt.get(hAbtNr))
                row = *vorhanden;
        }
        row.Abteilung = store::trimmedRight(hAbteilung);
        row.AbtMutter = store::trimmedRight(hAbtMutter);
        if (hBeaArt == EditMode::New || row.id == 0)
            hAbtNr = abt.add(row);
        else
            abt.update(row);
        if (uebernehmen)
            store::uebertrageName(d, store::Verweis::Abteilung, alterName_, hAbteilung, hAbtNr);
    });
}

} // namespace kavendro
