#include "forms/stammdaten/ansprbea.h"
#include "domain/clock.h"
#include "domain/dates.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "store/anspruch.h"
#include "store/fields.h"
#include "store/grund.h"
#include "store/mitarb.h"
#include "store/values.h"
#include "widgets/decimalbox.h"

#include <QPushButton>
#include <QTableWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

namespace kavendro {

AnsprBea::AnsprBea(int lfdnr, int jahr, const QString& grund, int mode, QWidget* parent, qint64 id)
    : StammFenster(mode, parent), hLfdNr(lfdnr), hJahr(jahr), hGrund(grund)
{
    ergebnis_ = hBeaArt == EditMode::New ? QString() : stamm::anspruchKey(lfdnr, jahr, grund);

    jahr_ = new QSpinBox(editPage());
    jahr_->setObjectName(QStringLiteral("Jahr"));
    jahr_->setRange(0, 9999);
    grund_ = new QComboBox(editPage());
    grund_->setObjectName(QStringLiteral("Grund"));
    grund_->setEditable(false);
    setTexts(grund_, QStringLiteral("Grund der Abwesenheit."), QStringLiteral("Grund"));
    // Days with one decimal place: half days are entered as 12,5 or 12.5.
    anzahl_ = new DecimalBox(editPage());
    anzahl_->setObjectName(QStringLiteral("Anzahl"));
    anzahl_->setDecimals(1);
    anzahl_->setRange(0.0, 999.5);
    anzahl_->setSingleStep(0.5);
    form()->addRow(QStringLiteral("Jahr"), jahr_);
    form()->addRow(QStringLiteral("Grund"), grund_);
    form()->addRow(QStringLiteral("Anzahl"), anzahl_);

    if (hBeaArt == EditMode::New) {
        hJahr = 0;
        hGrund.clear();
        hAnzahl = 0;
    } else if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        std::optional<store::AnspruchRow> row;
        store::Anspruch anspruch(db());
        for (const auto& a : anspruch.forEmployee(lfdnr)) {
            if (!row && (id != 0 ? a.id == id : (a.Jahr == jahr && store::trimmedRight(a.Grund) == store::trimmedRight(grund))))
                row = a;
        }
        if (row) {
            id_ = row->id;
            hJahr = row->Jahr;
            hGrund = row->Grund;
            hAnzahl = row->Anzahl;
        }
    }
    if (hBeaArt != EditMode::List) {
        for (const auto& g : store::Grund(db()).all(store::Grund::Order::grund))
            grund_->addItem(g.Grund);
        int i = -1;
        if (!store::trimmedRight(hGrund).isEmpty()) {
            i = grund_->findText(store::trimmedRight(hGrund), Qt::MatchExactly);
            if (i < 0) {   // a reason no longer listed stays as stored
                grund_->addItem(store::trimmedRight(hGrund));
                i = grund_->count() - 1;
            }
        }
        grund_->setCurrentIndex(i);
        jahr_->setValue(hJahr);
        anzahl_->setValue(hAnzahl);
    }

    QString titel = QStringLiteral("Anspruch für ");
    if (auto m = store::Mitarb(db()).get(lfdnr))
        titel += stamm::nameZeile(m->Nachname, m->Vorname);
    setUpWindow(titel, {QStringLiteral("Jahr"), QStringLiteral("Grund"), QStringLiteral("Anzahl")},
             stamm::anspruchKey(lfdnr, jahr, grund));
}

QList<ListenZeile> AnsprBea::listenZeilen(bool absteigend)
{
    QList<ListenZeile> z;
    QList<store::AnspruchRow> rows = store::Anspruch(db()).forEmployee(hLfdNr);
    if (absteigend)
        std::reverse(rows.begin(), rows.end());
    for (const auto& a : rows) {
        ListenZeile l;
        l.key = stamm::anspruchKey(a.LfdNr, a.Jahr, a.Grund);
        l.id = a.id;
        l.name = QString::number(a.Jahr);
        l.zellen = {ListenZelle{QString::number(a.Jahr)}, ListenZelle{a.Grund}, ListenZelle{stamm::anzahlText(a.Anzahl)}};
        z << l;
    }
    return z;
}

namespace {
int jahrAus(const QVariant& key) { return key.toString().mid(store::width::LfdNrDigits, store::width::JahrDigits).trimmed().toInt(); }
QString grundAus(const QVariant& key) { return key.toString().mid(store::width::LfdNrDigits + store::width::JahrDigits); }
} // namespace

QVariant AnsprBea::openNested(const ListenZeile* zeile, int mode)
{
    if (!zeile)
        return fenster().AnsprBeaKey(this, hLfdNr, 0, QString(), mode);
    return fenster().AnsprBeaKey(this, hLfdNr, jahrAus(zeile->key), grundAus(zeile->key), mode, zeile->id);
}

QString AnsprBea::loeschFrage(const ListenZeile& zeile) const
{
    return deleteText(QStringLiteral("Anspruch"),
                      numberKey(jahrAus(zeile.key), store::width::JahrDigits) + QLatin1Char(' ') + grundAus(zeile.key));
}

void AnsprBea::deleteRow(const ListenZeile& zeile) { store::Anspruch(db()).markDeleted(zeile.id); }

QVariant AnsprBea::suchVorgabe() const { return today().year(); }

int AnsprBea::findRow(const QVariant& antwort) const
{
    bool ok = false;
    const int jahr = antwort.toInt(&ok);
    for (int i = 0; ok && i < zeilen().size(); ++i)
        if (jahrAus(zeilen().at(i).key) == jahr)
            return i;
    return -1;
}

// An entitlement belongs to a year: one without would be counted nowhere.
bool AnsprBea::pruefen()
{
    if (jahr_->value() > 0)
        return true;
    dialoge().hinweis(this, QStringLiteral("Bitte geben Sie das Jahr des Anspruchs ein."));
    jahr_->setFocus();
    return false;
}

void AnsprBea::speichern()
{
    hJahr = jahr_->value();
    hGrund = grund_->currentIndex() >= 0 ? grund_->currentText() : QString();
    hAnzahl = anzahl_->value();
    store::Anspruch anspruch(db());
    store::AnspruchRow row;
    row.id = hBeaArt == EditMode::Edit ? id_ : 0;
    row.LfdNr = hLfdNr;
    row.Jahr = hJahr;
    row.Grund = store::trimmedRight(hGrund);
    row.Anzahl = hAnzahl;
    if (row.id == 0)
        id_ = anspruch.add(row);
    else
        anspruch.update(row);
    ergebnis_ = stamm::anspruchKey(hLfdNr, hJahr, row.Grund);
}

} // namespace kavendro
