#pragma once
// Opening another of the program's windows and taking its result. The application installs the
// real implementation (app/appfenster); tests install scripted ones. The defaults here answer
// with a note that the window is not available yet.
#include <QDate>
#include <QString>
#include <QVariant>

class QWidget;

namespace kavendro {

class Fenster {
public:
    virtual ~Fenster() = default;

    // Absence recording
    virtual QDate wDatum(QWidget* parent, const QDate& datum);                 // returns a date
    virtual void AtBea(QWidget* parent, int lfdnr, const QDate& datum, bool isNew);
    virtual void AtDelZR(QWidget* parent, int lfdnr, const QDate& datum);
    // One absence for many employees; true when something was written.
    virtual bool SammelEintrag(QWidget* parent, const QDate& datum);
    // Employee calendars
    virtual void KalMonat(QWidget* parent, int lfdnr, const QDate& datum);
    virtual void KalJahr(QWidget* parent, int lfdnr, const QDate& datum);
    virtual void KalSum(QWidget* parent, int lfdnr, const QDate& datum);
    // Master data: key and mode (1 new, 2 edit, 3 delete, 4 list); return the key or 0/invalid.
    virtual int MitBea(QWidget* parent, int lfdnr, int mode);
    virtual int AbtBea(QWidget* parent, int abtnr, int mode);
    virtual int GrundBea(QWidget* parent, int grundnr, int mode);
    virtual int GrpBea(QWidget* parent, int grpnr, int mode);
    virtual QDate FeierBea(QWidget* parent, const QDate& datum, int mode);
    // "Feiertage erzeugen": the number of holidays added; -1 when cancelled.
    virtual int FeierErz(QWidget* parent);
    virtual void AnsprBea(QWidget* parent, int lfdnr, int mode);
    // FeierBea on one stored row (two holidays may share a date); by default opened by date.
    virtual QDate FeierBeaZeile(QWidget* parent, qint64 id, const QDate& datum, int mode);
    // AnsprBea with its whole key (employee, year, reason) and the stored row (0: by key);
    // returns the key text of its current row, empty after a cancelled new entitlement.
    virtual QString AnsprBeaKey(QWidget* parent, int lfdnr, int year, const QString& reason, int mode, qint64 id = 0);
    virtual void Mit2Grp(QWidget* parent, int lfdnr);
    virtual void Grp2Mit(QWidget* parent, const QString& gruppe);
    // Search prompt: answer of the default value's type; the default value itself on cancel.
    virtual QVariant AllgSuch(QWidget* parent, const QVariant& preset, const QString& question);
    // Planner helpers
    virtual bool MitFilt(QWidget* parent);       // true when the filter was changed
    // Found employee number; 0 after a failed try; -1 when closed before any try.
    virtual int MitSuch(QWidget* parent);
    virtual void Vorschau(QWidget* parent);
    // Output
    virtual void Druck(QWidget* parent);
    virtual void ExcelKalender(QWidget* parent);
    // The absence export as calendar file (`ics`) or CSV list; `lfdnr` the planner's employee.
    virtual void AbwExport(QWidget* parent, bool ics, int lfdnr);
    // Frame
    virtual void DelData(QWidget* parent);
    virtual void Reorgan(QWidget* parent);
    virtual bool UserBea(QWidget* parent);       // false: "Abbrechen" (the program ends)
    virtual void OnlineNews(QWidget* parent);
    // The capture window of the screen-capture buttons.
    virtual void frmscreenshot(QWidget* parent);
    virtual void Tipps(QWidget* parent);
    virtual void Autor(QWidget* parent);
    virtual void Help(QWidget* parent, const QString& topic);   // "" = contents
    // The planner window that fills the main window; it implements PlanerHooks (planerhooks.h).
    // Null while the planner is not built.
    virtual QWidget* Planer(QWidget* mainWindow);

protected:
    // The German note for a window that is not built yet.
    void notAvailable(QWidget* parent, const QString& window, const QString& detail = {});
};

Fenster& fenster();
void installFenster(Fenster* f);   // not owned

} // namespace kavendro
