#pragma once
// The application's Fenster: opens the program's real windows. Windows not built yet keep the
// "not available" note of the base class.
#include "forms/fenster.h"

namespace kavendro {

class AppFenster : public Fenster {
public:
    bool UserBea(QWidget* parent) override;
    void Autor(QWidget* parent) override;
    void Help(QWidget* parent, const QString& topic) override;
};

} // namespace kavendro
