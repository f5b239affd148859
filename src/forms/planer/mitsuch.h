#pragma once
// "Mitarbeiter suchen": finds one employee by name, abbreviation, personnel number or telephone
// number among those of the department filter. A failed try keeps the window open.
#include "domain/mitsuch.h"
#include "forms/basis/zoform.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace kavendro {

class MitSuch : public zoform {
    Q_OBJECT
public:
    explicit MitSuch(QWidget* parent = nullptr);

    // The employee the search positioned: its number; 0 after a failed try; -1 while nothing
    // was searched (the caller's positioned employee stays).
    int found() const { return found_; }

    void setSearchKind(SearchKind kind);

private:
    void suchen();

    QLineEdit* text_;
    QButtonGroup* art_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int found_ = -1;
};

} // namespace kavendro
