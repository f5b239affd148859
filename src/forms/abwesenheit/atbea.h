#pragma once
// The absence window: one absence of one employee over a range of days, new or edited.
#include "domain/atrules.h"
#include "forms/basis/zoform.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kavendro {

namespace store { class Database; }

class AtBea : public zoform, public AbsenceValues {
    Q_OBJECT
public:
    AtBea(QWidget* parent, int lfdnr, const QDate& datum, bool isNew);

    // Opens the window modally; the caller refreshes its display afterwards.
    static void edit(QWidget* parent, int lfdnr, const QDate& datum, bool isNew);

    // Working values; the range, reason, note, approval and day boxes come from AbsenceValues.
    int hLfdNr = 0;
    QString hNachname, hVorname, hTel, hEmail, hBild;
    bool hInNew = true;
    int OldLfdNr = 0;
    QDate OldDatum;
    QDate hvonErgDat, hBisErgDat;
    double hWert = 1.0;
    int hVertrLfdNr = 0;
    QString hVNachname, hVVorname, hVTel, hVEmail, hVBild;
    QString hUserName;       // who saved the opened entry last

    // "OK": the checks, then the save; false when a check failed (the window stays open).
    bool save();
    // The planning lines beside the reason: the days the range takes and the entitlement left,
    // the busiest day of the department.
    void showPlanning();

private:
    void buildWindow();
    AbsenceSave toSave() const;
    QHBoxLayout* buildRange();
    QGroupBox* buildEmployee();
    QGroupBox* buildSubstitute();
    QGridLayout* buildReason();
    QGridLayout* buildDayBoxes();
    QHBoxLayout* buildBottomRow();
    void readEmployee();
    void readSubstitute();
    void showEmployee();
    void showSubstitute();
    void showReason();
    void chooseReason(int index);
    void chooseEmployee();
    void chooseSubstitute();
    void clearSubstitute();
    void chooseColour();
    void widenRange();
    void sendMail(bool toSubstitute);

    store::Database& db_;
    SeenDays seen_;          // the employees' days as read, to notice other workstations' saves

    QLineEdit* Datum = nullptr;
    QLineEdit* BisDatum = nullptr;
    QToolButton* BtnDatum = nullptr;
    QToolButton* BtnBisDatum = nullptr;
    QLineEdit* Nachname = nullptr;
    QLineEdit* Vorname = nullptr;
    QLineEdit* Tel = nullptr;
    QLabel* Bild = nullptr;
    QToolButton* BtnMitarb = nullptr;
    QToolButton* BtnEMail = nullptr;
    QLineEdit* Vnachname = nullptr;
    QLineEdit* Vvorname = nullptr;
    QLineEdit* VTel = nullptr;
    QLabel* VBild = nullptr;
    QToolButton* BtnVertreter = nullptr;
    QToolButton* BtnDelete = nullptr;
    QToolButton* BtnVEmail = nullptr;
    QComboBox* GrundNr = nullptr;
    QFrame* ShapeFarbe = nullptr;
    QToolButton* BtnGrundFarbe = nullptr;
    QPlainTextEdit* Info = nullptr;
    QCheckBox* chkTag[7] = {};
    QCheckBox* chkFeiertag = nullptr;
    QCheckBox* chkGenehmigt = nullptr;
    QLineEdit* Username = nullptr;
    QPushButton* BtnFill = nullptr;
    QLabel* LblAnspruch = nullptr;
    QLabel* LblBelegung = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
};

} // namespace kavendro
