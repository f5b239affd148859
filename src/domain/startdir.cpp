/*
 * Settles the start and shared directories and finds shipped files in them. The shorter
 * shippedFile takes both from state(), so a start place must be stored there before shared files
 * can be found through it.
 */
#include "domain/startdir.h"
#include "domain/programstate.h"
#include "domain/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kavendro {

StartPlace findStartPlace(const QString& current, const QString& binaryDir, const QString& userDataDir)
{
    StartPlace p;
    p.startDir = QDir::cleanPath(current);
    const QString shared = QDir::cleanPath(binaryDir + QStringLiteral("/../share/kavendro"));
    if (binaryDir.isEmpty() || !QFileInfo(shared).isDir())
        return p;   // not installed: everything lies beside the program, as in the build tree
    p.sharedDir = shared;
    // sharedDir is already set here, so a current directory with its own KOV.ini still falls back
    // to the shared files.
    if (QFileInfo::exists(QDir(current).filePath(QStringLiteral("KOV.ini"))) || userDataDir.isEmpty())
        return p;
    const QString own = QDir::cleanPath(userDataDir);
    // Asked before mkpath, since afterwards the directory exists either way and `made` could not
    // tell a first start.
    const bool existed = QFileInfo(own).isDir();
    if (!existed && !QDir().mkpath(own))
        return p;
    p.startDir = own;
    p.made = !existed;
    return p;
}

QString userDataDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/Kavendro");
}

QString shippedFile(const QString& relative, const QString& startDir, const QString& sharedDir)
{
    const QString rel = QDir::cleanPath(slashed(relative).trimmed());
    if (QDir::isAbsolutePath(rel))
        return rel;
    // Without a shared directory this path is returned unchecked; the caller finds out on opening
    // whether the file exists.
    const QString own = QDir::cleanPath(QDir(startDir).filePath(rel));
    if (sharedDir.isEmpty() || QFileInfo::exists(own))
        return own;
    const QString shared = QDir::cleanPath(QDir(sharedDir).filePath(rel));
    return QFileInfo::exists(shared) ? shared : own;
}

QString shippedFile(const QString& relative)
{
    const ProgramState& s = state();
    return shippedFile(relative, s.startDir.isEmpty() ? QDir::currentPath() : s.startDir, s.sharedDir);
}

} // namespace kavendro
