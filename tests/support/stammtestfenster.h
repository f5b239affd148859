#pragma once
// A scripted Fenster that opens the real master-data windows as nested instances and drives
// them with a script instead of exec(): fill the fields, press OK or Abbrechen.
#include "support/scriptedfenster.h"

#include <functional>

namespace kavendro {
class FeierErz;
class StammFenster;
}

namespace kavendro::test {

class StammTestFenster : public ScriptedFenster {
public:
    // Drives each nested window; when empty the window is left with Abbrechen.
    std::function<void(StammFenster&)> script;
    // MitBea nested as the real window (else ScriptedFenster's preset answer).
    bool echteMitBea = false;
    // Drives the holiday generation window; when empty it is left with Abbrechen.
    std::function<void(kavendro::FeierErz&)> erzScript;

    int AbtBea(QWidget* parent, int abtnr, int mode) override;
    int GrundBea(QWidget* parent, int grundnr, int mode) override;
    int GrpBea(QWidget* parent, int grpnr, int mode) override;
    QDate FeierBea(QWidget* parent, const QDate& datum, int mode) override;
    QDate FeierBeaZeile(QWidget* parent, qint64 id, const QDate& datum, int mode) override;
    int FeierErz(QWidget* parent) override;
    QString AnsprBeaKey(QWidget* parent, int lfdnr, int jahr, const QString& grund, int mode, qint64 id) override;
    void AnsprBea(QWidget* parent, int lfdnr, int mode) override;
    int MitBea(QWidget* parent, int lfdnr, int mode) override;

private:
    void drive(StammFenster& w);
};

} // namespace kavendro::test
