#pragma once
// Assigns one employee to any number of groups.
#include "forms/stammdaten/zweilisten.h"

namespace kavendro {

class ShowMitarb;

class Mit2Grp : public ZweiListen {
    Q_OBJECT
public:
    Mit2Grp(int lfdnr, QWidget* parent = nullptr);

    int hLfdNr = 0;

protected:
    void save() override;

private:
    ShowMitarb* card_ = nullptr;
};

} // namespace kavendro
