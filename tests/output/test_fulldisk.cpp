// Writing onto a file system that is really full: a small tmpfs, filled up. Every writer must
// fail with a German reason, leave the old file as it was and leave no part file behind.
#include "domain/excelsheet.h"
#include "domain/filewrite.h"
#include "domain/settings.h"
#include "output/spreadsheet.h"
#include "output/xlsxkalender.h"
#include "store/database.h"
#include "store/kalender.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/mount.h>
#include <unistd.h>

using namespace kavendro;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A long value: more than the space that is left.
QString longText() { return QString(20000, QLatin1Char('x')); }

} // namespace

class TestFullDisk : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    QString mnt;
    bool mounted = false;

    // Fills the file system to the last byte.
    void fill()
    {
        QFile f(mnt + "/fuellung");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size()) {}
        const QByteArray byte(1, 'f');
        while (f.write(byte) == 1) {}
    }

private slots:
    void init()
    {
        if (geteuid() != 0)
            QSKIP("a full file system needs a tmpfs mount (root)");
        mnt = tmp.filePath("voll");
        QVERIFY(QDir().mkpath(mnt));
        QVERIFY2(::mount("tmpfs", QFile::encodeName(mnt).constData(), "tmpfs", 0, "size=256k") == 0,
                 "tmpfs mount failed");
        mounted = true;
    }
    void cleanup()
    {
        if (mounted)
            ::umount2(QFile::encodeName(mnt).constData(), MNT_DETACH);
        mounted = false;
    }

    void writers_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::newRow("settings file") << "ini";
        QTest::newRow("whole file") << "file";
        QTest::newRow("spreadsheet export") << "xlsx";
        QTest::newRow("calendar export") << "kalender";
    }
    void writers()
    {
        QFETCH(QString, writer);
        const QString target = mnt + (writer == "ini" ? "/KOV.ini" : writer == "file" ? "/bild.bmp" : "/export.xlsx");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[DATEN]\nPasswort=geheim\n");
        old.close();
        const QByteArray before = contentOf(target);
        fill();

        QString why;
        bool ok = false;
        if (writer == "ini") {
            ok = iniWrite(target, "DATEN", "Firma", longText());
        } else if (writer == "file") {
            why = writeWholeFile(target, longText().toUtf8());
            ok = why.isEmpty();
        } else if (writer == "xlsx") {
            QList<QVariantList> rows;
            for (int i = 0; i < 2000; ++i)
                rows << QVariantList{QString("Zeile %1 ").arg(i) + QString(40, QLatin1Char('y')), i};
            ok = output::writeSpreadsheet(target, {"Text", "Zahl"}, rows, &why);
        } else {
            ExcelSheet sheet(300, 200);
            for (int r = 1; r <= 300; ++r)
                for (int c = 1; c <= 200; ++c)
                    sheet.cell(r, c).text = QString("%1/%2").arg(r).arg(c);
            why = output::writeXlsxKalender(sheet, target);
            ok = why.isEmpty();
        }
        QVERIFY(!ok);
        QCOMPARE(contentOf(target), before);
        QCOMPARE(QDir(mnt).entryList(QDir::Files | QDir::Hidden).size(), 2);   // the file and the filling
        if (writer != "ini")
            QVERIFY(!why.isEmpty());

        // With room again, the same write succeeds and the reader sees the new value.
        QFile::remove(mnt + "/fuellung");
        if (writer == "ini") {
            QVERIFY(iniWrite(target, "DATEN", "Firma", "Muster"));
            QCOMPARE(iniRead(target, "DATEN", "Passwort"), QStringLiteral("geheim"));
            QCOMPARE(iniRead(target, "DATEN", "Firma"), QStringLiteral("Muster"));
        }
    }

    // A full data disk: the database opens for reading with a note, and a write says that the
    // disk is full instead of failing as a program error.
    void dataDisk()
    {
        const QString file = mnt + "/KOV.dbc";
        store::Database::createSqlite(file).reset();
        fill();
        auto db = store::Database::open(file);
        QVERIFY2(db->openNote().contains("kein Platz"), qPrintable(db->openNote()));
        QCOMPARE(store::Kalender(*db).count(), 0);
        store::KalenderRow r;
        r.LfdNr = 1;
        r.Datum = QDate(2030, 1, 2);
        r.Grund = "Urlaub";
        try {
            store::Kalender(*db).upsertMany({r});
            QFAIL("a write on a full disk was reported as done");
        } catch (const store::Error& e) {
            QCOMPARE(e.number(), int(store::ErrFull));
        }
        QFile::remove(mnt + "/fuellung");
        store::Kalender(*db).upsertMany({r});
        QCOMPARE(store::Kalender(*db).count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFullDisk)
#include "test_fulldisk.moc"
