/*
 * Opens real master-data windows without an event loop of their own: each method logs the call,
 * builds the window on the stack, lets a script operate it and reads the result before the window
 * is destroyed. The script runs synchronously, so everything it does is finished when the result
 * is read.
 */
#include "support/stammtestfenster.h"
#include "support/controls.h"
#include "domain/dates.h"
#include "forms/stammdaten/abtbea.h"
#include "forms/stammdaten/ansprbea.h"
#include "forms/stammdaten/feierbea.h"
#include "forms/stammdaten/feiererz.h"
#include "forms/stammdaten/grpbea.h"
#include "forms/stammdaten/grundbea.h"
#include "forms/stammdaten/mitbea.h"

#include <QPushButton>

namespace kavendro::test {

// One script serves all windows passed here, so a test that opens several kinds must tell them
// apart inside it.
void StammTestFenster::drive(StammFenster& w)
{
    if (script)
        script(w);
    else
        child<QPushButton>(w, "BtnAbbrechen")->click();
}

int StammTestFenster::AbtBea(QWidget* parent, int abtnr, int mode)
{
    opened << QStringLiteral("AbtBea(%1,%2)").arg(abtnr).arg(mode);
    // The namespace is needed: inside this method plain AbtBea names the method, not the window
    // class.
    kavendro::AbtBea w(abtnr, mode, parent);
    drive(w);
    return w.hAbtNr;
}

int StammTestFenster::GrundBea(QWidget* parent, int grundnr, int mode)
{
    opened << QStringLiteral("GrundBea(%1,%2)").arg(grundnr).arg(mode);
    kavendro::GrundBea w(grundnr, mode, parent);
    drive(w);
    return w.hGrundNr;
}

int StammTestFenster::GrpBea(QWidget* parent, int grpnr, int mode)
{
    opened << QStringLiteral("GrpBea(%1,%2)").arg(grpnr).arg(mode);
    kavendro::GrpBea w(grpnr, mode, parent);
    drive(w);
    return w.hGrpNr;
}

QDate StammTestFenster::FeierBea(QWidget* parent, const QDate& datum, int mode) { return FeierBeaZeile(parent, 0, datum, mode); }

QDate StammTestFenster::FeierBeaZeile(QWidget* parent, qint64 id, const QDate& datum, int mode)
{
    // Logged under the name FeierBea and without the id, so calls through either method look alike
    // in the list.
    opened << QStringLiteral("FeierBea(%1,%2)").arg(formatDate(datum)).arg(mode);
    kavendro::FeierBea w(datum, mode, parent, id);
    drive(w);
    return w.returnValue();
}

int StammTestFenster::FeierErz(QWidget* parent)
{
    opened << QStringLiteral("FeierErz");
    kavendro::FeierErz w(parent);
    if (erzScript)
        erzScript(w);
    // -1 keeps a cancelled window apart from an accepted one that added 0 days. A window no script
    // touched also gives -1, as a QDialog's result starts as Rejected.
    return w.result() == QDialog::Accepted ? w.addedCount() : -1;
}

QString StammTestFenster::AnsprBeaKey(QWidget* parent, int lfdnr, int jahr, const QString& grund, int mode, qint64 id)
{
    opened << QStringLiteral("AnsprBea(%1,%2,%3,%4)").arg(lfdnr).arg(jahr).arg(grund).arg(mode);
    kavendro::AnsprBea w(lfdnr, jahr, grund, mode, parent, id);
    drive(w);
    return w.returnValue();
}

void StammTestFenster::AnsprBea(QWidget*, int lfdnr, int mode)
{
    opened << QStringLiteral("AnsprBea(%1,%2)").arg(lfdnr).arg(mode);
}

int StammTestFenster::MitBea(QWidget* parent, int lfdnr, int mode)
{
    // The base method writes the same log entry itself, so each path logs the call once.
    if (!echteMitBea)
        return ScriptedFenster::MitBea(parent, lfdnr, mode);
    opened << QStringLiteral("MitBea(%1,%2)").arg(lfdnr).arg(mode);
    kavendro::MitBea w(lfdnr, mode, parent);
    drive(w);
    return w.hLfdNr;
}

} // namespace kavendro::test
