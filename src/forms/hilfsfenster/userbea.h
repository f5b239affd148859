#pragma once
// The user prompt "Benutzer-Informationen": the user name and, when the installation has a start
// password, the password. Accepted by "OK" (right password or none set); "Abbrechen" rejects,
// and the caller ends the program.
#include "forms/basis/zoform.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavendro {

class UserBea : public zoform {
    Q_OBJECT
public:
    explicit UserBea(QWidget* parent = nullptr);

    // The "OK" action: takes the user name, checks the password, replaces a plain stored
    // password by its hashed form; false (window stays open) for a wrong password.
    bool confirm();

private:
    QLineEdit* user_;
    QLineEdit* password_;
    QLabel* passwordLabel_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace kavendro
