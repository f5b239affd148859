#pragma once
// Deleting an employee's absence days over a range, optionally asking before each day.
#include "forms/basis/zoform.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kavendro {

namespace store { class Database; }

class AtDelZR : public zoform {
    Q_OBJECT
public:
    AtDelZR(QWidget* parent, int lfdnr, const QDate& datum);

    // Opens the window modally; the caller refreshes its display afterwards.
    static void remove(QWidget* parent, int lfdnr, const QDate& datum);

    // Working values.
    int hLfdNr = 0;
    QString hNachname, hVorname, hBild;
    QDate hVonDatum, hBisDatum;
    bool hDelFrage = false;

    // "OK": the checks, then the deletion; false when a check failed (the window stays open).
    bool FktLoeschen();

private:
    void readEmployee();
    void chooseEmployee();

    store::Database& db_;

    QLineEdit* VonDatum = nullptr;
    QLineEdit* BisDatum = nullptr;
    QToolButton* BtnVonDatum = nullptr;
    QToolButton* BtnBisDatum = nullptr;
    QLineEdit* Nachname = nullptr;
    QLineEdit* Vorname = nullptr;
    QLabel* Bild = nullptr;
    QToolButton* BtnMitarb = nullptr;
    QCheckBox* chkGenehmigt = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
};

} // namespace kavendro
