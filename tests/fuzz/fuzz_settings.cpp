// The settings-file reader and writer on any bytes: read keys, write one, read it back.
#include "domain/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

using namespace kavendro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The process id in the name keeps fuzzers running side by side off each other's file. Within
    // one process each input truncates and reuses the same file.
    static const QString file = QDir::tempPath() + QStringLiteral("/kavendro-fuzz-%1.ini").arg(QCoreApplication::applicationPid());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    // Whatever the random bytes yield here, an empty text included, is the reference for the check
    // after the write, so it has to be read before iniWrite touches the file. A write that reports
    // failure skips both checks.
    const QString before = iniRead(file, QStringLiteral("DATEN"), QStringLiteral("Passwort"));
    iniRead(file, QStringLiteral("_Screen"), QStringLiteral("Left"));
    iniNumber(iniRead(file, QStringLiteral("TREE"), QStringLiteral("AktTree")));
    if (iniWrite(file, QStringLiteral("FILTER"), QStringLiteral("Abteilung"), QStringLiteral("Vertrieb äöü"))) {
        // The write changes its own key only.
        if (iniRead(file, QStringLiteral("FILTER"), QStringLiteral("Abteilung")) != QStringLiteral("Vertrieb äöü"))
            std::abort();
        if (iniRead(file, QStringLiteral("DATEN"), QStringLiteral("Passwort")) != before)
            std::abort();
    }
    return 0;
}
