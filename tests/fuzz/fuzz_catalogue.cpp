// The KOV.dbc opener on any file content: a database or a German error, no crash. Addresses of
// a server are left out: the fuzzer must not reach out to hosts it makes up.
#include "store/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

using namespace kavendro::store;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);   // the SQL drivers are plugins
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dir = QDir::tempPath() + QStringLiteral("/kavendro-fuzz-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.toLower().contains("postgres"))
        return 0;
    const QString file = dir + QStringLiteral("/KOV.dbc");
    QFile::remove(file + QStringLiteral("-journal"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(bytes);
    f.close();
    try {
        auto db = Database::open(file, Presence::Quiet);
        db->staff();
    } catch (const Error& e) {
        if (e.message().isEmpty())
            std::abort();
    }
    return 0;
}
