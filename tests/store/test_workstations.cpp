// Several workstations at once, each a process of its own: new numbers stay distinct, one row per
// employee and day, no row lost; maintenance is refused while another workstation is present.
// The test binary plays the other workstation when started with "--worker".
#include "support/testdb.h"

#include "store/abt.h"
#include "store/kalender.h"
#include "store/maintenance.h"
#include "store/mitarb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace kavendro;
using namespace kavendro::store;
using kavendro::test::DbKind;
using kavendro::test::TestDb;

namespace {

constexpr int PerWorker = 25;
const QDate firstDay(2024, 1, 1);

// The other workstation. "present": opens the database and stays until stdin closes.
// "add": on "los" from stdin adds PerWorker employees and departments, each employee with one
// day, and writes the same PerWorker days of employee 1; prints the numbers it was given.
int worker(const QString& mode, const QString& catalogue)
{
    QTextStream in(stdin);
    try {
        auto db = Database::open(catalogue);
        std::printf("bereit\n");
        std::fflush(stdout);
        if (mode == "present") {
            while (!in.readLine().isNull()) {
            }
            return 0;
        }
        in.readLine();
        // A write that met the busy note wrote nothing: it is given again, as the user would.
        const auto again = [](const auto& write) {
            for (;;) {
                try {
                    return write();
                } catch (const Error& e) {
                    if (e.number() != ErrBusy)
                        throw;
                }
            }
        };
        QStringList given;
        for (int i = 0; i < PerWorker; ++i) {
            MitarbRow m;
            m.Nachname = QString("Arbeiter %1").arg(QCoreApplication::applicationPid());
            const int n = again([&] { return Mitarb(*db).add(m); });
            AbtRow a;
            a.Abteilung = "Abteilung";
            const int abt = again([&] { return Abt(*db).add(a); });
            KalenderRow day;
            day.LfdNr = n;
            day.Datum = firstDay;
            day.Grund = "Urlaub";
            again([&] { Kalender(*db).upsert(day); });
            day.LfdNr = 1;
            day.Datum = firstDay.addDays(i);
            day.Info = QString::number(QCoreApplication::applicationPid());
            again([&] { Kalender(*db).upsert(day); });
            given << QString("%1:%2").arg(n).arg(abt);
        }
        std::printf("%s\n", given.join(' ').toUtf8().constData());
        return 0;
    } catch (const Error& e) {
        std::printf("Fehler: %s\n", e.what());
        return 1;
    }
}

std::unique_ptr<QProcess> startWorker(const QString& mode, const QString& catalogue)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QCoreApplication::applicationFilePath(), {"--worker", mode, catalogue});
    if (!p->waitForStarted() || !p->waitForReadyRead(30000))
        return nullptr;
    const QByteArray line = p->readLine().trimmed();
    if (line != "bereit")
        return nullptr;
    return p;
}

} // namespace

class TestWorkstations : public QObject {
    Q_OBJECT
private slots:
    void exclusiveRefused_data() { TestDb::addKindColumn(); }
    void exclusiveRefused();
    void concurrentWrites_data() { TestDb::addKindColumn(); }
    void concurrentWrites();
};

void TestWorkstations::exclusiveRefused()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    t.addEmployee("Albers");
    auto other = startWorker("present", t.catalogueFile());
    QVERIFY(other);
    QCOMPARE(t.db().otherWorkstations(), 1);
    try {
        store::wipe(t.db(), {WipeTable::Mitarb});
        QFAIL("nicht abgewiesen");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(ErrExclusive));
        QVERIFY2(e.message().contains(t.db().location()), qPrintable(e.message()));
        QVERIFY2(e.message().contains("an einem weiteren Arbeitsplatz benutzt"), qPrintable(e.message()));
    }
    QCOMPARE(Mitarb(t.db()).get(1)->Nachname, QString("Albers"));

    other->closeWriteChannel();          // the other workstation ends the program
    QVERIFY(other->waitForFinished(30000));
    QCOMPARE(other->exitCode(), 0);
    QCOMPARE(t.db().otherWorkstations(), 0);
    store::wipe(t.db(), {WipeTable::Mitarb});
    QCOMPARE(Mitarb(t.db()).get(1)->Nachname, QString("Muster"));
}

void TestWorkstations::concurrentWrites()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    QCOMPARE(t.addEmployee("Eins"), 1);
    auto a = startWorker("add", t.catalogueFile());
    auto b = startWorker("add", t.catalogueFile());
    QVERIFY(a && b);
    a->write("los\n");
    b->write("los\n");
    a->waitForBytesWritten();
    b->waitForBytesWritten();
    QSet<int> employees, departments;
    for (QProcess* p : {a.get(), b.get()}) {
        QVERIFY(p->waitForFinished(120000));
        const QString out = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
        QVERIFY2(p->exitCode() == 0, qPrintable(out + p->readAllStandardError()));
        for (const QString& pair : out.split(' ')) {
            employees << pair.section(':', 0, 0).toInt();
            departments << pair.section(':', 1, 1).toInt();
        }
    }
    // Distinct numbers, no gaps: 2..2*PerWorker+1 and 1..2*PerWorker.
    QCOMPARE(employees.size(), 2 * PerWorker);
    QCOMPARE(departments.size(), 2 * PerWorker);
    QCOMPARE(*std::max_element(employees.begin(), employees.end()), 2 * PerWorker + 1);
    QCOMPARE(*std::max_element(departments.begin(), departments.end()), 2 * PerWorker);
    QCOMPARE(Mitarb(t.db()).count(), 2 * PerWorker + 1);
    // Every employee's own day is there; employee 1 has one row per day although both wrote it.
    for (int n : employees)
        QVERIFY(Kalender(t.db()).get(n, firstDay));
    QCOMPARE(Kalender(t.db()).forEmployee(1).size(), PerWorker);
    QCOMPARE(Kalender(t.db()).count(), 3 * PerWorker);
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Kalender").toInt(), 3 * PerWorker);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--worker") == 0)
        return worker(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestWorkstations test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_workstations.moc"
