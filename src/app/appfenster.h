/*
 * Declares the Fenster implementation that runKavendro installs for the running program. Callers
 * such as the main menu reach it through fenster(), and this header includes none of the window
 * classes. The class adds no data members: each call carries its parent, keys and dates along.
 */
#pragma once
// The application's Fenster: opens the program's real windows. Windows not built yet keep the
// "not available" note of the base class.
#include "forms/basis/fenster.h"

namespace kavendro {

// One object lives in runKavendro and has to stay installed as long as a Program exists. Keep
// `override` on each method: a signature that drifts from the base class then fails to compile
// instead of silently leaving the base's note in place.
class AppFenster : public Fenster {
public:
    bool UserBea(QWidget* parent) override;
    void Autor(QWidget* parent) override;
    void Help(QWidget* parent, const QString& topic) override;

    // Absence recording
    QDate wDatum(QWidget* parent, const QDate& datum) override;
    void AtBea(QWidget* parent, int lfdnr, const QDate& datum, bool isNew) override;
    void AtDelZR(QWidget* parent, int lfdnr, const QDate& datum) override;
    bool SammelEintrag(QWidget* parent, const QDate& datum) override;

    // Employee calendars
    void KalMonat(QWidget* parent, int lfdnr, const QDate& datum) override;
    void KalJahr(QWidget* parent, int lfdnr, const QDate& datum) override;
    void KalSum(QWidget* parent, int lfdnr, const QDate& datum) override;

    // Master data
    int MitBea(QWidget* parent, int lfdnr, int mode) override;
    // This and the other int editors take the key to start on and return the key the window ended
    // on, or the same key when the database is not open.
    int AbtBea(QWidget* parent, int abtnr, int mode) override;
    int GrundBea(QWidget* parent, int grundnr, int mode) override;
    int GrpBea(QWidget* parent, int grpnr, int mode) override;
    QDate FeierBea(QWidget* parent, const QDate& datum, int mode) override;
    QDate FeierBeaZeile(QWidget* parent, qint64 id, const QDate& datum, int mode) override;
    // Returns -1 unless the dialog was accepted.
    int FeierErz(QWidget* parent) override;
    void AnsprBea(QWidget* parent, int lfdnr, int mode) override;
    // A default argument comes from the class through which the call is made, so this one serves
    // calls on AppFenster itself, such as the one in AnsprBea.
    QString AnsprBeaKey(QWidget* parent, int lfdnr, int year, const QString& reason, int mode, qint64 id = 0) override;
    void Mit2Grp(QWidget* parent, int lfdnr) override;
    void Grp2Mit(QWidget* parent, const QString& gruppe) override;
    QVariant AllgSuch(QWidget* parent, const QVariant& preset, const QString& question) override;

    // Planner
    QWidget* Planer(QWidget* mainWindow) override;
    bool MitFilt(QWidget* parent) override;
    int MitSuch(QWidget* parent) override;
    void Vorschau(QWidget* parent) override;
    void Tipps(QWidget* parent) override;

    // Output
    void ExcelKalender(QWidget* parent) override;
    void AbwExport(QWidget* parent, bool ics, int lfdnr) override;

    // Auxiliary windows
    void OnlineNews(QWidget* parent) override;
    void frmscreenshot(QWidget* parent) override;

    // Print dialog
    void Druck(QWidget* parent) override;

    // Maintenance (the launchers have closed the planner and the database)
    void DelData(QWidget* parent) override;
    void Reorgan(QWidget* parent) override;
};

} // namespace kavendro
