#pragma once
// Settings files of the INI kind (KOV.ini, KOV2020User.INI), read and written like the Windows
// profile-string functions: case-insensitive names, first matching section and key win, a write
// replaces the line in place or adds the key to its section, a missing section goes at the end,
// values cut to 999 characters. CRLF and Windows-1252 files read the same and keep their form.
#include <QString>

namespace kavendro {

enum class IniAction { Read = 1, Write = 2 };

// Reads (returns the value, "" when file, section or key is missing) or writes (returns "1" on
// success, "" on failure). A file name without directory lies in the start directory.
QString HandleIni(const QString& section, const QString& key, const QString& file, IniAction action,
                  const QString& value = {});

// Shorthands.
QString iniRead(const QString& file, const QString& section, const QString& key);
bool iniWrite(const QString& file, const QString& section, const QString& key, const QString& value);
// The same write; empty on success, else why it failed, in German, naming the file.
QString iniWriteError(const QString& file, const QString& section, const QString& key, const QString& value);

// Numeric value of a settings text: leading number, text that is no number counts as 0.
int iniNumber(const QString& value);

// The user settings directory: User_Pfad when not blank, else the user's configuration directory
// for Kavendro; probed by creating Check.txt there, falling back to privateTempDir().
// Returned with a trailing '/'.
QString userSettingsDir(const QString& userPfad);
// The user's own directory below the temporary directory (kavendro-<user>, mode 0700); another
// user's directory of that name is never used. With a trailing '/'.
QString privateTempDir();
// The temporary directory, with a trailing '/'.
QString wintempdir();
// The system directory stand-in (the user's configuration directory for Kavendro), no trailing '/'.
QString winsysdir();

// A path as settings files and the database may write it, with '\\' or '/': with '/' only.
QString slashed(const QString& path);
// A path from settings or the database: accepts '\' and '/'; relative paths are taken relative
// to `base` (the start directory). Returns a path with '/'.
QString settingsPath(const QString& value, const QString& base);

} // namespace kavendro
