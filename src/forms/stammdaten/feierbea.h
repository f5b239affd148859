#pragma once
// The public holidays: date (the key), name and colour.
#include "domain/clock.h"
#include "forms/stammdaten/stammfenster.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kavendro {

class FeierBea : public StammFenster {
    Q_OBJECT
public:
    // `id` names the stored row in mode 2 when two holidays share a date (0: the first of the date).
    FeierBea(const QDate& datum, int mode, QWidget* parent = nullptr, qint64 id = 0);

    QDate hDatum;
    QString hBez;
    int hFarbe = 0;

    // The window's result: the date entered after OK in modes 1 and 2, else the date passed in.
    QDate ergebnis() const { return ergebnis_; }


protected:
    QList<ListenZeile> listenZeilen(bool absteigend) override;
    QVariant openNested(const ListenZeile* zeile, int mode) override;
    bool keyGueltig(const QVariant& key) const override { return key.toDate().isValid(); }
    QString keinerMarkiert() const override { return QStringLiteral("Kein Feiertag markiert"); }
    QString loeschFrage(const ListenZeile& zeile) const override;
    QString loeschTitel() const override { return QStringLiteral("Feiertag löschen"); }
    void deleteRow(const ListenZeile& zeile) override;
    QVariant suchVorgabe() const override { return today(); }
    QString suchFrage() const override { return QStringLiteral("Nach welchem Feiertag suchen Sie ?"); }
    int findRow(const QVariant& antwort) const override;
    bool startAufKey() const override { return true; }
    bool pruefen() override;
    void speichern() override;
    void listeGewaehlt(const QVariant&) override {}

private:
    QLineEdit* datum_ = nullptr;
    QLineEdit* bez_ = nullptr;
    QLabel* farbe_ = nullptr;
    QToolButton* kalender_ = nullptr;
    QToolButton* colorButton_ = nullptr;
    QDate ergebnis_;
    qint64 id_ = 0;
};

} // namespace kavendro
