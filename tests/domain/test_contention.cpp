// Several workstations writing the same employees' days at once, on both engines: the real
// multi-day save and the real range deletion from separate processes, a workstation that holds
// the lock, one killed in the middle of a long save. Nothing may be lost or half written, and a
// write that could not wait is reported with the busy note, never as a program error.
#include "domain/atrules.h"
#include "store/error.h"
#include "store/kalender.h"
#include "store/staff.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <map>

using namespace kavendro;
using namespace kavendro::test;

namespace {

constexpr int Workers = 4;
constexpr int OpsPerWorker = 60;
const QDate Base(2031, 3, 1);

AbsenceSave saveOf(int lfdnr, const QDate& von, const QDate& bis, const QString& tag)
{
    AbsenceSave s;
    s.entry.LfdNr = lfdnr;
    s.entry.Grund = QStringLiteral("Urlaub");
    s.entry.Info = tag;
    s.entry.UserName = QStringLiteral("Dauertest");
    s.from = von;
    s.to = bis;
    s.days.weekdays.fill(true);
    s.days.countHolidays = true;
    return s;
}

// One workstation of the soak: saves and range deletions on its own employee and on the shared
// ones. Prints one line per operation: "save|del LfdNr from to tag" when it was written, "busy"
// when it met the busy note. Any other failure ends the worker with exit code 2.
int soakWorker()
{
    const int id = qEnvironmentVariableIntValue("KAVENDRO_SOAK_ID");
    const int own = qEnvironmentVariableIntValue("KAVENDRO_SOAK_OWN");
    QList<int> shared;
    for (const QString& n : qEnvironmentVariable("KAVENDRO_SOAK_SHARED").split(','))
        shared << n.toInt();
    QTextStream out(stdout);
    try {
        auto db = store::Database::open(qEnvironmentVariable("KAVENDRO_SOAK_WORKER"));
        QRandomGenerator dice(quint32(1000 + id));
        for (int i = 0; i < OpsPerWorker; ++i) {
            const int lfdnr = dice.bounded(10) < 3 ? own : shared[dice.bounded(int(shared.size()))];
            const QDate von = Base.addDays(dice.bounded(40));
            const QDate bis = von.addDays(dice.bounded(15));
            const bool save = dice.bounded(10) < 6;
            const QString tag = QString("w%1-%2").arg(id).arg(i);
            try {
                if (save)
                    saveAbsence(*db, saveOf(lfdnr, von, bis, tag));
                else
                    store::Kalender(*db).removeRange(lfdnr, von, bis);
                out << (save ? "save " : "del ") << lfdnr << ' ' << von.toString(Qt::ISODate) << ' '
                    << bis.toString(Qt::ISODate) << ' ' << tag << Qt::endl;
            } catch (const store::Error& e) {
                if (e.number() != store::ErrBusy || e.message() != store::busyNote())
                    throw;
                out << "busy" << Qt::endl;
            }
        }
    } catch (const std::exception& e) {
        out << "fail " << e.what() << Qt::endl;
        return 2;
    }
    return 0;
}

// A long save that is killed while it runs (the parent kills it after "start").
int longSaveWorker()
{
    auto db = store::Database::open(qEnvironmentVariable("KAVENDRO_LONG_SAVE"));
    QTextStream(stdout) << "start" << Qt::endl;
    const int lfdnr = qEnvironmentVariableIntValue("KAVENDRO_SOAK_OWN");
    for (;;)
        saveAbsence(*db, saveOf(lfdnr, QDate(2000, 1, 1), QDate(2099, 12, 31), "lang"));
}

struct Op {
    bool save;
    int lfdnr;
    QDate from, to;
    QString tag;
};

QProcess* startWorker(QObject* parent, const QProcessEnvironment& env)
{
    auto* p = new QProcess(parent);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), {});
    return p;
}

} // namespace

