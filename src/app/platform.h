#pragma once
// The few questions the program asks the operating system (the application object's Fktapi).
#include <QString>

namespace kavendro {

class fktapi {
public:
    // The system directory stand-in: where the user settings file lies by default; no trailing '/'.
    QString winsysdir() const;
    // The user's temporary directory, with a trailing '/'.
    QString wintempdir() const;
};

} // namespace kavendro
