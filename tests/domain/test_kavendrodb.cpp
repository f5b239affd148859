// The administration tool, run as a process: arguments, demo data, check, reorganise, wipe. The
// tool takes "today" from its own clock, which is the system's date, as today() is here.
#include "domain/clock.h"
#include "domain/holidays.h"
#include "store/database.h"
#include "store/abt.h"
#include "store/feiertag.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "store/anspruch.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;

namespace {

// The code stays -1 unless tool() fills it in, so a run without a normal end can never match the
// exit codes 0, 1 and 2 that the tests compare with.
struct Run {
    int code = -1;
    QString out, err;
};

// Runs the tool to its end and hands back exit code and both output streams. The arguments go over
// as a list without a shell, so a path with blanks needs no quoting.
Run tool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KAVENDRO_DB_TOOL), args);
    Run r;
    // start() itself returns nothing; a program that could not be started shows up here, as does
    // one still running after 300000 ms (five minutes). Both give the untouched Run, and the
    // QProcess destructor ends a process that is still running.
    if (!p.waitForFinished(300000))
        return r;
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// A file that is missing or cannot be read gives the same empty array as an empty file.
// badDatabase() builds on this: its row without a file compares with empty content.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// All test functions work below one temporary directory, which goes away with the test object.
// Each database has a directory name of its own there; a new test must pick an unused one, because
// demo, init and copy refuse a place that already holds data.
class TestKavendroDb : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // Only puts the path together and creates nothing, so a test can tell whether the tool made
    // the directory.
    QString dir(const QString& name) const { return tmp.filePath(name); }
    // The tool is given the database directory, while Database::open takes the file inside it;
    // hence the two helpers.
    QString dbc(const QString& name) const { return tmp.filePath(name + "/KOV.dbc"); }

