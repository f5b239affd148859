// Opening bad catalogue files: a clear error naming the file or server, and the file untouched.
// A read-only data directory: reading works, a write is refused naming the directory.
#include "support/testdb.h"

#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/queries.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace kavendro;
using namespace kavendro::store;
using kavendro::test::DbKind;
using kavendro::test::TestDb;

namespace {

QByteArray fingerprint(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& file, const QByteArray& data)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A database with some rows, cut off after its first third: a copy that stopped half-way.
QByteArray truncatedDatabase()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("KOV.dbc");
    {
        auto db = Database::createSqlite(file);
        for (int i = 0; i < 200; ++i) {
            MitarbRow r;
            r.Nachname = QString("Albers %1").arg(i);
            Mitarb(*db).add(r);
        }
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray whole = f.readAll();
    return whole.left(whole.size() / 3);
}

// In a read-only data directory: reads work, a write is refused. Returns "" when all is as it
// should be, else what went wrong.
QString readOnlyCheck(const QString& catalogue)
{
    try {
        auto db = Database::open(catalogue);
        if (Mitarb(*db).count() != 1)
            return "Lesen ergab falsche Zeilenzahl";
        const auto days = absencesBetween(*db, QDate(2024, 3, 11), QDate(2024, 3, 11));
        if (days.size() != 1 || days[0].employee->Nachname != "Albers")
            return "Abwesenheit falsch gelesen";
        MitarbRow r;
        r.Nachname = "Neu";
        try {
            Mitarb(*db).add(r);
            return "Schreiben wurde nicht abgewiesen";
        } catch (const Error& e) {
            if (e.number() != ErrReadOnly)
                return "falscher Fehler: " + e.message();
            if (!e.message().contains(QDir::toNativeSeparators(QFileInfo(catalogue).absolutePath())))
                return "Verzeichnis nicht genannt: " + e.message();
        }
    } catch (const Error& e) {
        return "Öffnen misslang: " + e.message();
    }
    return {};
}

} // namespace

class TestOpening : public QObject {
    Q_OBJECT
private slots:
    void badCatalogue_data();
    void badCatalogue();
    void newerSchema_data() { TestDb::addKindColumn(); }
    void newerSchema();
    void readOnlyDirectory_data();
    void readOnlyDirectory();
    void quietOpenWritesNothing();
};

void TestOpening::badCatalogue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("named");     // what the message must name besides the file
    QTest::newRow("leer") << QByteArray() << int(ErrOpen) << QString("leer");
    QTest::newRow("nur Leerzeilen") << QByteArray("\r\n  \n") << int(ErrOpen) << QString("leer");
    QTest::newRow("Text") << QByteArray("Das ist keine Datenbank\n") << int(ErrOpen) << QString();
    QTest::newRow("Binärdaten") << QByteArray("\x00\x01\x02\xff\xfe", 5) << int(ErrOpen) << QString();
    // The reason in German words, the engine's English one only as the driver's statement.
    QTest::newRow("beschädigtes SQLite") << QByteArray("SQLite format 3\0", 16) + QByteArray(2000, '\x5a')
                                         << int(ErrOpen) << QString("keine SQLite-Datenbank");
    QTest::newRow("abgeschnittene Datenbank") << truncatedDatabase() << int(ErrOpen) << QString("beschädigt");
    // Port 1 on the loopback: nothing listens there.
    QTest::newRow("Server nicht erreichbar") << QByteArray("postgresql://kavendro@127.0.0.1:1/kavendro\n")
                                             << int(ErrServer) << QString("127.0.0.1:1");
    QTest::newRow("Kennwort in der Adresse") << QByteArray("postgresql://kav:geheim@127.0.0.1:1/kavendro\n")
                                             << int(ErrOpen) << QString("Kennwort");
    QTest::newRow("Adresse ohne Server") << QByteArray("postgresql:///kavendro\n") << int(ErrOpen) << QString();
    // An address that cannot be parsed is shown as written, without its password.
    QTest::newRow("Adresse unvollständig") << QByteArray("postgresql://kav:geheim@[::1/kavendro\n") << int(ErrOpen)
                                           << QString("postgresql://kav@[::1/kavendro");
}

