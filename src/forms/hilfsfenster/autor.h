#pragma once
// The About window "Autor": the maker's contact data from the installation's settings ([AUTOR]
// of KOV.ini, placeholders when empty); the mail and web addresses open through the desktop.
#include "forms/basis/dialogbase.h"

class QLabel;

namespace kavendro {

struct AutorDaten {
    QString eMail, internet, name, description, street, place, phone, fax;
};

// The contact data as the installation's settings give them.
AutorDaten authorData();

class Autor : public dialog {
    Q_OBJECT
public:
    explicit Autor(QWidget* parent = nullptr);


private:
    QLabel* eMail_;
    QLabel* internet_;
    QPushButton* help_;
};

} // namespace kavendro
