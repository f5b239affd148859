/*
 * Shows the groups in two lists, split by whether the employee belongs to them, and writes the
 * difference back on saving. The constructor fills the lists from the stored memberships. save
 * then reads the selected list, adds memberships that are missing and marks as deleted those whose
 * group is no longer in it. The employee number in hLfdNr ties both halves together.
 */
#include "forms/stammdaten/mit2grp.h"
#include "domain/mitfilter.h"
#include "domain/programstate.h"
#include "forms/stammdaten/stammfenster.h"
#include "store/database.h"
#include "store/error.h"
#include "store/grp.h"
#include "store/mitgrp.h"
#include "store/values.h"
#include "widgets/showmitarb.h"

#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

namespace kavendro {

namespace {
// Comparison form of a group name: "Lager" and "LAGER" give the same key and count as one group.
QString key(const QString& gruppe)
{
    return store::trimmedRight(gruppe).toUpper();
}
} // namespace

Mit2Grp::Mit2Grp(int lfdnr, QWidget* parent) : ZweiListen(parent), hLfdNr(lfdnr)
{
    setWindowTitle(QStringLiteral("Einem Mitarbeiter verschiedene Gruppen zuordnen"));
    store::Database& db = offeneDatenbank();
    card_ = new ShowMitarb(this);
    card_->setObjectName(QStringLiteral("card"));
    card_->FktLoad(db, hLfdNr, state().startDir);
    header()->addWidget(card_);
    // The two hints wrap in a narrow window rather than being cut.
    for (const char* hint : {"Wählen Sie die Gruppen aus, denen der aktive Mitarbeiter angehört.",
                             "Wenn Sie doppelt auf die Gruppe klicken, wird die Gruppe automatisch übertragen."}) {
        auto* l = new QLabel(QString::fromUtf8(hint), this);
        l->setWordWrap(true);
        header()->addWidget(l);
    }
    setCaptions(QStringLiteral("Verfügbaren Gruppen"), QStringLiteral("selektierte Gruppen"));

    store::MitGrp memberships(db);
    for (const auto& g : store::Grp(db).all(store::Grp::Order::gruppe))
        insertEntry(memberships.isMember(hLfdNr, g.Gruppe) ? selected() : available(), g.Gruppe, g.Gruppe);
    // Has to follow the filling, so that the lists as loaded are the unchanged state.
    setUnchanged();
}

void Mit2Grp::save()
{
    // Opened for no employee (number 0): there is nobody to assign, so nothing is written.
    if (hLfdNr <= 0)
        return;
    store::Database& db = offeneDatenbank();
    const QList<QVariant> chosen = data(selected());
    // Additions and deletions go into one transaction, as together they make up the new
    // assignment.
    db.transaction([&] {
        store::MitGrp memberships(db);
        QSet<QString> keyChosen;
        for (const auto& v : chosen) {
            const QString g = v.toString();
            keyChosen.insert(key(g));
            if (!key(g).isEmpty() && !memberships.isMember(hLfdNr, g))
                memberships.add(hLfdNr, g);
        }
        // Runs after the loop above, when keyChosen is complete. With A and B stored and B and C
        // selected, C has been added there and A is marked deleted here.
        for (const auto& m : memberships.forEmployee(hLfdNr))
            if (!keyChosen.contains(key(m.Gruppe)))
                memberships.markDeleted(m.id);
    });
}

} // namespace kavendro
