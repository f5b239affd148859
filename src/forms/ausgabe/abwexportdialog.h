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
    enum class Format { Ics, Csv };
    // `lfdnr`: the employee the planner shows (0: none, then only departments can be chosen).
    AbwExportDialog(Format kind, int lfdnr, QWidget* parent = nullptr);

    QDate hVonDatum, hBisDatum;
    int hLfdNr = 0;

    // The choices as the controls stand.
    AbsenceChoice choice() const;
    // Checks the range, asks for the file, writes it and tells what was written. False when
    // cancelled, refused or not written (then with a message naming the file).
    bool runExport();

private:
    Format format_;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QToolButton* fromButton_ = nullptr;
    QToolButton* toButton_ = nullptr;
    QRadioButton* byDepartment_;
    QRadioButton* byEmployee_;
    QListWidget* departments_;
    QListWidget* reasons_;
    QCheckBox* deaktivCheck_;
    QCheckBox* perRun_ = nullptr;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace kavendro
