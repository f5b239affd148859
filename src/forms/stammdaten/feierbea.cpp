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
    : StammFenster(mode, parent), hDatum(datum), ergebnis_(datum)
{
    auto* datumZeile = new QHBoxLayout;
    datum_ = newDateField();
    datum_->setObjectName(QStringLiteral("Datum"));
    setTexts(datum_, QStringLiteral("Datum"));
    kalender_ = new QToolButton(editPage());
    kalender_->setObjectName(QStringLiteral("BtnDatum"));
    knopfBild(kalender_, QStringLiteral("kalender"));
    setTexts(kalender_, QString(), QStringLiteral("Datum auswählen..."));
    datumZeile->addWidget(datum_);
    datumZeile->addWidget(kalender_);
    datumZeile->addStretch();
    form()->addRow(QStringLiteral("Datum:"), datumZeile);
    connect(kalender_, &QToolButton::clicked, this, [this] {
        const QDate d = fenster().wDatum(this, dateFromText(datum_->text()));
        if (d.isValid()) {
            hDatum = d;
            datum_->setText(formatDate(d));
        }
    });

    bez_ = new QLineEdit(editPage());
    bez_->setObjectName(QStringLiteral("Bez"));
    setUpTextField(bez_, store::width::Bez);
    form()->addRow(QStringLiteral("Feiertag"), bez_);

    const FarbAuswahl f = farbZeile(QStringLiteral("Farbe auswählen"), hFarbe);
    farbe_ = f.feld;
    colorButton_ = f.knopf;
    farbe_->setObjectName(QStringLiteral("Farbe"));
    colorButton_->setObjectName(QStringLiteral("BtnFarbe"));

    if (hBeaArt == EditMode::New) {
        hDatum = {};
    } else if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        std::optional<store::FeiertagRow> row;
        store::Feiertag feiertag(db());
        if (id != 0) {
            for (const auto& f : feiertag.all())
                if (f.id == id)
                    row = f;
        }
        if (!row)
            row = feiertag.get(datum);
        if (row) {
            id_ = row->id;
            hDatum = row->Datum;
            hBez = row->Bez;
            hFarbe = row->Farbe;
        }
    }
    datum_->setText(formatDate(hDatum));
    bez_->setText(hBez);
    showColor(farbe_, hFarbe);

    if (mode == 4) {
        auto* erzeugen = new QPushButton(QStringLiteral("Feiertage &erzeugen..."), this);
        erzeugen->setObjectName(QStringLiteral("BtnErzeugen"));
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
    setTexts(knopf(Neu), QStringLiteral("Neuen Feiertag aufnehmen"));
    setTexts(knopf(Bearbeiten), QStringLiteral("Feiertag bearbeiten"));
    setTexts(knopf(Loeschen), QStringLiteral("Feiertag löschen"));
    setTexts(knopf(Suchen), QString(), QStringLiteral("Feiertag suchen"));
}

QList<ListenZeile> FeierBea::listenZeilen(bool absteigend)
{
    QList<ListenZeile> z;
    for (const auto& f : store::Feiertag(db()).all(absteigend)) {
        ListenZeile l;
        l.key = f.Datum;
        l.id = f.id;
        l.name = formatDate(f.Datum);
        l.farbe = f.Farbe;
        l.zellen = {ListenZelle{formatDate(f.Datum)}, ListenZelle{f.Bez}, ListenZelle{QString(), f.Farbe}};
        z << l;
    }
    return z;
}

QVariant FeierBea::openNested(const ListenZeile* zeile, int mode)
{
    if (!zeile)
        return fenster().FeierBea(this, QDate(), mode);
    return fenster().FeierBeaZeile(this, zeile->id, zeile->key.toDate(), mode);
}

QString FeierBea::loeschFrage(const ListenZeile& zeile) const
{
    return deleteText(QStringLiteral("Feiertag"), formatDate(zeile.key.toDate()));
}

void FeierBea::deleteRow(const ListenZeile& zeile) { store::Feiertag(db()).markDeleted(zeile.id); }

int FeierBea::findRow(const QVariant& antwort) const
{
    const QDate d = antwort.toDate();
    for (int i = 0; i < zeilen().size(); ++i)
        if (d.isValid() && zeilen().at(i).key.toDate() == d)
            return i;
    return -1;
}

bool FeierBea::pruefen()
{
    QDate d;
    if (!readDate(datum_, d))
        return false;
    if (!d.isValid()) {
        dialoge().hinweis(this, QStringLiteral("Bitte korrigieren Sie das Datum."));
        datum_->setFocus();
        return false;
    }
    hDatum = d;
    return true;
}

void FeierBea::speichern()
{
    hBez = bez_->text();
    store::Feiertag feiertag(db());
    store::FeiertagRow row;
    row.id = hBeaArt == EditMode::Edit ? id_ : 0;
    row.Datum = hDatum;
    row.Bez = store::trimmedRight(hBez);
    row.Farbe = hFarbe;
    if (row.id == 0)
        id_ = feiertag.add(row);
    else
        feiertag.update(row);
    ergebnis_ = hDatum;
}

} // namespace kavendro
