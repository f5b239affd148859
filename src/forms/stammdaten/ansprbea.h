#pragma once
// The yearly entitlements of one employee: year, reason and number of days.
#include "forms/stammdaten/stammfenster.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace kavendro {

class AnsprBea : public StammFenster {
    Q_OBJECT
public:
    // `id` names the stored row in mode 2 when two rows share a key (0: the first of the key).
    AnsprBea(int lfdnr, int jahr, const QString& grund, int mode, QWidget* parent = nullptr, qint64 id = 0);

    int hLfdNr = 0;
    int hJahr = 0;
    QString hGrund;
    double hAnzahl = 0;     // days; half days allowed

    // The key text of the current row at closing; the empty text after a cancelled new one.
    QString ergebnis() const { return ergebnis_; }


protected:
    QList<ListenZeile> listenZeilen(bool absteigend) override;
    QVariant openNested(const ListenZeile* zeile, int mode) override;
    bool keyGueltig(const QVariant& key) const override { return !key.toString().isEmpty(); }
    QString keinerMarkiert() const override { return QStringLiteral("Kein Anspruch markiert"); }
    QString loeschFrage(const ListenZeile& zeile) const override;
    QString loeschTitel() const override { return QStringLiteral("Anspruch löschen"); }
    void deleteRow(const ListenZeile& zeile) override;
    QVariant suchVorgabe() const override;
    QString suchFrage() const override { return QStringLiteral("Nach welchem Jahr suchen Sie ?"); }
    int findRow(const QVariant& antwort) const override;
    bool startAufKey() const override { return true; }
    bool pruefen() override;
    void speichern() override;
    void listeGewaehlt(const QVariant& key) override { ergebnis_ = key.toString(); }

private:
    QSpinBox* jahr_ = nullptr;
    QComboBox* grund_ = nullptr;
    QDoubleSpinBox* anzahl_ = nullptr;
    QString ergebnis_;
    qint64 id_ = 0;
};

} // namespace kavendro
