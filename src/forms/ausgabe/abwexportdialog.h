#pragma once
// "Kalender-Datei (iCalendar)" and "Abwesenheitsliste (CSV)": the absences of a range of days,
// of the planner's employee or of the chosen departments, with the chosen reasons, saved as a
// file for calendar programs or for payroll.
#include "domain/abwexport.h"
#include "forms/basis/zoform.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace kavendro {

class AbwExportDialog : public zoform {
    Q_OBJECT
public:
    enum class Art { Ics, Csv };
    // `lfdnr`: the employee the planner shows (0: none, then only departments can be chosen).
    AbwExportDialog(Art art, int lfdnr, QWidget* parent = nullptr);

    QDate hVonDatum, hBisDatum;
    int hLfdNr = 0;

    // The choices as the controls stand.
    AbwAuswahl auswahl() const;
    // Checks the range, asks for the file, writes it and tells what was written. False when
    // cancelled, refused or not written (then with a message naming the file).
    bool FktExport();

private:
    Art art_;
    QLineEdit* von_ = nullptr;
    QLineEdit* bis_ = nullptr;
    QToolButton* btnVon_ = nullptr;
    QToolButton* btnBis_ = nullptr;
    QRadioButton* optAbteilung_;
    QRadioButton* optMitarbeiter_;
    QListWidget* abteilungen_;
    QListWidget* gruende_;
    QCheckBox* deaktiv_;
    QCheckBox* jeZeitraum_ = nullptr;
    QPushButton* ok_;
    QPushButton* abbrechen_;
};

} // namespace kavendro
