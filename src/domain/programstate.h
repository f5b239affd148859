#pragma once
// The one program state object: the program-wide values read at start, visible to every window.
// Names as the program's documents give them. Nothing else in the program is mutable and global.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

namespace kavendro::store { class Database; }

namespace kavendro {

struct ProgramState {
    QString startDir;          // the start directory (see startdir.h), with '/'
    QString sharedDir;         // the installed program's shared read-only files; empty otherwise
    QString inidatei_app;      // "KOV.ini"
    QString inidatei_user;     // full path of KOV2020User.INI

    QString m_daten_pfad;      // data directory, ending with a separator
    QString m_database;        // m_daten_pfad + "KOV.dbc"
    QString m_beri_pfad;       // report definitions
    QString m_firma;
    QString m_logo;
    QString m_passwort;        // stored form of the start password
    QString m_user_pfad;       // [DATEN] User_Pfad as read
    QString m_winsystemdir;    // user settings directory
    QString m_wintempdir;      // temporary directory, ending with a separator
    QString m_username;
    int m_userlfdnr = 0;
    QString m_abteilung;       // department filter; empty = all
    QString m_gruppe;          // group filter; empty = all
    QString m_deaktiv;         // "1" = departed employees are listed too
    int m_akttree = 1;         // 1 Alle, 2 Abteilung, 3 Gruppe
    int m_tagevorschau = 3;
    QString m_showvorschau;    // "1" = preview at start
    int m_aktansicht = 1;      // 1 day, 2 week, 3 month
    QString m_land;            // state whose holidays were generated last ("DE": nationwide)
    QString m_maxabwesendprozent;  // share of a department that may be absent at once; empty: any

    QStringList v_abteilung;   // "alle" + department names in name order
    QStringList v_gruppe;
    QStringList v_grund;

    // The open shared database (null while closed, e.g. during maintenance).
    std::unique_ptr<store::Database> db;

    QDate fixedToday;          // the day tests fix as "today" (clock.h); null = the system's date

    ProgramState();
    ~ProgramState();
};

// The program's one state object.
ProgramState& state();

} // namespace kavendro
