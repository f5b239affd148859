#pragma once
// Where the program starts. From a directory holding KOV.ini, or when the program is not an
// installed one (the build tree, a program directory with everything beside the binary), the
// start directory is the current directory. An installed program (its binary in bin/, the
// shared read-only files in bin/../share/kavendro) started anywhere else uses the user's data
// directory for Kavendro ($XDG_DATA_HOME/Kavendro), made on the first start.
// Files shipped with the program (pictures, help pages, report definitions, news page, tips)
// are looked up in the start directory first, then in the shared files.
#include <QString>

namespace kavendro {

struct StartPlace {
    QString startDir;     // absolute, with '/'
    QString sharedDir;    // the shared read-only files; empty when everything lies in startDir
    bool made = false;    // startDir did not exist before: the first start of this user
};

// current: the current directory; binaryDir: the directory of the program's binary;
// userDataDir: the user's data directory for Kavendro. Makes userDataDir when it is chosen and
// missing; an unusable one leaves the current directory as the start directory.
StartPlace findStartPlace(const QString& current, const QString& binaryDir, const QString& userDataDir);

// The user's data directory for Kavendro: $XDG_DATA_HOME/Kavendro (~/.local/share/Kavendro).
QString userDataDir();

// A shipped file or directory given relative to the start directory ('\' or '/'): the start
// directory's own when it exists there, else the shared one when that exists, else the path in
// the start directory (so that messages name where it was looked for). Absolute paths stay.
QString shippedFile(const QString& relative, const QString& startDir, const QString& sharedDir);
// The same for the program's start place (state()).
QString shippedFile(const QString& relative);

} // namespace kavendro
