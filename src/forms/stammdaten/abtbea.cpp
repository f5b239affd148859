/*
 * Edits departments and their parent departments, either in fields for a single department or in a
 * list. The constructor builds the fields, loads the stored row for editing or deleting and then
 * sets up the window; the base class works through the overridden hooks. Data goes from the
 * widgets through readFields() into hAbteilung and hAbtMutter, which check() tests and save()
 * writes. A rename can also carry the new name over to the places that refer to the old one.
 */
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
    department_ = new QLineEdit(editPage());
    department_->setObjectName(QStringLiteral("Abteilung"));
    setUpTextField(department_, store::width::Abteilung);
    parent_ = new QComboBox(editPage());
    parent_->setObjectName(QStringLiteral("AbtMutter"));
    parent_->setEditable(false);
    form()->addRow(QStringLiteral("Abteilung:"), department_);
    form()->addRow(QStringLiteral("Diese Abteilung ist untergeordnete Abteilung von:"), parent_);

    if (hBeaArt != EditMode::List) {
        store::Abt dept(db());
        for (const auto& a : dept.all(store::Abt::Order::abteilung))
            parent_->addItem(a.Abteilung);
        // When the number has no row, the name, parent and oldName_ stay empty, and save() then
        // skips its rename question.
        if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
            if (auto row = dept.get(abtnr)) {
                hAbteilung = row->Abteilung;
                hAbtMutter = row->AbtMutter;
                oldName_ = row->Abteilung;
            }
        }
        department_->setText(hAbteilung);
        // Index -1 leaves the box without a selection, which stands for a department without a
        // parent; readFields() turns it back into an empty parent.
        int i = -1;
        if (!store::trimmedRight(hAbtMutter).isEmpty()) {
            i = parent_->findText(store::trimmedRight(hAbtMutter), Qt::MatchExactly);
            if (i < 0) {   // a parent that no longer exists stays as it is
                parent_->addItem(store::trimmedRight(hAbtMutter));
                i = parent_->count() - 1;
            }
        }
        parent_->setCurrentIndex(i);
    }

    // The number passed last has the same form as the line keys set in listLines().
    setUpWindow(QStringLiteral("Abteilungen"), {QStringLiteral(" Abteilung"), QStringLiteral(" übergeordnete Abt.")}, abtnr);
    setTexts(grid(), QStringLiteral("Abteilungen"));
    setTexts(button(New), QStringLiteral("Neue Abteilung aufnehmen"));
    setTexts(button(Edit), QStringLiteral("Abteilung bearbeiten"));
    setTexts(button(Delete), QStringLiteral("Abteilung löschen"));
    setTexts(button(Search), QStringLiteral("Abteilung suchen"));
}

QList<ListRow> AbtBea::listLines(bool descending)
{
    QList<ListRow> z;
    for (const auto& a : store::Abt(db()).all(store::Abt::Order::abteilung, descending)) {
        ListRow l;
        l.key = a.AbtNr;
        l.id = a.id;
        l.name = a.Abteilung;
        // The order of the cells fixes the column numbers: name is 0 and parent is 1, which
        // cellChanged() relies on.
        l.cells = {ListCell{a.Abteilung}, ListCell{a.AbtMutter, {}, {}, true}};
        z << l;
    }
    return z;
}

QVariant AbtBea::openNested(const ListRow* line, int mode)
{
    return fenster().AbtBea(this, line ? line->key.toInt() : 0, mode);
}

QString AbtBea::deleteQuestion(const ListRow& line) const
{
    return deleteText(QStringLiteral("Abteilung"), line.name.trimmed());
}

void AbtBea::deleteRow(const ListRow& line) { store::Abt(db()).markDeleted(line.key.toInt()); }

void AbtBea::cellChanged(const ListRow& line, int column, const QString& text)
{
    // Column 1 is the parent cell; a change reported for another column is ignored.
    if (column != 1)
        return;
    store::Abt dept(db());
    // The row is read afresh and just its parent replaced, so the update keeps the other stored
    // values. A department that is gone by now is left alone.
    auto row = dept.get(line.key.toInt());
    if (!row)
        return;
    row->AbtMutter = store::trimmedRight(text);
    dept.update(*row);
}

void AbtBea::readFields()
{
    hAbteilung = department_->text();
    hAbtMutter = parent_->currentIndex() >= 0 ? parent_->currentText() : QString();
}

bool AbtBea::check()
{
    // Fetches the current widget contents first, since the members may still hold what the
    // constructor loaded.
    readFields();
    if (masterdata::parentInvalid(hAbteilung, hAbtMutter)) {
        dialoge().hinweis(this, QStringLiteral("Bitte geben Sie eine andere untergeordnete Abteilung an."));
        return false;
    }
    return true;
}

void AbtBea::save()
{
    readFields();
    store::Database& d = db();
    bool takeOver = false;
    // Asked before the transaction starts, so none is held open while the user decides. The
    // question is skipped for new departments, for a blank old name and when sameName() sees no
    // difference between the names.
    if (hBeaArt == EditMode::Edit && !store::trimmedRight(oldName_).isEmpty() && !store::sameName(oldName_, hAbteilung))
        takeOver = askCarryName(store::countReferences(d, store::Reference::Abteilung, oldName_, hAbtNr),
                                       QStringLiteral("Abteilung"), oldName_, hAbteilung);
    // The department and the references to its name are written in the same transaction, so that
    // they change together.
    d.transaction([&] {
        store::Abt dept(d);
        store::AbtRow row;
        // Editing starts from the stored row, so values this window does not show survive the
        // update.
        if (hBeaArt == EditMode::Edit) {
            if (auto existing = dept.get(hAbtNr))
                row = *existing;
        }
        row.Abteilung = store::trimmedRight(hAbteilung);
        row.AbtMutter = store::trimmedRight(hAbtMutter);
        // An id of 0 after an edit means the row was not found; it is then added, and hAbtNr takes
        // the new number.
        if (hBeaArt == EditMode::New || row.id == 0)
            hAbtNr = dept.add(row);
        else
            dept.update(row);
        if (takeOver)
            store::carryName(d, store::Reference::Abteilung, oldName_, hAbteilung, hAbtNr);
    });
}

} // namespace kavendro
