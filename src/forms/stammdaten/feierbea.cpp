/*
 * Lists the public holidays and also edits a single one, with the mode deciding which part is in
 * use. The constructor loads the row into hDatum, hBez, hFarbe and id_ and fills the fields from
 * them; check() and save() carry the entries back to the store. check() has to succeed before
 * save(), because save() writes hDatum and does not read the date field itself. Two holidays may
 * share a date, so rows are opened and deleted by id, while the date serves for searching.
 */
#include "forms/stammdaten/feierbea.h"
#include "domain/dates.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "store/feiertag.h"
#include "store/fields.h"
#include "store/values.h"

#include <QPushButton>
#include <QTableWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kavendro {

FeierBea::FeierBea(const QDate& datum, int mode, QWidget* parent, qint64 id)
    : StammFenster(mode, parent), hDatum(datum), returnValue_(datum)
{
    auto* dateRow = new QHBoxLayout;
    date_ = newDateField();
    date_->setObjectName(QStringLiteral("Datum"));
    setTexts(date_, QStringLiteral("Datum"));
    calendar_ = new QToolButton(editPage());
    calendar_->setObjectName(QStringLiteral("BtnDatum"));
    buttonPicture(calendar_, QStringLiteral("kalender"));
    setTexts(calendar_, QString(), QStringLiteral("Datum auswählen..."));
    dateRow->addWidget(date_);
    dateRow->addWidget(calendar_);
    dateRow->addStretch();
    form()->addRow(QStringLiteral("Datum:"), dateRow);
    // An invalid date from wDatum leaves both the field and hDatum as they were.
    connect(calendar_, &QToolButton::clicked, this, [this] {
        const QDate d = fenster().wDatum(this, dateFromText(date_->text()));
        if (d.isValid()) {
            hDatum = d;
            date_->setText(formatDate(d));
        }
    });

    bez_ = new QLineEdit(editPage());
    bez_->setObjectName(QStringLiteral("Bez"));
    setUpTextField(bez_, store::width::Bez);
    form()->addRow(QStringLiteral("Feiertag"), bez_);

    const ColourChoice f = colourRow(QStringLiteral("Farbe auswählen"), hFarbe);
    colour_ = f.field;
    colorButton_ = f.button;
    colour_->setObjectName(QStringLiteral("Farbe"));
    colorButton_->setObjectName(QStringLiteral("BtnFarbe"));

    // A new holiday starts without a date even when one was passed in; returnValue_ keeps the
    // passed date until save() replaces it.
    if (hBeaArt == EditMode::New) {
        hDatum = {};
    } else if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        std::optional<store::FeiertagRow> row;
        store::Feiertag holiday(db());
        // The id picks the exact row among holidays of one date. With id 0, or an id that is not
        // found, the row that get() gives for the date is used.
        if (id != 0) {
            for (const auto& f : holiday.all())
                if (f.id == id)
                    row = f;
        }
        if (!row)
            row = holiday.get(datum);
        if (row) {
            id_ = row->id;
            hDatum = row->Datum;
            hBez = row->Bez;
            hFarbe = row->Farbe;
        }
    }
    date_->setText(formatDate(hDatum));
    bez_->setText(hBez);
    showColor(colour_, hFarbe);

    if (hBeaArt == EditMode::List) {
        auto* erzeugen = new QPushButton(QStringLiteral("Feiertage &erzeugen..."), this);
        erzeugen->setObjectName(QStringLiteral("BtnErzeugen"));
        // Otherwise Qt could make this the default button of the dialog, and Enter would start the
        // generating.
        erzeugen->setAutoDefault(false);
        setTexts(erzeugen, QStringLiteral("Die gesetzlichen Feiertage eines Bundeslandes aufnehmen"));
        connect(erzeugen, &QPushButton::clicked, this, [this] {
            if (fenster().FeierErz(this) > 0)
                reload();
        });
        bottomRow()->addWidget(erzeugen);
    }
    withLargeColor();
    setUpWindow(QStringLiteral("Feiertage"),
             {QStringLiteral("Datum"), QStringLiteral("Bezeichnung"), QStringLiteral("Farbe")}, datum);
    setTexts(button(New), QStringLiteral("Neuen Feiertag aufnehmen"));
    setTexts(button(Edit), QStringLiteral("Feiertag bearbeiten"));
    setTexts(button(Delete), QStringLiteral("Feiertag löschen"));
    setTexts(button(Search), QString(), QStringLiteral("Feiertag suchen"));
}

QList<ListRow> FeierBea::listLines(bool descending)
{
    QList<ListRow> z;
    for (const auto& f : store::Feiertag(db()).all(descending)) {
        ListRow l;
        l.key = f.Datum;
        l.id = f.id;
        l.name = formatDate(f.Datum);
        l.colour = f.Farbe;
        l.cells = {ListCell{formatDate(f.Datum)}, ListCell{f.Bez}, ListCell{QString(), f.Farbe}};
        z << l;
    }
    return z;
}

QVariant FeierBea::openNested(const ListRow* line, int mode)
{
    // Without a row an invalid date is passed; a given row goes by its id, so that another holiday
    // on the same date is not opened instead.
    if (!line)
        return fenster().FeierBea(this, QDate(), mode);
    return fenster().FeierBeaZeile(this, line->id, line->key.toDate(), mode);
}

QString FeierBea::deleteQuestion(const ListRow& line) const
{
    return deleteText(QStringLiteral("Feiertag"), formatDate(line.key.toDate()));
}

// Goes by id, not by date, so a second holiday on the same date stays.
void FeierBea::deleteRow(const ListRow& line) { store::Feiertag(db()).markDeleted(line.id); }

// Gives the first row with that date in the current list order. A reply that is no date matches
// nothing and ends in -1.
int FeierBea::findRow(const QVariant& reply) const
{
    const QDate d = reply.toDate();
    for (int i = 0; i < lines().size(); ++i)
        if (d.isValid() && lines().at(i).key.toDate() == d)
            return i;
    return -1;
}

bool FeierBea::check()
{
    QDate d;
    if (!readDate(date_, d))
        return false;
    // readDate() may succeed without a valid date; it is refused here because the date is the key
    // of the row.
    if (!d.isValid()) {
        dialoge().hinweis(this, QStringLiteral("Bitte korrigieren Sie das Datum."));
        date_->setFocus();
        return false;
    }
    hDatum = d;
    return true;
}

void FeierBea::save()
{
    hBez = bez_->text();
    store::Feiertag holiday(db());
    store::FeiertagRow row;
    // Id 0 means add. An Edit window that found no row still has id_ 0, so its entries are stored
    // as a new holiday.
    row.id = hBeaArt == EditMode::Edit ? id_ : 0;
    row.Datum = hDatum;
    row.Bez = store::trimmedRight(hBez);
    row.Farbe = hFarbe;
    if (row.id == 0)
        id_ = holiday.add(row);
    else
        holiday.update(row);
    returnValue_ = hDatum;
}

} // namespace kavendro
