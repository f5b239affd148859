/*
 * Lists the absence reasons and edits the name and colour of one. The constructor loads the stored
 * row into the members and remembers its name in oldName_. save() then works in three steps: it
 * asks about carrying over a changed name, stores the reason together with that renaming in one
 * transaction, and finally offers to recolour if the colour differs from the stored one. The order
 * matters, as each later step uses what the earlier one found out.
 */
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
    reason_ = new QLineEdit(editPage());
    reason_->setObjectName(QStringLiteral("Grund"));
    setUpTextField(reason_, store::width::Grund);
    setTexts(reason_, QStringLiteral("Abwesenheitsgrund."));
    form()->addRow(QStringLiteral("Grund:"), reason_);

    // save() takes the colour from hGrundFarbe and not from the label, so the member has to hold
    // the current choice.
    const ColourChoice f = colourRow(QStringLiteral("Farbe wählen"), hGrundFarbe);
    colour_ = f.field;
    colorButton_ = f.button;
    colour_->setObjectName(QStringLiteral("GrundFarbe"));
    colorButton_->setObjectName(QStringLiteral("BtnFarbe"));

    if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        // A reason that is not found leaves an empty name, colour 0 and an empty oldName_.
        if (auto row = store::Grund(db()).get(grundnr)) {
            hGrund = row->Grund;
            hGrundFarbe = row->GrundFarbe;
            oldName_ = row->Grund;
        }
    }
    reason_->setText(hGrund);
    showColor(colour_, hGrundFarbe);

    withLargeColor();
    setUpWindow(QStringLiteral("Gründe"), {QStringLiteral("Grund"), QStringLiteral("Farbe")}, grundnr);
    setTexts(grid(), QStringLiteral("Abwesenheitsgründe."));
    setTexts(button(New), QStringLiteral("Neuen Abwesenheitsgrund aufnehmen"));
    setTexts(button(Edit), QStringLiteral("Abwesenheitsgrund bearbeiten"));
    setTexts(button(Delete), QStringLiteral("Abwesenheitsgrund löschen"));
    setTexts(button(Search), QStringLiteral("Abwesenheitsgrund suchen"));
}

QList<ListRow> GrundBea::listLines(bool descending)
{
    QList<ListRow> z;
    for (const auto& g : store::Grund(db()).all(store::Grund::Order::grund, descending)) {
        ListRow l;
        l.key = g.GrundNr;
        l.id = g.id;
        l.name = g.Grund;
        l.colour = g.GrundFarbe;
        // The colour cell has no text; the colour itself is its content.
        l.cells = {ListCell{g.Grund}, ListCell{QString(), g.GrundFarbe}};
        z << l;
    }
    return z;
}

QVariant GrundBea::openNested(const ListRow* line, int mode)
{
    return fenster().GrundBea(this, line ? line->key.toInt() : 0, mode);
}

QString GrundBea::deleteQuestion(const ListRow& line) const
{
    return deleteText(QStringLiteral("Grund"), line.name.trimmed());
}

// Goes by the reason number, which listLines() put into the key, and not by the row id.
void GrundBea::deleteRow(const ListRow& line) { store::Grund(db()).markDeleted(line.key.toInt()); }

void GrundBea::save()
{
    hGrund = reason_->text();
    store::Database& d = db();
    bool takeOver = false;
    // Asked before the transaction opens, and skipped for new reasons and for names that
    // sameReason() takes as equal.
    if (hBeaArt == EditMode::Edit && !store::trimmedRight(oldName_).isEmpty() && !masterdata::sameReason(oldName_, hGrund))
        takeOver = askCarryName(store::countReferences(d, store::Reference::Grund, oldName_),
                                       QStringLiteral("Grund"), oldName_, hGrund);
    // Declared outside the transaction because the recolouring after it needs the value.
    int oldColour = 0;
    d.transaction([&] {
        store::Grund reason(d);
        store::GrundRow row;
        if (hBeaArt == EditMode::Edit) {
            if (auto existing = reason.get(hGrundNr))
                row = *existing;
        }
        // Has to be read before the row gets the new colour. A reason without a stored row counts
        // as colour 0, so a new one with colour 0 brings no question below, while one with any
        // other colour does.
        oldColour = row.id == 0 ? 0 : row.GrundFarbe;
        row.Grund = store::trimmedRight(hGrund);
        row.GrundFarbe = hGrundFarbe;
        // An edited reason whose row is gone has id 0 and is added anew under a new number.
        if (hBeaArt == EditMode::New || row.id == 0)
            hGrundNr = reason.add(row);
        else
            reason.update(row);
        if (takeOver)
            store::carryName(d, store::Reference::Grund, oldName_, hGrund);
    });
    // Runs after the transaction, so a No leaves the reason stored with its new colour and merely
    // skips the recolouring.
    if (hGrundFarbe != oldColour
        && dialoge().message(this, masterdata::recolourQuestion(hGrund), QStringLiteral("Einfärben"), MsgIcon::Question,
                             MsgButtons::YesNo, MsgAnswer::Yes)
            == MsgAnswer::Yes)
        store::colourReason(d, hGrund, oldColour, hGrundFarbe);
}

} // namespace kavendro
