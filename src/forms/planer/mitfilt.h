#pragma once
// "Mitarbeiter filtrieren": edits the program-wide employee filter (department, group, whether
// departed employees are shown). "OK" stores it, "Abbrechen" leaves it as it was.
#include "forms/basis/zoform.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kavendro {

class MitFilt : public zoform {
    Q_OBJECT
public:
    explicit MitFilt(QWidget* parent = nullptr);

    // Working values: the chosen names (kept when their check box is off).
    QString hAbteilung, hGruppe;

private:
    void accept() override;

    QComboBox* deptList_;
    QComboBox* grpList_;
    QCheckBox* deptCheck_;
    QCheckBox* grpCheck_;
    QCheckBox* deaktivCheck_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace kavendro
