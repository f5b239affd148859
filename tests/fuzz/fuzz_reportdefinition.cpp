// The report definition reader on any file content: a definition or a German error, no crash.
#include "output/reportdefinition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

using namespace kavendro::output;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString file = QDir::tempPath() + QStringLiteral("/kavendro-fuzz-%1.json").arg(QCoreApplication::applicationPid());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    QString error;
    const auto def = ReportDefinition::load(file, &error);
    if (!def && error.isEmpty())
        std::abort();
    return 0;
}
