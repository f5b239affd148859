/*
 * Lets the user edit the employee filter kept in the program state. The constructor fills both
 * lists from the database, lets go of a filter name that has vanished, and only then copies the
 * state into the working values and the widgets. Choosing a list entry changes the working values
 * alone, and accept() writes them to the state. In the state a blank name means that this filter
 * is off, which is how the check boxes get their first setting.
 */
#include "forms/planer/mitfilt.h"
#include "domain/mitfilter.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "store/abt.h"
#include "store/grp.h"
#include "store/values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace kavendro {

namespace {
// Shows `value` selected when the list holds it (names compared ignoring case and trailing
// blanks); otherwise nothing is selected.
void selectIn(QComboBox* list, const QString& value)
{
    // An empty combo box selects its first item as soon as items are added. Without this reset, a
    // name that is not in the list would leave the first department or group looking chosen.
    list->setCurrentIndex(-1);
    for (int i = 0; i < list->count(); ++i)
        if (store::sameName(list->itemText(i), value)) {
            list->setCurrentIndex(i);
            return;
        }
}
} // namespace

MitFilt::MitFilt(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("MitFilt"));
    setWindowTitle(QStringLiteral("Mitarbeiter filtrieren"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    deptList_ = new QComboBox(this);
    grpList_ = new QComboBox(this);
    deptList_->setObjectName(QStringLiteral("lstAbteilung"));
    grpList_->setObjectName(QStringLiteral("lstGruppe"));
    setTexts(deptList_, QStringLiteral("Abteilung auswählen"));
    setTexts(grpList_, QStringLiteral("Gruppe auswählen"));
    // Without an open database both lists stay empty, but the window can still be used.
    if (state().db) {
        for (const auto& a : store::Abt(*state().db).all(store::Abt::Order::abtnr))
            deptList_->addItem(a.Abteilung);
        for (const auto& g : store::Grp(*state().db).all(store::Grp::Order::grpnr))
            grpList_->addItem(g.Gruppe);
    }
    deptCheck_ = new QCheckBox(QStringLiteral("Filter für die Abteilung aktivieren"), this);
    grpCheck_ = new QCheckBox(QStringLiteral("Filter für die Gruppe aktivieren"), this);
    deaktivCheck_ = new QCheckBox(QStringLiteral("ausgeschiedene Mitarbeiter anzeigen"), this);
    deptCheck_->setObjectName(QStringLiteral("chkAbteilung"));
    grpCheck_->setObjectName(QStringLiteral("chkGruppe"));
    deaktivCheck_->setObjectName(QStringLiteral("chkDeaktiv"));
    setTexts(deptCheck_, QStringLiteral("Abteilung filtrieren"));
    setTexts(grpCheck_, QStringLiteral("Gruppe filtrieren"));
    setTexts(deaktivCheck_, QStringLiteral("ausgeschiedene Mitarbeiter anzeigen"));

    ok_ = makeOkButton(this);
    setTexts(ok_, QStringLiteral("Beendet die Maske"));
    cancel_ = makeCancelButton(this);
    setTexts(cancel_, QStringLiteral("Abbrechen."));
    setCancelButton(cancel_);
    connect(ok_, &QPushButton::clicked, this, &MitFilt::accept);
    connect(cancel_, &QPushButton::clicked, this, &MitFilt::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(makeLabel(this, QStringLiteral("Abteilung:"), deptList_), 0, 0);
    grid->addWidget(deptList_, 0, 1);
    grid->addWidget(deptCheck_, 1, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Gruppe:"), grpList_), 2, 0);
    grid->addWidget(grpList_, 2, 1);
    grid->addWidget(grpCheck_, 3, 1);
    grid->addWidget(deaktivCheck_, 4, 1);
    grid->addLayout(makeButtonRow({ok_, cancel_}), 5, 0, 1, 2);

    // A department or group that is gone (deleted on another workstation) cannot be chosen
    // here any more, and the planner would show nobody: the filter lets go of it, and says so.
    if (state().db) {
        const QString note = dropVanishedFilter(*state().db, state());
        if (!note.isEmpty())
            dialoge().hinweis(parent, note);
    }

    // The values as they stand.
    const ProgramState& st = state();
    // Read after dropVanishedFilter(), so that a name it has dropped cannot return to the state
    // through accept().
    hAbteilung = st.m_abteilung;
    hGruppe = st.m_gruppe;
    selectIn(deptList_, hAbteilung);
    selectIn(grpList_, hGruppe);
    // A name of blanks counts as no filter, so its box starts unchecked.
    deptCheck_->setChecked(!st.m_abteilung.trimmed().isEmpty());
    grpCheck_->setChecked(!st.m_gruppe.trimmed().isEmpty());
    deaktivCheck_->setChecked(st.m_deaktiv.trimmed() == QLatin1String("1"));
    // activated reports a choice by the user, not a setCurrentIndex() from code, so selectIn()
    // leaves the working values as they are.
    connect(deptList_, &QComboBox::activated, this, [this](int i) { hAbteilung = deptList_->itemText(i); });
    connect(grpList_, &QComboBox::activated, this, [this](int i) { hGruppe = grpList_->itemText(i); });
}

// An unchecked box stores an empty name, which switches that filter off even if a list entry is
// selected. A checked box with nothing chosen also stores an empty name, so the box is unchecked
// at the next opening. Trailing blanks are cut: "Lager  " is stored as "Lager".
void MitFilt::accept()
{
    ProgramState& st = state();
    st.m_abteilung = deptCheck_->isChecked() ? store::trimmedRight(hAbteilung) : QString();
    st.m_gruppe = grpCheck_->isChecked() ? store::trimmedRight(hGruppe) : QString();
    st.m_deaktiv = deaktivCheck_->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    zoform::accept();
}

} // namespace kavendro
