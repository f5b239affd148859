#include "domain/freedmemory.h"

#include <QFile>
#include <QList>
#include <QtTest>

using namespace kavendro;

namespace {

// The resident memory of this process in MB.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : -1;
}

} // namespace

class TestFreedMemory : public QObject {
    Q_OBJECT

private slots:
    // 64 MB in small blocks, of which every sixteenth stays in use: what is freed between them
    // the allocator keeps for reuse until it is handed back.
    void handsFreedBlocksBack()
    {
#if !defined(__GLIBC__)
        QSKIP("the allocator here keeps no freed blocks of its own");
#endif
        QList<QByteArray> blocks, kept;
        blocks.reserve(16384);
        for (int i = 0; i < 16384; ++i)
            blocks.append(QByteArray(4000, char('a' + i % 26)));
        for (int i = 0; i < blocks.size(); i += 16)
            kept.append(blocks[i]);
        blocks = {};
        const double held = residentMb();
        releaseFreedMemory();
        const double after = residentMb();
        QVERIFY2(held - after >= 32, qPrintable(QStringLiteral("%1 MB resident before, %2 MB after").arg(held).arg(after)));
        QCOMPARE(kept.size(), 1024);
    }
};

QTEST_GUILESS_MAIN(TestFreedMemory)
#include "test_freedmemory.moc"