class TestContention : public QObject {
    Q_OBJECT

private slots:
    void soak_data() { TestDb::addKindColumn(); }
    void soak()
    {
        QFETCH(int, kind);
        TestDb tdb{DbKind(kind)};
        QList<int> shared;
        for (int i = 0; i < 3; ++i)
            shared << tdb.addEmployee(QString("Geteilt%1").arg(i));
        QList<int> own;
        for (int w = 0; w < Workers; ++w)
            own << tdb.addEmployee(QString("Eigen%1").arg(w));
        QStringList sharedText;
        for (int n : shared)
            sharedText << QString::number(n);

        QList<QProcess*> workers;
        for (int w = 0; w < Workers; ++w) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("KAVENDRO_SOAK_WORKER", tdb.catalogueFile());
            env.insert("KAVENDRO_SOAK_ID", QString::number(w));
            env.insert("KAVENDRO_SOAK_OWN", QString::number(own[w]));
            env.insert("KAVENDRO_SOAK_SHARED", sharedText.join(','));
            workers << startWorker(this, env);
        }
        for (QProcess* p : workers)
            QVERIFY(p->waitForFinished(-1));
        QHash<QString, Op> savedTags;    // every save that reported success
        int written = 0, busy = 0;
        for (int w = 0; w < Workers; ++w) {
            QProcess* p = workers[w];
            const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QVERIFY2(p->exitCode() == 0, qPrintable(lines.value(lines.size() - 1)));
            QCOMPARE(lines.size(), OpsPerWorker);
            // The worker's own employee: its days must be exactly what its successful writes left.
            std::map<QDate, QString> model;
            for (const QString& line : lines) {
                if (line == "busy") {
                    ++busy;
                    continue;
                }
                const QStringList f = line.split(' ');
                const Op op{f[0] == "save", f[1].toInt(), QDate::fromString(f[2], Qt::ISODate),
                            QDate::fromString(f[3], Qt::ISODate), f[4]};
                ++written;
                if (op.save)
                    savedTags.insert(op.tag, op);
                if (op.lfdnr != own[w])
                    continue;
                for (QDate d = op.from; d <= op.to; d = d.addDays(1)) {
                    if (op.save)
                        model[d] = op.tag;
                    else
                        model.erase(d);
                }
            }
            std::map<QDate, QString> stored;
            for (const auto& r : store::Kalender(tdb.db()).forEmployee(own[w]))
                stored[r.Datum] = r.Info;
            QCOMPARE(stored, model);
        }
        // The shared employees: one row per day, each from a save that reported success and
        // within its range (a save that failed left nothing).
        for (int n : shared) {
            QSet<QDate> days;
            for (const auto& r : store::Kalender(tdb.db()).forEmployee(n)) {
                QVERIFY2(!days.contains(r.Datum), "two rows for one day");
                days.insert(r.Datum);
                QVERIFY2(savedTags.contains(r.Info), qPrintable(r.Info));
                const Op& op = savedTags[r.Info];
                QVERIFY(op.lfdnr == n && r.Datum >= op.from && r.Datum <= op.to);
            }
        }
        if (tdb.kind() == DbKind::SQLite)
            QCOMPARE(tdb.db().scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        qInfo("%s: %d operations from %d processes, %d written, %d met the busy note",
              qPrintable(TestDb::kindName(tdb.kind())), Workers * OpsPerWorker, Workers, written, busy);
    }

