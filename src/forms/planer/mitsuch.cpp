/*
 * Finds one employee by a typed term. suchen() collects the employees who pass the department
 * filter, lets findEmployee() pick one by the checked kind and the text, and keeps the number in
 * found_. A hit closes the window; a miss shows a note and leaves it open for another try.
 */
#include "forms/planer/mitsuch.h"
#include "domain/mitfilter.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "store/mitarb.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

MitSuch::MitSuch(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("MitSuch"));
    setWindowTitle(QStringLiteral("Mitarbeiter suchen"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("txtSuchbegriff"));
    setTexts(text_, QStringLiteral("Bitte geben Sie einen Mitarbeiter ein."));

    auto* group = new QGroupBox(this);
    auto* row = new QHBoxLayout(group);
    art_ = new QButtonGroup(this);
    const QString names[] = {QStringLiteral("&Name"), QStringLiteral("&Kürzel"),
                             QStringLiteral("&Personal-NR"), QStringLiteral("&Telefon")};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(names[i], group);
        row->addWidget(r);
        // The ids 1 to 4 are cast to SearchKind in suchen() and back in setSearchKind(), so the
        // order of the captions has to match that enum.
        art_->addButton(r, i + 1);
    }
    // One button is checked from the start; with none checked, checkedId() would give -1, which is
    // no search kind.
    art_->button(1)->setChecked(true);

    ok_ = makeOkButton(this);
    setTexts(ok_, QStringLiteral("Beendet die Maske"));
    cancel_ = makeCancelButton(this);
    setTexts(cancel_, QStringLiteral("Abbrechen."));
    setCancelButton(cancel_);
    connect(ok_, &QPushButton::clicked, this, &MitSuch::suchen);
    connect(cancel_, &QPushButton::clicked, this, &MitSuch::reject);

    auto* v = new QVBoxLayout(this);
    v->addWidget(makeLabel(this, QStringLiteral("Bitte geben Sie den zu suchenden Begriff ein."), text_));
    v->addWidget(text_);
    v->addWidget(group);
    v->addLayout(makeButtonRow({ok_, cancel_}));
}

void MitSuch::setSearchKind(SearchKind kind) { art_->button(int(kind))->setChecked(true); }

void MitSuch::suchen()
{
    QList<store::MitarbRow> rows;
    if (state().db) {
        // Only the employees of the planner's department restriction are searched.
        const MitFilter filter = MitFilter::fromState(state());
        for (auto& m : store::Mitarb(*state().db).all(store::Mitarb::Order::nachname))
            if (filter.passesDepartment(m))
                rows.append(std::move(m));
    }
    const int nr = findEmployee(rows, SearchKind(art_->checkedId()), text_->text());
    // Stored before the test, so that cancelling after a failed try reports 0 and no longer the
    // initial -1.
    found_ = nr;
    if (nr != 0) {
        accept();
        return;
    }
    dialoge().hinweis(this, notFoundText(text_->text()));
}

} // namespace kavendro
