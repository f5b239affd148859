#include "forms/stammdaten/grp2mit.h"
#include "domain/programstate.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "forms/stammdaten/stammfenster.h"
#include "store/database.h"
#include "store/error.h"
#include "store/grp.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "store/values.h"

#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

namespace kavendro {

Grp2Mit::Grp2Mit(const QString& gruppe, QWidget* parent) : ZweiListen(parent)
{
    setWindowTitle(QStringLiteral("Einer Gruppe verschiendene Mitarbeiter zuordnen"));
    groups_ = new QListWidget(this);
    groups_->setObjectName(QStringLiteral("groups"));
    header()->addWidget(makeLabel(this, QStringLiteral("Gruppen"), groups_));
    groups_->setMaximumHeight(120);
    header()->addWidget(groups_);
    setCaptions(QStringLiteral("Verfügbare Mitarbeiter"), QStringLiteral("selektierte Mitarbeiter"));

    int start = 0;
    const auto alle = store::Grp(offeneDatenbank()).all(store::Grp::Order::gruppe);
    for (int i = 0; i < alle.size(); ++i) {
        groups_->addItem(alle.at(i).Gruppe);
        if (!gruppe.trimmed().isEmpty() && store::sameName(alle.at(i).Gruppe, gruppe) && start == 0)
            start = i;
    }
    if (!alle.isEmpty()) {
        groups_->setCurrentRow(start);
        hGruppe = alle.at(start).Gruppe;
    }
    fuelle();
    connect(groups_, &QListWidget::currentRowChanged, this, [this] { gruppeGewaehlt(); });
}

void Grp2Mit::fuelle()
{
    leere();
    if (!groups_->currentItem())
        return;
    store::Database& db = offeneDatenbank();
    QSet<int> mitglieder;
    for (const auto& m : store::MitGrp(db).forGroup(hGruppe))
        mitglieder.insert(m.LfdNr);
    for (const auto& m : store::Mitarb(db).all(store::Mitarb::Order::nachname))
        insertEntry(mitglieder.contains(m.LfdNr) ? selektiert() : verfuegbar(), stamm::nameZeile(m.Nachname, m.Vorname), m.LfdNr);
    setUnchanged();
}

void Grp2Mit::gruppeGewaehlt()
{
    QListWidgetItem* item = groups_->currentItem();
    if (!item || item->text() == hGruppe)
        return;
    // Moves made for the previous group are not lost silently: the user decides.
    if (geaendert()
        && dialoge().message(this,
                             QStringLiteral("Die Zuordnung der Gruppe [  ") + hGruppe.trimmed()
                                 + QStringLiteral("  ] wurde geändert.\nÄnderungen speichern?\n"),
                             QStringLiteral("Gruppenzuordnung"), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes)
            == MsgAnswer::Yes)
        speichern();
    hGruppe = item->text();
    fuelle();
}

void Grp2Mit::speichern()
{
    if (!groups_->currentItem() && hGruppe.isEmpty())
        return;
    store::Database& db = offeneDatenbank();
    QSet<int> gewaehlt;
    for (const auto& v : daten(selektiert()))
        gewaehlt.insert(v.toInt());
    db.transaction([&] {
        store::MitGrp mitgrp(db);
        QSet<int> vorhanden;
        for (const auto& m : mitgrp.forGroup(hGruppe)) {
            vorhanden.insert(m.LfdNr);
            if (!gewaehlt.contains(m.LfdNr))
                mitgrp.markDeleted(m.id);
        }
        for (int nr : gewaehlt)
            if (!vorhanden.contains(nr))
                mitgrp.add(nr, hGruppe);
    });
    setUnchanged();
}

} // namespace kavendro