    // A workstation holding the lock: the save waits a bounded time, then the busy note, nothing
    // written; once the lock is free the same save goes through.
    void heldLock_data() { TestDb::addKindColumn(); }
    void heldLock()
    {
        QFETCH(int, kind);
        TestDb tdb{DbKind(kind)};
        const int n = tdb.addEmployee("Meier");
        tdb.addDay(n, Base.addDays(2), "Krank");
        auto other = tdb.openAnother();
        if (tdb.kind() == DbKind::SQLite) {
            other->exec("BEGIN IMMEDIATE");
        } else {
            other->exec("BEGIN");
            other->exec("SELECT * FROM Kalender WHERE LfdNr = ? FOR UPDATE", {n});
        }
        try {
            saveAbsence(tdb.db(), saveOf(n, Base, Base.addDays(5), "neu"));
            QFAIL("the save did not wait for the lock");
        } catch (const store::Error& e) {
            QCOMPARE(e.number(), int(store::ErrBusy));
            QCOMPARE(e.message(), store::busyNote());
        }
        other->exec("ROLLBACK");
        auto rows = store::Kalender(tdb.db()).forEmployee(n);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].Grund, QStringLiteral("Krank"));
        QCOMPARE(saveAbsence(tdb.db(), saveOf(n, Base, Base.addDays(5), "neu")), 6);
    }

    // Another workstation's transaction locks employees twice over, the second time more of them
    // (a few more, or so many that it locks all): what the second call adds holds as well as what
    // the first took. The save waits, then gets the busy note; after that transaction it goes through.
    void lockedTwice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("many");
        for (const DbKind kind : TestDb::kinds()) {
            QTest::newRow(qPrintable(TestDb::kindName(kind) + " one more")) << int(kind) << false;
            QTest::newRow(qPrintable(TestDb::kindName(kind) + " all")) << int(kind) << true;
        }
    }
    void lockedTwice()
    {
        QFETCH(int, kind);
        QFETCH(bool, many);
        TestDb tdb{DbKind(kind)};
        const int first = tdb.addEmployee("Meier"), saved = tdb.addEmployee("Schulz");
        QList<int> more{first, many ? first + 1000 : saved};
        while (many && more.size() < 40)
            more << first + 1000 + int(more.size());
        auto other = tdb.openAnother();
        other->transaction([&] {
            other->lockEmployees({first});
            other->lockEmployees(more);
            try {
                saveAbsence(tdb.db(), saveOf(saved, Base, Base.addDays(5), "neu"));
                QFAIL("the save did not wait for the lock");
            } catch (const store::Error& e) {
                QCOMPARE(e.number(), int(store::ErrBusy));
                QCOMPARE(e.message(), store::busyNote());
            }
        });
        QVERIFY(store::Kalender(tdb.db()).forEmployee(saved).isEmpty());
        QCOMPARE(saveAbsence(tdb.db(), saveOf(saved, Base, Base.addDays(5), "neu")), 6);
    }

    // Two databases in separate schemas of one server: a workstation of the one holding its
    // employee's lock keeps no workstation of the other waiting, though the numbers are the same.
    void otherSchemaNotLocked()
    {
        if (!TestDb::kinds().contains(DbKind::PostgreSQL))
            QSKIP("kein PostgreSQL-Server angegeben (KAVENDRO_TEST_PG)");
        TestDb mine{DbKind::PostgreSQL}, theirs{DbKind::PostgreSQL};
        const int lfdnr = mine.addEmployee("Meier");
        QCOMPARE(theirs.addEmployee("Schulz"), lfdnr);
        QList<int> many;   // a bulk entry's: the lock over all employees at once
        for (int n = lfdnr; many.size() < 40; ++n)
            many << n;
        auto other = theirs.openAnother();
        for (const QList<int>& locked : {QList<int>{lfdnr}, many}) {
            const QDate from = Base.addDays(locked.size() == 1 ? 0 : 10);
            other->transaction([&] {
                other->lockEmployees(locked);
                QCOMPARE(saveAbsence(mine.db(), saveOf(lfdnr, from, from.addDays(2), "neu")), 3);
            });
        }
        QCOMPARE(store::Kalender(mine.db()).forEmployee(lfdnr).size(), 6);
    }

    // A window read the employee's days; another workstation then saves or deletes days. The
    // window's save overwrites nothing it has not seen: it writes nothing and names the days
    // changed; once those count as seen, the same save goes through.
    void changedMeanwhile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("other");      // what the other workstation does: "save 2" or "del 2" (day of Base)
        QTest::addColumn<bool>("moving");        // the save moves the entry of Base + 2 to Base + 4
        QTest::addColumn<QList<int>>("changed"); // days (of Base) reported; none: the save is written
        const struct {
            const char* name;
            const char* other;
            bool moving;
            QList<int> changed;
        } cases[] = {
            {"a day of the range saved", "save 1", false, {1}},
            {"a day of the range deleted", "del 2", false, {2}},
            {"a new day before the range", "save 0", false, {}},
            {"a day after the range", "save 9", false, {}},
            {"the moved entry changed", "save 2", true, {2}},
            {"the moved entry deleted", "del 2", true, {2}},
            {"nothing meanwhile", "", false, {}},
        };
        for (DbKind k : TestDb::kinds())
            for (const auto& c : cases)
                QTest::newRow(qPrintable(TestDb::kindName(k) + ": " + c.name))
                    << int(k) << QString(c.other) << c.moving << c.changed;
    }
    void changedMeanwhile()
    {
        QFETCH(int, kind);
        QFETCH(QString, other);
        QFETCH(bool, moving);
        QFETCH(QList<int>, changed);
        TestDb tdb{DbKind(kind)};
        const int n = tdb.addEmployee("Meier");
        tdb.addDay(n, Base.addDays(2), "Krank");
        SeenDays seen;
        seen.see(tdb.db(), n);

        auto ws = tdb.openAnother();
        const QDate day = other.isEmpty() ? QDate() : Base.addDays(other.section(' ', 1).toInt());
        if (other.startsWith("save"))
            saveAbsence(*ws, saveOf(n, day, day, "anderer"));
        else if (other.startsWith("del"))
            store::Kalender(*ws).remove(n, day);

        AbsenceSave s = saveOf(n, Base.addDays(1), Base.addDays(3), "eigener");
        if (moving) {
            s.from = s.to = Base.addDays(4);
            s.editing = true;
            s.oldLfdNr = n;
            s.oldDate = Base.addDays(2);
        }
        const auto before = store::Kalender(tdb.db()).forEmployee(n);
        QList<ChangedDay> found;
        const int written = saveAbsence(tdb.db(), s, &seen, &found);
        QList<int> foundDays;
        for (const ChangedDay& c : found) {
            QCOMPARE(c.lfdnr, n);
            foundDays << int(Base.daysTo(c.day));
            const auto now = store::Kalender(tdb.db()).get(n, c.day);
            QCOMPARE(bool(c.now), bool(now));
            if (now)
                QCOMPARE(c.now->Info, QStringLiteral("anderer"));
        }
        QCOMPARE(foundDays, changed);
        if (!changed.isEmpty()) {
            // Nothing written, nothing deleted.
            QCOMPARE(written, 0);
            const auto after = store::Kalender(tdb.db()).forEmployee(n);
            QCOMPARE(after.size(), before.size());
            for (qsizetype i = 0; i < after.size(); ++i)
                QCOMPARE(after[i].Info, before[i].Info);
            seen.accept(found);
            found.clear();
            QCOMPARE(saveAbsence(tdb.db(), s, &seen, &found), moving ? 1 : 3);
            QVERIFY(found.isEmpty());
        } else {
            QCOMPARE(written, moving ? 1 : 3);
        }
        for (const auto& r : store::Kalender(tdb.db()).forEmployee(n, s.from, s.to))
            QCOMPARE(r.Info, QStringLiteral("eigener"));
        if (moving)
            QVERIFY(!store::Kalender(tdb.db()).get(n, Base.addDays(2)));
    }

    // The server ends our connection (as a restart does): the next read connects again and
    // reads; a write is not repeated but answered with the busy note, and the next one works.
    void reconnect()
    {
        if (!TestDb::kinds().contains(DbKind::PostgreSQL))
            QSKIP("no PostgreSQL server named");
        TestDb tdb(DbKind::PostgreSQL);
        const int n = tdb.addEmployee("Meier");
        auto other = tdb.openAnother();
        QCOMPARE(other->otherWorkstations(), 1);
        const auto cut = [&] {
            const QVariant pid = tdb.db().scalar("SELECT pg_backend_pid()");
            other->exec("SELECT pg_terminate_backend(?)", {pid});
            other->exec("DELETE FROM Arbeitsplatz WHERE Kennung = ?", {tdb.db().workstationId()});
        };
        cut();
        QCOMPARE(store::Kalender(tdb.db()).forEmployee(n).size(), 0);
        QCOMPARE(other->otherWorkstations(), 1);   // registered again
        tdb.addDay(n, Base);
        cut();
        try {
            store::Kalender(tdb.db()).removeRange(n, Base, Base);
            QFAIL("a write on a lost connection was reported as done");
        } catch (const store::Error& e) {
            QCOMPARE(e.number(), int(store::ErrBusy));
            QCOMPARE(e.message(), store::busyNote());
        }
        QCOMPARE(store::Kalender(tdb.db()).forEmployee(n).size(), 1);
        QCOMPARE(saveAbsence(tdb.db(), saveOf(n, Base, Base.addDays(1), "neu")), 2);
    }

    // The server stays out of reach for a while after it ended our connection (here: it refuses
    // our logins): every read meanwhile is told the connection is lost, and the first read after
    // the server takes logins again connects and reads.
    void serverAwayAWhile()
    {
        if (!TestDb::kinds().contains(DbKind::PostgreSQL))
            QSKIP("no PostgreSQL server named");
        TestDb tdb(DbKind::PostgreSQL);
        const int n = tdb.addEmployee("Meier");
        tdb.addDay(n, Base);
        const QString role = QString("kt_rolle_%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        tdb.db().exec("CREATE ROLE " + role + " LOGIN SUPERUSER");
        const struct Gone {
            store::Database& db;
            QString role;
            ~Gone() { db.exec("DROP ROLE IF EXISTS " + role); }
        } gone{tdb.db(), role};
        QFile original(tdb.catalogueFile());
        QVERIFY(original.open(QIODevice::ReadOnly));
        QUrl address(QString::fromUtf8(original.readAll()).trimmed());
        address.setUserName(role);
        QTemporaryDir dir;
        QFile catalogue(dir.filePath("KOV.dbc"));
        QVERIFY(catalogue.open(QIODevice::WriteOnly));
        catalogue.write(address.toString().toUtf8() + "\n");
        catalogue.close();
        {
            auto db = store::Database::open(catalogue.fileName());
            QCOMPARE(store::Kalender(*db).forEmployee(n).size(), 1);
            tdb.db().exec("ALTER ROLE " + role + " NOLOGIN");
            tdb.db().exec("SELECT pg_terminate_backend(?)", {db->scalar("SELECT pg_backend_pid()")});
            for (int attempt = 1; attempt <= 2; ++attempt) {
                try {
                    store::Kalender(*db).forEmployee(n);
                    QFAIL("read on a lost connection");
                } catch (const store::Error& e) {
                    QCOMPARE(e.number(), int(store::ErrServer));
                    QVERIFY2(e.message().contains("unterbrochen"), qPrintable(e.message()));
                }
            }
            tdb.db().exec("ALTER ROLE " + role + " LOGIN");
            QCOMPARE(store::Kalender(*db).forEmployee(n).size(), 1);
            QVERIFY(db->staff()->find(n));
        }
    }

    // At start a file another workstation holds exclusively is "belegt", not unreadable.
    void busyAtStart()
    {
        TestDb tdb(DbKind::SQLite);
        auto other = tdb.openAnother();
        other->exec("BEGIN EXCLUSIVE");
        try {
            store::Database::open(tdb.catalogueFile());
            QFAIL("opened a file held exclusively");
        } catch (const store::Error& e) {
            QCOMPARE(e.number(), int(store::ErrBusy));
            QVERIFY2(e.message().contains("belegt"), qPrintable(e.message()));
        }
        other->exec("ROLLBACK");
        QVERIFY(store::Database::open(tdb.catalogueFile()));
    }

    // A workstation killed in the middle of a long save leaves all of it or none.
    void killedSave_data() { TestDb::addKindColumn(); }
    void killedSave()
    {
        QFETCH(int, kind);
        TestDb tdb{DbKind(kind)};
        const int n = tdb.addEmployee("Lang");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KAVENDRO_LONG_SAVE", tdb.catalogueFile());
        env.insert("KAVENDRO_SOAK_OWN", QString::number(n));
        QProcess* p = startWorker(this, env);
        QVERIFY(p->waitForReadyRead(-1));
        QCOMPARE(p->readLine().trimmed(), QByteArray("start"));
        p->kill();
        QVERIFY(p->waitForFinished(-1));
        const int rows = store::Kalender(tdb.db()).forEmployee(n).size();
        const int whole = int(QDate(2000, 1, 1).daysTo(QDate(2099, 12, 31))) + 1;
        QVERIFY2(rows == 0 || rows == whole, qPrintable(QString::number(rows)));
        if (tdb.kind() == DbKind::SQLite)
            QCOMPARE(tdb.db().scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        // The next save goes through.
        QCOMPARE(saveAbsence(tdb.db(), saveOf(n, Base, Base, "danach")), 1);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KAVENDRO_SOAK_WORKER"))
        return soakWorker();
    if (qEnvironmentVariableIsSet("KAVENDRO_LONG_SAVE"))
        return longSaveWorker();
    TestContention t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_contention.moc"
