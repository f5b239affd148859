#pragma once
// The groups: one name each.
#include "forms/stammdaten/stammfenster.h"

class QLineEdit;

namespace kavendro {

class GrpBea : public StammFenster {
    Q_OBJECT
public:
    GrpBea(int grpnr, int mode, QWidget* parent = nullptr);

    int hGrpNr = 0;
    QString hGruppe;


protected:
    QList<ListenZeile> listenZeilen(bool absteigend) override;
    QVariant openNested(const ListenZeile* zeile, int mode) override;
    QString keinerMarkiert() const override { return QStringLiteral("Keine Gruppe markiert"); }
    QString loeschFrage(const ListenZeile& zeile) const override;
    QString loeschTitel() const override { return QStringLiteral("Gruppe löschen"); }
    void deleteRow(const ListenZeile& zeile) override;
    QString suchFrage() const override { return QStringLiteral("Nach welcher Gruppe suchen Sie ?"); }
    void speichern() override;
    void listeGewaehlt(const QVariant& key) override { hGrpNr = key.toInt(); }

private:
    QLineEdit* gruppe_ = nullptr;
    QString alterName_;
};

} // namespace kavendro
