// The start directory of the program in its three places (build tree, a directory with KOV.ini,
// an installed program started elsewhere) and the lookup of shipped files.
#include "domain/startdir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;

namespace {

// Missing parent directories are made first, because opening a file does not create them. A file
// already there would be emptied. QVERIFY returns from this helper alone: after a failed open the
// test is marked as failed, but its caller goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

// Both tests build a small directory tree under a temporary directory for each row and hand its
// paths to the functions. The current directory and the user's data directory are thus arguments,
// and the real ones of the machine play no part.
class TestStartDir : public QObject {
    Q_OBJECT

private slots:
    void place_data()
    {
        QTest::addColumn<bool>("installed");      // bin/ beside share/kavendro
        QTest::addColumn<bool>("iniHere");        // the current directory holds KOV.ini
        QTest::addColumn<bool>("ownExists");      // the user's data directory exists already
        QTest::addColumn<QString>("start");       // "current" or "own"
        QTest::addColumn<bool>("made");
        QTest::newRow("build tree") << false << false << false << "current" << false;
        QTest::newRow("build tree with KOV.ini") << false << true << false << "current" << false;
        // The KOV.ini in the current directory decides before the user's own directory does, even
        // for an installed program. Without it, the next two rows go to the own directory and
        // differ in whether it had to be made.
        QTest::newRow("installed, directory with KOV.ini") << true << true << false << "current" << false;
        QTest::newRow("installed, first start elsewhere") << true << false << false << "own" << true;
        QTest::newRow("installed, later start elsewhere") << true << false << true << "own" << false;
    }
    void place()
    {
        QFETCH(bool, installed);
        QFETCH(bool, iniHere);
        QFETCH(bool, ownExists);
        QFETCH(QString, start);
        QFETCH(bool, made);
        QTemporaryDir tmp;
        const QString prefix = tmp.filePath("prefix"), current = tmp.filePath("work"), own = tmp.filePath("data/Kavendro");
        // The program file exists in every row; the directory share/kavendro beside bin is what
        // marks an installed program, so the build tree rows leave it out.
        touch(prefix + "/bin/kavendro");
        if (installed)
            touch(prefix + "/share/kavendro/bmps/kov.svg");
        QDir().mkpath(current);
        if (iniHere)
            touch(current + "/KOV.ini");
        if (ownExists)
            QDir().mkpath(own);

        const StartPlace p = findStartPlace(current, prefix + "/bin", own);
        QCOMPARE(p.startDir, start == "own" ? own : current);
        // The shared directory is reported whenever the program is installed, also when the start
        // directory is the current one. cleanPath gives the expected path without parts such as
        // "bin/..".
        QCOMPARE(p.sharedDir, installed ? QDir::cleanPath(prefix + "/share/kavendro") : QString());
        QCOMPARE(p.made, made);
        // On a first start elsewhere nothing has made the own directory beforehand, so this holds
        // there because findStartPlace() created it.
        QVERIFY(QFileInfo(p.startDir).isDir());
    }

    void shipped_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected");   // "own", "shared" or "own-missing"
        QTest::newRow("own copy wins") << "Berichte\\rep01.json" << "own";
        QTest::newRow("only shipped") << "Bilder/muster.png" << "shared";
        QTest::newRow("nowhere: named in the start directory") << "Bilder\\fehlt.png" << "own-missing";
    }
    void shipped()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        const QString own = tmp.filePath("own"), shared = tmp.filePath("share");
        // The report lies in both places, so the first row can tell which one is preferred. The
        // picture lies in the shared directory alone, and fehlt.png in neither.
        touch(own + "/Berichte/rep01.json");
        touch(shared + "/Berichte/rep01.json");
        touch(shared + "/Bilder/muster.png");
        // The relative path may come with backslashes, but the answer has slashes:
        // "Berichte\rep01.json" is expected as "Berichte/rep01.json" below the own directory.
        const QString rel = QString(relative).replace('\\', '/');
        const QString want = expected == "shared" ? shared + "/" + rel : own + "/" + rel;
        QCOMPARE(shippedFile(relative, own, shared), want);
        // Without shared files everything lies in the start directory.
        QCOMPARE(shippedFile(relative, own, QString()), own + "/" + rel);
    }
};

QTEST_GUILESS_MAIN(TestStartDir)
#include "test_startdir.moc"
