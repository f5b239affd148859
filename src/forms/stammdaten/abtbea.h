#pragma once
// The departments: name and parent department; the list's parent column is written in place.
#include "forms/stammdaten/stammfenster.h"

class QComboBox;
class QLineEdit;

namespace kavendro {

class AbtBea : public StammFenster {
    Q_OBJECT
public:
    AbtBea(int abtnr, int mode, QWidget* parent = nullptr);

    int hAbtNr = 0;
    QString hAbteilung, hAbtMutter;


protected:
    QList<ListenZeile> listenZeilen(bool absteigend) override;
    QVariant openNested(const ListenZeile* zeile, int mode) override;
    QString keinerMarkiert() const override { return QStringLiteral("Keine Abteilung markiert"); }
    QString loeschFrage(const ListenZeile& zeile) const override;
    QString loeschTitel() const override { return QStringLiteral("Abteilung löschen"); }
    void deleteRow(const ListenZeile& zeile) override;
    QString suchFrage() const override { return QStringLiteral("Nach welcher Abteilung suchen Sie ?"); }
    void zelleGeaendert(const ListenZeile& zeile, int spalte, const QString& text) override;
    bool pruefen() override;
    void speichern() override;
    void listeGewaehlt(const QVariant& key) override { hAbtNr = key.toInt(); }

private:
    void readFields();
    QLineEdit* abteilung_ = nullptr;
    QComboBox* mutter_ = nullptr;
    QString alterName_;
};

} // namespace kavendro
