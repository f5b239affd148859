#pragma once
// "Excel-Kalender für 6 Monate": the six-month wall calendar of the chosen departments and
// reasons, saved as a workbook file the user names and opened in the desktop's spreadsheet
// program. The dialog stays open after an export.
#include "forms/basis/zoform.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace kavendro {

struct ExcelOptions;

class ExcelKalender : public zoform {
    Q_OBJECT
public:
    explicit ExcelKalender(QWidget* parent = nullptr);

    int hMonat = 1;
    int hJahr = 2020;
    bool hDeaktiv = false;

    // The export: asks for the file, builds and writes the calendar, opens it. False when
    // cancelled or the file could not be written (then with a message naming it).
    bool runExport();
    // The options as the dialog's controls stand.
    ExcelOptions options() const;


private:
    QSpinBox* month_;
    QSpinBox* year_;
    QListWidget* deptList_;
    QListWidget* reasonList_;
    QCheckBox* deaktivCheck_;
    QCheckBox* employmentKind_;
    QCheckBox* reasonColours_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace kavendro