void TestOpening::badCatalogue()
{
    QFETCH(QByteArray, content);
    QFETCH(int, number);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString file = dir.filePath("KOV.dbc");
    writeFile(file, content);
    const QByteArray before = fingerprint(file);
    try {
        Database::open(file);
        QFAIL("kein Fehler");
    } catch (const Error& e) {
        QCOMPARE(e.number(), number);
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(file)), qPrintable(e.message()));
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        QVERIFY2(!e.message().contains("geheim"), qPrintable(e.message()));
        // One line, so that the error message keeps its five lines; German first.
        QVERIFY2(!e.message().contains('\n'), qPrintable(e.message()));
        QVERIFY2(e.message().startsWith("Die ") || e.message().startsWith("Der ") || e.message().startsWith("Das "),
                 qPrintable(e.message()));
    }
    QCOMPARE(fingerprint(file), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"KOV.dbc"});
}

void TestOpening::newerSchema()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    t.addEmployee("Albers");
    t.db().write("UPDATE Schemaversion SET Version = ?", {Database::SchemaVersion + 1});
    const QByteArray before = fingerprint(t.catalogueFile());
    try {
        t.openAnother();
        QFAIL("kein Fehler");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(ErrSchemaNewer));
        QVERIFY2(e.message().contains(t.db().location()), qPrintable(e.message()));
    }
    QCOMPARE(fingerprint(t.catalogueFile()), before);
    QCOMPARE(t.db().otherWorkstations(), 0);     // the refused one never registered
    t.db().write("UPDATE Schemaversion SET Version = ?", {Database::SchemaVersion});
}

void TestOpening::readOnlyDirectory_data()
{
    QTest::addColumn<bool>("older");
    QTest::newRow("current") << false;
    // An older schema is not brought up to date there, and still read.
    QTest::newRow("first version") << true;
}

void TestOpening::readOnlyDirectory()
{
    QFETCH(bool, older);
    QTemporaryDir root;
    const QString data = root.filePath("Daten");
    QVERIFY(QDir().mkpath(data));
    const QString file = data + "/KOV.dbc";
    {
        auto db = Database::createSqlite(file);
        MitarbRow r;
        r.Nachname = "Albers";
        KalenderRow k;
        k.LfdNr = Mitarb(*db).add(r);
        k.Datum = QDate(2024, 3, 11);
        Kalender(*db).upsert(k);
        if (older)
            TestDb::toFirstSchemaVersion(*db);
    }
    const QByteArray before = fingerprint(file);
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                    | QFileDevice::ExeOther);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QString problem;
    if (geteuid() == 0) {
        // The superuser writes everywhere: check as an ordinary user in a child process.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--readonly-worker", file});
        QVERIFY(child.waitForFinished(60000));
        problem = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QVERIFY2(child.exitCode() == 0, qPrintable(problem + child.readAllStandardError()));
    } else {
        problem = readOnlyCheck(file);
    }
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(fingerprint(file), before);
    QCOMPARE(QDir(data).entryList(QDir::Files), QStringList{"KOV.dbc"});
}

void TestOpening::quietOpenWritesNothing()
{
    TestDb t;
    t.addEmployee("Albers");
    const QString file = t.catalogueFile();
    {
        // Registered: another workstation is seen, and the file changes.
        const QByteArray before = fingerprint(file);
        auto other = Database::open(file);
        QCOMPARE(t.db().otherWorkstations(), 1);
        QVERIFY(fingerprint(file) != before);
    }
    const QByteArray before = fingerprint(file);
    auto quiet = Database::open(file, Presence::Quiet);
    QCOMPARE(Mitarb(*quiet).get(1)->Nachname, QString("Albers"));
    QCOMPARE(t.db().otherWorkstations(), 0);
    quiet.reset();
    QCOMPARE(fingerprint(file), before);
}

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--readonly-worker") == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 3;
        QCoreApplication app(argc, argv);
        const QString problem = readOnlyCheck(QString::fromLocal8Bit(argv[2]));
        std::printf("%s\n", problem.toUtf8().constData());
        return problem.isEmpty() ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    TestOpening test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_opening.moc"
