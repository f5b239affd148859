#pragma once
// The employees: every field of an employee with picture and standard substitute; the list is
// also the employee picker of the program.
#include "forms/stammdaten/stammfenster.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kavendro {

class MitBea : public StammFenster {
    Q_OBJECT
public:
    MitBea(int lfdnr, int mode, QWidget* parent = nullptr);

    int hLfdNr = 0;
    QString hAnrede, hNachname, hVorname, hKuerzel, hAbteilung, hTel, hEMail, hPersonalNr;
    double hBeschArt = 1.0;
    QDate hEinDatum, hAusDatum, hGebDatum;
    bool hDeAktiv = false;
    QString hInfo, hBild;
    int hVertrLfdNr = 0;
    QString hVnachname, hVvorname;

protected:
    QList<ListenZeile> listenZeilen(bool absteigend) override;
    QVariant openNested(const ListenZeile* zeile, int mode) override;
    QString keinerMarkiert() const override { return QStringLiteral("Kein Mitarbeiter markiert."); }
    QString loeschFrage(const ListenZeile&) const override { return {}; }
    QString loeschTitel() const override { return {}; }
    void deleteRow(const ListenZeile&) override {}
    QString suchFrage() const override { return QStringLiteral("Mitarbeiter suchen."); }
    bool suchMeldung() const override { return false; }
    void vorDerSuche() override { setSorting(false); }
    bool startAufKey() const override { return true; }
    bool versetzt() const override { return false; }
    bool pruefen() override;
    void speichern() override;
    void listeGewaehlt(const QVariant& key) override { hLfdNr = key.toInt(); }

    void neuKlick() override;
    void bearbeitenKlick() override;
    void loeschenKlick() override;

private:
    void buildPage();
    void showValues();
    void showPicture();
    void showSubstitute();
    QList<int> reihenfolge() const;
    // "Neu", "Bearbeiten", "Löschen" through the employee dispatcher; then to the employee it names.
    void mitFktMitBea(int lfdnr, int mode);
    QString startDir() const;

    struct Felder {
        QComboBox* anrede;
        QLineEdit *nachname, *vorname, *kuerzel;
        QComboBox* abteilung;
        QLineEdit *tel, *email, *personalNr;
        QDoubleSpinBox* beschArt;
        QLineEdit *einDatum, *ausDatum, *gebDatum;
        QCheckBox* deAktiv;
        QPlainTextEdit* info;
        QLineEdit* bild;
        QLabel* bildFeld;
        QToolButton *bildWaehlen, *bildLoeschen, *mail;
        QLineEdit *vNachname, *vVorname;
        QToolButton *vertrWaehlen, *vertrLoeschen;
        QPushButton *anspruch, *gruppen;
    };
    Felder f_{};
};

} // namespace kavendro
