#pragma once
// "Sammeleintrag": one absence for many employees at once, chosen by department, group or name.
#include "domain/atrules.h"
#include "domain/sammeleintrag.h"
#include "forms/basis/zoform.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kavendro {

namespace store { class Database; }

class SammelEintrag : public zoform, public AbsenceValues {
    Q_OBJECT
public:
    SammelEintrag(QWidget* parent, const QDate& datum);

    // Working values: the range, reason, note, approval and day boxes (AbsenceValues), the choice.
    BulkChoice hAuswahl;

    // The summary line: employees, days, days overwritten.
    void showPlan();
    // "OK": the checks, the question about other reasons, the save; false when the window stays.
    bool save();

private:
    QHBoxLayout* buildRange();
    QGridLayout* buildReason();
    QGroupBox* buildWho();
    void chooseReason(int index);
    void readChoice();

    store::Database& db_;
    QLineEdit* Datum = nullptr;
    QLineEdit* BisDatum = nullptr;
    QToolButton* BtnDatum = nullptr;
    QToolButton* BtnBisDatum = nullptr;
    QComboBox* GrundNr = nullptr;
    QPlainTextEdit* Info = nullptr;
    QCheckBox* chkTag[7] = {};
    QCheckBox* chkFeiertag = nullptr;
    QCheckBox* chkGenehmigt = nullptr;
    QCheckBox* chkAusgeschiedene = nullptr;
    QListWidget* Abteilungen = nullptr;
    QListWidget* Gruppen = nullptr;
    QListWidget* Mitarbeiter = nullptr;
    QLabel* LblPlan = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
};

} // namespace kavendro
