#include "domain/filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace kavendro {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString cannotWrite(const QString& path, const QString& why)
{
    return QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(shown(path), why);
}

bool syncToDisk(QFile& f)
{
    if (!f.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(f.handle()) == 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
}

// Writes all of `bytes` at the file's current position, in pieces of a few megabytes, telling
// `progress` after each; errno tells why it failed.
bool writeAll(QFile& f, const QByteArray& bytes, const WriteProgress& progress = {})
{
    constexpr qint64 Piece = qint64(4) << 20;
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = f.write(bytes.constData() + done, std::min(Piece, bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
        if (progress)
            progress(done, bytes.size());
    }
    return true;
}

int lastError(int fallback = EIO) { return errno != 0 ? errno : fallback; }

QString uniquePartName(const QString& target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".")
           + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".teil");
}

// Puts `part` in the place of `target` in one step (an existing target is replaced).
int replaceTarget(const QString& part, const QString& target)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(part).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), ec);
    return ec.value();
}

// The directory lets only the existing file be written: the file first grows to its new size
// (a full disk fails here and the file is cut back to its old content), then the new content
// overwrites the room it already holds.
QString writeInPlace(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return cannotWrite(path, fileErrorText(lastError(EACCES)));
    const qint64 oldSize = f.size();
    if (bytes.size() > oldSize) {
        if (!f.seek(oldSize) || !writeAll(f, bytes.mid(oldSize)) || !syncToDisk(f)) {
            const int err = lastError();
            f.resize(oldSize);
            return cannotWrite(path, fileErrorText(err));
        }
    }
    if (!f.seek(0) || !writeAll(f, bytes.left(std::min<qint64>(bytes.size(), oldSize)))
        || !f.resize(bytes.size()) || !syncToDisk(f))
        return cannotWrite(path, fileErrorText(lastError()));
    f.close();
    return f.error() == QFileDevice::NoError ? QString() : cannotWrite(path, f.errorString());
}

} // namespace

QString fileErrorText(int systemError)
{
    switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("auf dem Datenträger ist kein Platz mehr frei. Die bisherige Datei "
                              "bleibt unverändert.");
    case EACCES:
    case EPERM:
        return QStringLiteral("es fehlt die Berechtigung zum Schreiben.");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("das Verzeichnis existiert nicht.");
    default:
        return QStringLiteral("Systemfehler %1 (%2).").arg(systemError).arg(QString::fromLocal8Bit(std::strerror(systemError)));
    }
}

QString writeWholeFile(const QString& path, const QByteArray& bytes, const WriteProgress& progress)
{
    const QString part = uniquePartName(path);
    QFile f(part);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const int err = lastError(EACCES);
        const QFileInfo target(path);
        if ((err == EACCES || err == EPERM) && target.isFile() && target.isWritable())
            return writeInPlace(path, bytes);
        return cannotWrite(path, fileErrorText(err));
    }
    // The part file goes again unless it took the target's place: after a failure, and when
    // the progress stops the write.
    struct Discard {
        QFile& file;
        bool kept = false;
        ~Discard()
        {
            if (!kept) {
                file.close();
                file.remove();
            }
        }
    } discard{f};
    if (!writeAll(f, bytes, progress) || !syncToDisk(f))
        return cannotWrite(path, fileErrorText(lastError()));
    f.close();
    if (f.error() != QFileDevice::NoError)
        return cannotWrite(path, f.errorString());
    // The new file keeps the old one's permissions.
    if (QFileInfo::exists(path))
        QFile::setPermissions(part, QFile::permissions(path));
    if (const int err = replaceTarget(part, path))
        return cannotWrite(path, fileErrorText(err));
    discard.kept = true;
    return {};
}

PartFile::PartFile(const QString& target) : target_(target), part_(uniquePartName(target)) {}

PartFile::~PartFile()
{
    if (!done_)
        QFile::remove(part_);
}

QString PartFile::commit(bool (*complete)(const QByteArray& tail))
{
    QFile f(part_);
    errno = 0;
    if (!f.open(QIODevice::ReadWrite))
        return cannotWrite(target_, fileErrorText(lastError(ENOENT)));
    if (complete) {
        const qint64 size = f.size();
        f.seek(std::max<qint64>(0, size - 1024));
        if (!complete(f.read(1024)))
            return cannotWrite(target_, QStringLiteral("die Datei wurde nicht vollständig geschrieben (ist "
                                                       "der Datenträger voll?). Die bisherige Datei bleibt "
                                                       "unverändert."));
    }
    if (!syncToDisk(f))
        return cannotWrite(target_, fileErrorText(lastError()));
    f.close();
    if (QFileInfo::exists(target_))
        QFile::setPermissions(part_, QFile::permissions(target_));
    if (const int err = replaceTarget(part_, target_))
        return cannotWrite(target_, fileErrorText(err));
    done_ = true;
    return {};
}

bool zipComplete(const QByteArray& tail)
{
    // The end record: signature PK\5\6, 22 bytes plus a comment of the length stored in it.
    for (qsizetype at = tail.size() - 22; at >= 0; --at) {
        if (tail.at(at) != 'P' || tail.mid(at, 4) != QByteArray("PK\x05\x06"))
            continue;
        const int comment = uchar(tail[at + 20]) | (uchar(tail[at + 21]) << 8);
        if (at + 22 + comment == tail.size())
            return true;
    }
    return false;
}

} // namespace kavendro
