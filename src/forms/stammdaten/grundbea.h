#pragma once
// The absence reasons: name and colour; a changed colour can be carried into the recorded days.
#include "forms/stammdaten/stammfenster.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace kavendro {

class GrundBea : public StammFenster {
    Q_OBJECT
public:
    GrundBea(int grundnr, int mode, QWidget* parent = nullptr);

    int hGrundNr = 0;
    QString hGrund;
    int hGrundFarbe = 0;


protected:
    QList<ListenZeile> listenZeilen(bool absteigend) override;
    QVariant openNested(const ListenZeile* zeile, int mode) override;
    QString keinerMarkiert() const override { return QStringLiteral("Kein Grund markiert"); }
    QString loeschFrage(const ListenZeile& zeile) const override;
    QString loeschTitel() const override { return QStringLiteral("Grund löschen"); }
    void deleteRow(const ListenZeile& zeile) override;
    QString suchFrage() const override { return QStringLiteral("Nach welchem Grund suchen Sie ?"); }
    void speichern() override;
    void listeGewaehlt(const QVariant& key) override { hGrundNr = key.toInt(); }

private:
    QLineEdit* grund_ = nullptr;
    QLabel* farbe_ = nullptr;
    QToolButton* colorButton_ = nullptr;
    QString alterName_;
};

} // namespace kavendro
