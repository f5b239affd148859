#pragma once
// "Feiertage erzeugen": the public holidays of a state for a year or a range of years, added to
// the holiday list.
#include "forms/basis/zoform.h"

class QComboBox;
class QPushButton;
class QSpinBox;

namespace kavendro {

class FeierErz : public zoform {
    Q_OBJECT
public:
    explicit FeierErz(QWidget* parent = nullptr);

    int hVonJahr = 0;
    int hBisJahr = 0;
    QString hLand;           // the state's two letters, "DE" for the nationwide holidays

    // "OK": adds the holidays and reports how many; false after a wrong range (the window stays).
    bool generate();
    // The number of holidays added by the last OK.
    int addedCount() const { return addedCount_; }

private:
    QSpinBox* VonJahr = nullptr;
    QSpinBox* BisJahr = nullptr;
    QComboBox* Land = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
    int addedCount_ = 0;
};

} // namespace kavendro
