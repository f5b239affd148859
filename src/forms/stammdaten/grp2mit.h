#pragma once
// Assigns any number of employees to one group; the working group is chosen in the group list.
#include "forms/stammdaten/zweilisten.h"

namespace kavendro {

class Grp2Mit : public ZweiListen {
    Q_OBJECT
public:
    // `gruppe`: the working group at opening (empty or unknown: the first group in name order).
    explicit Grp2Mit(const QString& gruppe = {}, QWidget* parent = nullptr);

    QString hGruppe;   // the working group

protected:
    void save() override;

private:
    void fill();
    void groupChosen();

    QListWidget* groups_ = nullptr;
};

} // namespace kavendro