private slots:
    // Rows of command lines that must be refused as wrong usage. "<dir>" stands for a directory
    // below tmp, which is not known in this form until badArguments() puts it in.
    void badArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown command") << QStringList{"frobnicate"};
        QTest::newRow("init without directory") << QStringList{"init"};
        QTest::newRow("init, two directories") << QStringList{"init", "<dir>", "x"};
        QTest::newRow("demo without directory") << QStringList{"demo"};
        // The option stands where the directory is expected, so it must not be taken for a
        // directory name.
        QTest::newRow("demo, option first") << QStringList{"demo", "--employees", "5"};
        QTest::newRow("employees no number") << QStringList{"demo", "<dir>", "--employees", "abc"};
        QTest::newRow("employees missing value") << QStringList{"demo", "<dir>", "--employees"};
        QTest::newRow("years zero") << QStringList{"demo", "<dir>", "--years", "0"};
        QTest::newRow("seed negative") << QStringList{"demo", "<dir>", "--seed", "-1"};
        QTest::newRow("unknown option") << QStringList{"demo", "<dir>", "--mitarbeiter", "5"};
        QTest::newRow("unknown state") << QStringList{"demo", "<dir>", "--land", "XY"};
        QTest::newRow("check, two directories") << QStringList{"check", "a", "b"};
        QTest::newRow("reorganise without directory") << QStringList{"reorganise"};
        // Kalender is a table that wipe accepts, as initReorganiseWipe() shows; the one unknown
        // name beside it is enough to refuse the whole call.
        QTest::newRow("wipe unknown table") << QStringList{"wipe", "<dir>", "--tables", "Kalender,Foo"};
        QTest::newRow("wipe tables without names") << QStringList{"wipe", "<dir>", "--tables"};
        QTest::newRow("export without file") << QStringList{"export-ics", "<dir>"};
        // The text has the right pattern but names no day, so a check of the digits alone would
        // let it through.
        QTest::newRow("export, impossible date") << QStringList{"export-csv", "<dir>", "a.csv", "--von", "31.02.2020"};
        QTest::newRow("export, last day first") << QStringList{"export-ics", "<dir>", "a.ics", "--von", "02.01.2020",
                                                               "--bis", "01.01.2020"};
        // export-csv takes this option in exports(); here it comes with the wrong command.
        QTest::newRow("export-ics, csv option") << QStringList{"export-ics", "<dir>", "a.ics", "--je-zeitraum"};
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        // Replaces the placeholder inside each argument and leaves rows without it as they are. No
        // other test may use the name "bad", or the check below that it does not exist would fail.
        args.replaceInStrings("<dir>", dir("bad"));
        const Run r = tool(args);
        // 2 stands for wrong usage and comes with the usage text; a well-formed command that fails
        // gives 1 in the other tests.
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains("Aufruf: kavendro-db"), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(dir("bad")));   // nothing made
    }

    // Makes a demo database with the tool and reads it back through the store classes. The counts
    // taken on the way are needed again further down, for the second run with the same seed and
    // for the refused overwrite.
    void demo()
    {
        const Run r = tool({"demo", dir("demo"), "--employees", "40", "--years", "2", "--seed", "7"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(r.out.contains("40 Mitarbeiter"));

        auto db = store::Database::open(dbc("demo"));
        const QList<store::MitarbRow> staff = store::Mitarb(*db).all();
        QCOMPARE(staff.size(), 40);
        int departed = 0, devices = 0, birthdays = 0, substitutes = 0;
        for (const auto& m : staff) {
            // A bool adds 0 or 1. Somebody counts as departed only when the flag and a valid
            // leaving date are both there.
            departed += m.deAktiv && m.AusDatum.isValid();
            devices += m.Anrede == QStringLiteral("Gerät");
            birthdays += m.GebDatum.isValid();
            substitutes += m.VertrLfdNr > 0;
        }
        QVERIFY(departed >= 1);
        QCOMPARE(devices, 3);
        QVERIFY(birthdays > 30);
        QVERIFY(substitutes > 10);

        bool nested = false;
        // One department below another is enough: a non-empty AbtMutter names the parent.
        for (const auto& a : store::Abt(*db).all())
            nested = nested || !a.AbtMutter.isEmpty();
        QVERIFY(nested);

        // Nine holidays a year, for two years that include this one.
        const int year = today().year();
        const QList<store::FeiertagRow> holidays = store::Feiertag(*db).all();
        QCOMPARE(holidays.size(), 18);
        QVERIFY(store::Feiertag(*db).get(QDate(year, 10, 3)).has_value());
        QSet<QDate> holidayDates;
        for (const auto& h : holidays)
            holidayDates.insert(h.Datum);

        // Absences on working days only, approved and not, with notes.
        const QList<store::KalenderRow> days = store::Kalender(*db).between(QDate(year - 5, 1, 1), QDate(year + 5, 12, 31));
        // 40 employees times 2 years times 20 days: more than 1600 rows, so an average of over 20
        // days per person and year. The wide range of five years either way catches the demo years
        // wherever they lie around this one.
        QVERIFY(days.size() > 40 * 2 * 20);
        int open = 0, notes = 0;
        QSet<QString> reasons;
        for (const auto& k : days) {
            // Qt counts Monday as 1 and Sunday as 7, so up to 5 is a working day.
            QVERIFY(k.Datum.dayOfWeek() <= 5);
            QVERIFY(!holidayDates.contains(k.Datum));
            QVERIFY(k.LfdNr >= 1 && k.LfdNr <= 40);
            open += !k.Genehmigt;
            notes += !k.Info.isEmpty();
            reasons.insert(k.Grund);
        }
        // Some rows are unapproved but not all of them, so both states occur in the data.
        QVERIFY(open > 0 && open < days.size());
        QVERIFY(notes > 0);
        QVERIFY(reasons.contains("Urlaub") && reasons.contains("Krank"));
        QVERIFY(store::MitGrp(*db).count() > 0);
        // 40 employees less the 3 devices make 37, for two years 74; with a margin of 10, at least
        // 64 entitlement rows must be there.
        QVERIFY(store::Anspruch(*db).count() >= 37 * 2 - 10);
        const int absences = store::Kalender(*db).count();
        const QList<store::KalenderRow> firstDays = store::Kalender(*db).forEmployee(5);
        // Gives up this connection before the tool runs again. The values in absences and
        // firstDays have been read already and stay usable.
        db.reset();

        // The same seed gives the same data.
        QCOMPARE(tool({"demo", dir("demo2"), "--employees", "40", "--years", "2", "--seed", "7"}).code, 0);
        auto db2 = store::Database::open(dbc("demo2"));
        // The total is compared first, then the rows of employee 5 as a sample, field by field.
        QCOMPARE(store::Kalender(*db2).count(), absences);
        const QList<store::KalenderRow> again = store::Kalender(*db2).forEmployee(5);
        // Has to come before the loop: a failed QCOMPARE leaves the function, so the index is good
        // for both lists below.
        QCOMPARE(again.size(), firstDays.size());
        for (int i = 0; i < again.size(); ++i) {
            QCOMPARE(again[i].Datum, firstDays[i].Datum);
            QCOMPARE(again[i].Grund, firstDays[i].Grund);
            QCOMPARE(again[i].Genehmigt, firstDays[i].Genehmigt);
        }
        db2.reset();

        // A database with data is never overwritten.
        const Run twice = tool({"demo", dir("demo"), "--employees", "5"});
        QCOMPARE(twice.code, 1);
        QVERIFY2(twice.err.contains("bereits Daten"), qPrintable(twice.err));
        {
            // The refused call asked for 5 employees; 40 employees and the old number of absences
            // show that it changed neither table.
            auto kept = store::Database::open(dbc("demo"));
            QCOMPARE(store::Kalender(*kept).count(), absences);
            QCOMPARE(store::Mitarb(*kept).count(), 40);
        }

        const Run check = tool({"check", dir("demo")});
        // Both streams go into the failure message, since the findings may stand in either.
        QVERIFY2(check.code == 0, qPrintable(check.out + check.err));
        QVERIFY(check.out.contains("keine Fehler"));
        // The number comes from the constant, so this line needs no change when the schema version
        // goes up.
        QVERIFY(check.out.contains(QStringLiteral("Schemaversion: %1").arg(store::Database::SchemaVersion)));
    }

    // Both exports of a demo database agree with its rows and with each other.
    void exports()
    {
        QVERIFY(tool({"demo", dir("export"), "--employees", "30", "--seed", "3"}).code == 0);
        const int jahr = today().year();
        // The whole current year, added to the three exports whose rows are counted, so that they
        // can be compared with one another and with between() on the same days.
        const QStringList range{"--von", QStringLiteral("01.01.%1").arg(jahr), "--bis", QStringLiteral("31.12.%1").arg(jahr)};
        Run r = tool(QStringList{"export-csv", dir("export"), dir("tage.csv"), "--mit-ausgeschiedenen"} + range);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Splitting at the line feed leaves an empty piece after the last one. A heading and 3
        // rows give 5 pieces, which is why 2 are taken off below.
        const QList<QByteArray> tage = fileBytes(dir("tage.csv")).split('\n');
        qsizetype erwartet = 0;
        {
            auto db = store::Database::open(dbc("export"));
            // The numbers of the existing employees, departed ones included, to match
            // --mit-ausgeschiedenen. An absence whose number is not among them is not expected in
            // the export.
            QSet<int> da;
            for (const auto& m : store::Mitarb(*db).all())
                da.insert(m.LfdNr);
            for (const auto& k : store::Kalender(*db).between(QDate(jahr, 1, 1), QDate(jahr, 12, 31)))
                erwartet += da.contains(k.LfdNr);
        }
        QVERIFY(erwartet > 100);
        QCOMPARE(tage.size() - 2, erwartet);        // the heading, and nothing after the last CRLF
        // The file starts with the UTF-8 byte order mark, directly followed by the heading. The
        // hex escape ends at the P, which is no hex digit.
        QVERIFY(tage.first().startsWith("\xEF\xBB\xBFPersonalnummer;"));

        r = tool(QStringList{"export-csv", dir("export"), dir("laeufe.csv"), "--mit-ausgeschiedenen", "--je-zeitraum"} + range);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        r = tool(QStringList{"export-ics", dir("export"), dir("a.ics"), "--mit-ausgeschiedenen"} + range);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Every line ends with a line feed, so their number less the heading is the number of
        // rows, one for each period.
        const qsizetype laeufe = fileBytes(dir("laeufe.csv")).count('\n') - 1;
        // Fewer periods than days proves that days were joined; equal numbers would mean that each
        // day had stayed alone.
        QVERIFY(laeufe > 10 && laeufe < erwartet);
        // The calendar file has one event per period, so it must agree with the CSV file written
        // with --je-zeitraum.
        QCOMPARE(fileBytes(dir("a.ics")).count("BEGIN:VEVENT\r\n"), laeufe);

        // One department: every row names it.
        const QByteArray abteilung = tage.value(1).split(';').value(3);
        // The name is the fourth column of the first data row in tage.csv, so the filter asks for
        // a department that really occurs in the data. The column is read as UTF-8.
        r = tool(QStringList{"export-csv", dir("export"), dir("abt.csv"), "--abteilung", QString::fromUtf8(abteilung)} + range);
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // trimmed() takes off the last line end, so no empty piece follows, and mid(1) drops the
        // heading.
        const QList<QByteArray> abt = fileBytes(dir("abt.csv")).trimmed().split('\n').mid(1);
        // Without this check the loop would also pass on an export without rows.
        QVERIFY(!abt.isEmpty());
        for (const QByteArray& z : abt)
            QCOMPARE(z.split(';').value(3), abteilung);

        // A file that cannot be written: the message names it, exit code 1.
        r = tool({"export-ics", dir("export"), dir("fehlt/a.ics")});
        // The directory "fehlt" is not there and none of the tests creates it;
        // copyAndInitOnServer() uses the same name as a missing source.
        QCOMPARE(r.code, 1);
        QVERIFY(r.err.contains("a.ics"));
    }

    // Takes two databases through the maintenance commands: a fresh one from init, and a small
    // demo on which reorganise and wipe work. The connections opened in inner blocks close at the
    // end of the block, before the next command runs.
    void initReorganiseWipe()
    {
        Run r = tool({"init", dir("init")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(tool({"init", dir("init")}).code, 1);   // no second time
        {
            auto db = store::Database::open(dbc("init"));
            const QList<store::MitarbRow> staff = store::Mitarb(*db).all();
            // A fresh database is not quite empty: it has one employee in the department Standard.
            // copyAndInitOnServer() relies on that row to make a target count as occupied.
            QCOMPARE(staff.size(), 1);
            QCOMPARE(staff[0].LfdNr, 1);
            QCOMPARE(staff[0].Abteilung, QStringLiteral("Standard"));
        }

        // The state is given in lower case and must still be understood as BY.
        QCOMPARE(tool({"demo", dir("maint"), "--employees", "12", "--years", "1", "--land", "by"}).code, 0);
        {
            auto db = store::Database::open(dbc("maint"), store::Presence::Quiet);
            QStringList namen;
            for (const auto& f : store::Feiertag(*db).all())
                namen << f.Bez;
            // The number is taken from holidaysOf(), so the test follows the holiday rules; the
            // name looked for below is a holiday that most German states do not have.
            QCOMPARE(namen.size(), holidaysOf(today().year(), HolidayRegion::BY).size());
            QVERIFY(namen.contains(QStringLiteral("Mariä Himmelfahrt")));
        }
        r = tool({"reorganise", dir("maint")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // Empty pieces are skipped so that the line end after the last line does not count as a
        // tenth line.
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 9);
        // The row count is set right-aligned in six places: four blanks and 12.
        QCOMPARE(lines.first(), QStringLiteral("Mitarbeiter (    12)"));
        QCOMPARE(lines.last(), QStringLiteral("Fertig..."));

        {
            // Another workstation present: wipe refuses and nothing is lost.
            auto other = store::Database::open(dbc("maint"));
            // Counted before the refused wipe and again after it, through the same connection,
            // which has to stay open for as long as the tool runs.
            const int days = store::Kalender(*other).count();
            r = tool({"wipe", dir("maint"), "--tables", "Kalender"});
            QCOMPARE(r.code, 1);
            QVERIFY(!r.err.isEmpty());
            QCOMPARE(store::Kalender(*other).count(), days);
        }
        // The block above has closed the other connection, so the same command now succeeds.
        // "kalender" in lower case must find its table too.
        r = tool({"wipe", dir("maint"), "--tables", "kalender,MitGrp"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        auto db = store::Database::open(dbc("maint"));
        QCOMPARE(store::Kalender(*db).count(), 0);
        QCOMPARE(store::MitGrp(*db).count(), 0);
        // Tables that were not named keep their rows.
        QCOMPARE(store::Mitarb(*db).count(), 12);
        QCOMPARE(store::Feiertag(*db).count(), holidaysOf(today().year(), HolidayRegion::BY).size());
    }

    // A demo moved to the server and back (SQLite to SQLite without a server); init prepares an
    // empty server database, which a copy then refuses as occupied.
    void copyAndInitOnServer()
    {
        QCOMPARE(tool({"demo", dir("alt"), "--employees", "8", "--years", "1"}).code, 0);
        // Without this variable the text is empty and the whole test runs on SQLite files.
        const QString pg = qEnvironmentVariable("KAVENDRO_TEST_PG").trimmed();
        // Prepares a directory whose KOV.dbc holds a server address instead of a database. The
        // process id in the schema name, as in kc_server_4711 for process 4711, keeps test runs at
        // the same time on one server apart.
        const auto serverDir = [&](const QString& name) {
            // QFile does not create directories, so the path must exist before the file is opened.
            QDir().mkpath(dir(name));
            QFile f(dbc(name));
            const QString schema = QStringLiteral("kc_%1_%2").arg(name).arg(QCoreApplication::applicationPid());
            // An address that has a "?" already gets the schema as a further parameter with "&",
            // any other starts its parameters with "?".
            if (f.open(QIODevice::WriteOnly))
                f.write((pg + (pg.contains('?') ? "&schema=" : "?schema=") + schema + "\n").toUtf8());
        };
        const bool server = pg.startsWith("postgresql://");
        // Only the server needs its directories prepared; otherwise the copy makes "zwischen" by
        // itself.
        if (server) {
            serverDir("server");
            serverDir("leer");
        }
        const QString via = server ? "server" : "zwischen";
        // The data goes from "alt" to the place in between and from there to "neu". With a server,
        // this covers both directions, since "alt" and "neu" are files in either case.
        Run r = tool({"copy", dir("alt"), dir(via)});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY(r.out.contains("Mitarb: 8 Zeilen kopiert"));
        QVERIFY2(r.out.contains("Kopie abgeschlossen: alle"), qPrintable(r.out));
        r = tool({"copy", dir(via), dir("neu")});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QCOMPARE(tool({"check", dir("neu")}).code, 0);
        {
            auto a = store::Database::open(dbc("alt"), store::Presence::Quiet);
            auto b = store::Database::open(dbc("neu"), store::Presence::Quiet);
            QCOMPARE(store::Kalender(*b).count(), store::Kalender(*a).count());
            QCOMPARE(store::Mitarb(*b).count(), 8);
        }

        // An occupied target: refused, nothing written there, no file left behind on failure.
        const QString occupied = server ? "leer" : "besetzt";
        // The starting row that init writes is what makes the target occupied. With a server, this
        // also shows init at work on the prepared schema "leer".
        QCOMPARE(tool({"init", dir(occupied)}).code, 0);
        r = tool({"copy", dir("alt"), dir(occupied)});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("ist nicht leer"), qPrintable(r.err));
        {
            auto db = store::Database::open(dbc(occupied), store::Presence::Quiet);
            QCOMPARE(store::Mitarb(*db).count(), 1);   // the starting row alone
        }
        // The source does not exist, so the copy must fail before it leaves a KOV.dbc in the
        // target.
        QCOMPARE(tool({"copy", dir("fehlt"), dir("ziel")}).code, 1);
        QVERIFY(!QFileInfo::exists(dbc("ziel")));

        // The schemas live on the server and do not vanish with the temporary directory, so they
        // are dropped here; CASCADE takes the tables in them along.
        if (server)
            for (const char* name : {"server", "leer"}) {
                auto db = store::Database::open(dbc(name), store::Presence::Quiet);
                db->exec(QStringLiteral("DROP SCHEMA kc_%1_%2 CASCADE").arg(name).arg(QCoreApplication::applicationPid()));
            }
    }

    // Files that are no database, and no file at all: empty content means that badDatabase()
    // creates none.
    void badDatabase_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("command");
        QTest::newRow("garbage, check") << QByteArray("kein Datenbankinhalt\n") << "check";
        QTest::newRow("garbage, reorganise") << QByteArray("kein Datenbankinhalt\n") << "reorganise";
        QTest::newRow("garbage, demo") << QByteArray("kein Datenbankinhalt\n") << "demo";
        QTest::newRow("missing, check") << QByteArray() << "check";
    }
    void badDatabase()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, command);
        // Command and content length make the name, so rows do not share a directory: "garbage,
        // check" gets broken-check21, "missing, check" gets broken-check0.
        const QString d = dir("broken-" + command + QString::number(content.size()));
        QVERIFY(QDir().mkpath(d));
        if (!content.isEmpty()) {
            // The file object ends with this block, which closes the file and writes out its
            // buffer before the tool reads it.
            QFile f(d + "/KOV.dbc");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const Run r = tool({command, d});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("KOV.dbc"), qPrintable(r.err));
        // The tool must leave the foreign content byte for byte as it was, and must not put a new
        // database in place of a missing one.
        QCOMPARE(fileBytes(d + "/KOV.dbc"), content);
    }
};

// Sets up an application object without a user interface, so the test runs without a display.
QTEST_GUILESS_MAIN(TestKavendroDb)
#include "test_kavendrodb.moc"
