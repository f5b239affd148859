/*
 * Shows all employees split into available ones and members of the working group, and stores the
 * split as memberships. hGruppe names the group whose members are on display; fill() loads both
 * lists for it and save() writes the selected list back to it. On a change of group, groupChosen()
 * settles open moves under the old hGruppe before it switches and fills again.
 */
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
    const auto all = store::Grp(offeneDatenbank()).all(store::Grp::Order::gruppe);
    for (int i = 0; i < all.size(); ++i) {
        groups_->addItem(all.at(i).Gruppe);
        if (!gruppe.trimmed().isEmpty() && store::sameName(all.at(i).Gruppe, gruppe) && start == 0)
            start = i;
    }
    // Without groups hGruppe stays empty, fill() leaves both lists empty and save() does nothing.
    if (!all.isEmpty()) {
        groups_->setCurrentRow(start);
        hGruppe = all.at(start).Gruppe;
    }
    fill();
    // Connected last, so that setting the first row above does not run groupChosen() during
    // construction.
    connect(groups_, &QListWidget::currentRowChanged, this, [this] { groupChosen(); });
}

void Grp2Mit::fill()
{
    empty();
    if (!groups_->currentItem())
        return;
    store::Database& db = offeneDatenbank();
    QSet<int> members;
    for (const auto& m : store::MitGrp(db).forGroup(hGruppe))
        members.insert(m.LfdNr);
    // The employee number goes along as the entry's data; save() reads it back from there, so the
    // text shown can change freely.
    for (const auto& m : store::Mitarb(db).all(store::Mitarb::Order::nachname))
        insertEntry(members.contains(m.LfdNr) ? selected() : available(), masterdata::nameLine(m.Nachname, m.Vorname), m.LfdNr);
    setUnchanged();
}

void Grp2Mit::groupChosen()
{
    QListWidgetItem* item = groups_->currentItem();
    // Also ends the call when the selection returns to the group already on display, which keeps
    // its unsaved moves.
    if (!item || item->text() == hGruppe)
        return;
    // Moves made for the previous group are not lost silently: the user decides.
    if (changed()
        && dialoge().message(this,
                             QStringLiteral("Die Zuordnung der Gruppe [  ") + hGruppe.trimmed()
                                 + QStringLiteral("  ] wurde geändert.\nÄnderungen speichern?\n"),
                             QStringLiteral("Gruppenzuordnung"), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes)
            == MsgAnswer::Yes)
        save();
    // Must not move up: the question and save() above still need the previous group in hGruppe,
    // although the list already stands on the new one. After a No, fill() drops the moves.
    hGruppe = item->text();
    fill();
}

void Grp2Mit::save()
{
    if (!groups_->currentItem() && hGruppe.isEmpty())
        return;
    store::Database& db = offeneDatenbank();
    QSet<int> chosen;
    for (const auto& v : data(selected()))
        chosen.insert(v.toInt());
    // Writes just the differences, in one transaction: with members 3 and 5 stored and 5 and 8
    // chosen, 3 is marked deleted, 5 stays untouched and 8 is added.
    db.transaction([&] {
        store::MitGrp memberships(db);
        QSet<int> existing;
        for (const auto& m : memberships.forGroup(hGruppe)) {
            existing.insert(m.LfdNr);
            if (!chosen.contains(m.LfdNr))
                memberships.markDeleted(m.id);
        }
        for (int nr : chosen)
            if (!existing.contains(nr))
                memberships.add(nr, hGruppe);
    });
    setUnchanged();
}

} // namespace kavendro
