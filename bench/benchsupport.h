#pragma once
// What the benchmarks share: the demo database they run on, the floor read, and a reporter that
// keeps every run's time for the summary printed beside its floor.
#include "domain/clock.h"
#include "store/database.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/values.h"

#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace kavendro::bench {

// Time per iteration of every benchmark, by name: with repetitions the median of them (this
// machine's neighbours make single runs swing), else the mean of the one run.
class Collector : public benchmark::ConsoleReporter {
public:
    QMap<QString, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const QString name = QString::fromStdString(r.run_name.str());
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median")
                    seconds[name] = r.real_accumulated_time / double(r.iterations);
                else
                    continue;
            } else if (r.iterations > 0 && !medians.contains(name)) {
                seconds[name] = r.real_accumulated_time / double(r.iterations);
            }
            if (r.run_type == Run::RT_Aggregate)
                medians.insert(name);
        }
    }

private:
    QSet<QString> medians;
};

// The size of the demo the benchmarks run on (./bench.sh --employees N --years Y), and the
// PostgreSQL database to put it in (./bench.sh --pg), empty for a SQLite file.
struct Scale {
    int employees = 10000;
    int years = 10;
    QString pg;
};
inline Scale scale()
{
    Scale s;
    if (const int e = qEnvironmentVariableIntValue("KAVENDRO_BENCH_EMPLOYEES"); e > 0)
        s.employees = e;
    if (const int y = qEnvironmentVariableIntValue("KAVENDRO_BENCH_YEARS"); y > 0)
        s.years = y;
    s.pg = qEnvironmentVariable("KAVENDRO_BENCH_PG");
    return s;
}

// The folder of the demo for this scale: <build>/benchdata for the default, else one of its own.
inline QString dataDir()
{
    const Scale s = scale();
    const QString tool = qEnvironmentVariable("KAVENDRO_DB_TOOL", QStringLiteral(KAVENDRO_DB_TOOL));
    QString dir = QFileInfo(tool).absolutePath() + QStringLiteral("/benchdata");
    if (s.employees != 10000 || s.years != 10)
        dir += QStringLiteral("-%1x%2").arg(s.employees).arg(s.years);
    if (!s.pg.isEmpty())
        dir += QStringLiteral("-pg");
    return dir;
}

// Writes the catalogue that points at the PostgreSQL database (its port changes between runs).
inline void writeAddress(const QString& dbc, const QString& url)
{
    QFile f(dbc);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(url.toUtf8() + "\n") < 0) {
        std::fprintf(stderr, "%s cannot be written\n", qPrintable(dbc));
        std::exit(1);
    }
}

// The demo database, made once by kavendro-db (for PostgreSQL into the database bench.sh made
// empty) and reused.
inline QString ensureData()
{
    const Scale s = scale();
    const QString tool = qEnvironmentVariable("KAVENDRO_DB_TOOL", QStringLiteral(KAVENDRO_DB_TOOL));
    const QString dir = dataDir();
    const QString dbc = dir + QStringLiteral("/KOV.dbc");
    if (QFileInfo(dbc).size() > 0) {
        if (!s.pg.isEmpty())
            writeAddress(dbc, s.pg);
        return dbc;
    }
    // Made aside and moved in place, so an interrupted run leaves nothing half-made.
    const QString part = dir + QStringLiteral(".part");
    QDir(part).removeRecursively();
    if (!s.pg.isEmpty()) {
        QDir().mkpath(part);
        writeAddress(part + QStringLiteral("/KOV.dbc"), s.pg);
    }
    std::fprintf(stderr, "Making the benchmark database (%d employees, %d years) in %s\n", s.employees, s.years,
                 qPrintable(dir));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(tool, {QStringLiteral("demo"), part, QStringLiteral("--employees"), QString::number(s.employees),
                   QStringLiteral("--years"), QString::number(s.years), QStringLiteral("--seed"), QStringLiteral("1")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "kavendro-db demo failed\n");
        std::exit(1);
    }
    QDir(dir).removeRecursively();
    QDir().rename(part, dir);
    return dbc;
}

// The demo database opened, or the program ended with the reason.
inline std::unique_ptr<store::Database> openData()
{
    const QString dbc = ensureData();
    try {
        return store::Database::open(dbc);
    } catch (const store::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::exit(1);
    }
}

// The day the reads are timed on: a Wednesday in June of the current year.
inline QDate benchDay()
{
    QDate d(kavendro::today().year(), 6, 10);
    while (d.dayOfWeek() != 3)
        d = d.addDays(1);
    return d;
}

// The floor: one prepared statement, every column of every row fetched.
inline qint64 bareRead(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec())
        std::abort();
    qint64 n = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c) {
            QVariant v = q.value(c);
            benchmark::DoNotOptimize(v);
        }
        ++n;
    }
    return n;
}


// The floor of a read or write: the engine's own C interface (sqlite3 or libpq) on a connection
// of its own to the same database, every statement prepared once and kept, every column of every
// row fetched. Statements are written with ? placeholders; values are numbers or texts (dates
// as ISO text, as the store binds them).
class EngineFloor {
public:
    explicit EngineFloor(const QString& dbc)
    {
        QFile f(dbc);
        if (!f.open(QIODevice::ReadOnly))
            fail("cannot read the catalogue");
        const QByteArray head = f.read(16);
        if (head.startsWith(QByteArray("SQLite format 3\0", 16))) {
            // Without the connection's own mutex, as Qt's driver opens the store's connection:
            // with it every call locks and unlocks it, a fifth of a read's time.
            if (sqlite3_open_v2(QFile::encodeName(dbc).constData(), &lite_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                nullptr) != SQLITE_OK)
                fail(sqlite3_errmsg(lite_));
            sqlite3_busy_timeout(lite_, 10000);
        } else {
            f.seek(0);
            const QByteArray url = f.readLine().trimmed();
            pg_ = PQconnectdb(url.constData());
            if (PQstatus(pg_) != CONNECTION_OK)
                fail(PQerrorMessage(pg_));
        }
    }
    // On the connection Qt SQL opened for the store, borrowed: the same connection's settings
    // and page cache as the reads it is the floor of.
    explicit EngineFloor(const QSqlDatabase& connection) : owned_(false)
    {
        const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
        if (!handle.isValid() || !handle.data())
            fail("the driver does not hand out its connection");
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            lite_ = *static_cast<sqlite3* const*>(handle.constData());
        else if (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0)
            pg_ = *static_cast<PGconn* const*>(handle.constData());
        else
            fail("unknown driver");
    }
    ~EngineFloor()
    {
        for (auto& [sql, st] : statements_)
            sqlite3_finalize(st);
        if (pg_)
            for (const auto& [sql, name] : names_)
                PQclear(PQexec(pg_, ("DEALLOCATE " + name).c_str()));
        if (!owned_)
            return;
        if (lite_)
            sqlite3_close(lite_);
        if (pg_)
            PQfinish(pg_);
    }
    EngineFloor(const EngineFloor&) = delete;
    EngineFloor& operator=(const EngineFloor&) = delete;

    bool postgres() const { return pg_ != nullptr; }

    // Runs the statement and fetches every value; returns the rows. With `kinds` (one letter per
    // column: 'i' a whole number, 'r' a number with places, 't' a text) each value is fetched as
    // that, as a reader that knows its columns does, without asking the engine for each value's
    // type first.
    qint64 run(const QString& sql, const QVariantList& binds = {}, const char* kinds = nullptr)
    {
        return pg_ ? runPg(sql, binds) : runLite(sql, binds, kinds);
    }

private:
    [[noreturn]] static void fail(const char* why)
    {
        std::fprintf(stderr, "floor: %s\n", why);
        std::exit(1);
    }

    qint64 runLite(const QString& sql, const QVariantList& binds, const char* kinds)
    {
        sqlite3_stmt*& st = statements_[sql];
        if (!st && sqlite3_prepare_v3(lite_, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            fail(sqlite3_errmsg(lite_));
        for (int i = 0; i < binds.size(); ++i) {
            const QVariant& v = binds[i];
            if (v.isNull())
                sqlite3_bind_null(st, i + 1);
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Bool)
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i + 1, v.toDouble());
            else {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        qint64 rows = 0, sum = 0;
        int rc;
        const int columns = sqlite3_column_count(st);
        if (kinds && std::strlen(kinds) != size_t(columns))
            fail("the kinds do not match the columns");
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const char kind = kinds ? kinds[c] : 0;
                if (kind == 'i') {
                    sum += sqlite3_column_int64(st, c);
                    continue;
                }
                if (kind == 'r') {
                    sum += qint64(sqlite3_column_double(st, c));
                    continue;
                }
                if (kind == 't') {
                    const unsigned char* t = sqlite3_column_text(st, c);
                    sum += sqlite3_column_bytes(st, c) + (t ? t[0] : 0);
                    continue;
                }
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: sum += sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(st, c)); break;
                case SQLITE_NULL: break;
                default: {
                    const unsigned char* t = sqlite3_column_text(st, c);
                    sum += sqlite3_column_bytes(st, c) + (t ? t[0] : 0);
                }
                }
            }
            ++rows;
        }
        if (rc != SQLITE_DONE)
            fail(sqlite3_errmsg(lite_));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        benchmark::DoNotOptimize(sum);
        return rows;
    }

    qint64 runPg(const QString& sql, const QVariantList& binds)
    {
        auto it = names_.find(sql);
        if (it == names_.end()) {
            // ? placeholders become $1, $2, ...; no statement here has a ? inside a literal.
            QString numbered;
            int n = 0;
            for (QChar ch : sql)
                numbered += ch == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(ch);
            const std::string name = "floor" + std::to_string(names_.size());
            PGresult* r = PQprepare(pg_, name.c_str(), numbered.toUtf8().constData(), 0, nullptr);
            if (PQresultStatus(r) != PGRES_COMMAND_OK)
                fail(PQerrorMessage(pg_));
            PQclear(r);
            it = names_.emplace(sql, name).first;
        }
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        texts.reserve(size_t(binds.size()));
        for (const QVariant& v : binds) {
            texts.push_back(v.isNull() ? QByteArray() : v.typeId() == QMetaType::Bool ? QByteArray::number(int(v.toBool()))
                                                                                      : v.toString().toUtf8());
            values.push_back(v.isNull() ? nullptr : texts.back().constData());
        }
        PGresult* r = PQexecPrepared(pg_, it->second.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            fail(PQerrorMessage(pg_));
        const int rows = PQntuples(r), columns = PQnfields(r);
        qint64 sum = 0;
        for (int i = 0; i < rows; ++i)
            for (int c = 0; c < columns; ++c)
                sum += PQgetlength(r, i, c) + PQgetvalue(r, i, c)[0];
        PQclear(r);
        benchmark::DoNotOptimize(sum);
        return rows;
    }

    bool owned_ = true;
    sqlite3* lite_ = nullptr;
    PGconn* pg_ = nullptr;
    std::map<QString, sqlite3_stmt*> statements_;
    std::map<QString, std::string> names_;
};

// The floor of a save: the rows computed beforehand, written in one transaction by upsert
// statements of up to 200 rows each, every statement text prepared once.
inline void floorUpsert(EngineFloor& floor, const QList<store::KalenderRow>& rows)
{
    constexpr qsizetype Batch = 200;
    const auto statement = [](qsizetype n) {
        return "INSERT INTO Kalender (LfdNr, Datum, GrundNr, Grund, GrundFarbe, Info, Wert, VertrLfdNr, Genehmigt, "
               "UserName, geloescht) VALUES "
               + QStringList(n, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)")).join(QStringLiteral(", "))
               + " ON CONFLICT (LfdNr, Datum) WHERE geloescht = 0 DO UPDATE SET GrundNr = excluded.GrundNr, "
                 "Grund = excluded.Grund, GrundFarbe = excluded.GrundFarbe, Info = excluded.Info, "
                 "Wert = excluded.Wert, VertrLfdNr = excluded.VertrLfdNr, Genehmigt = excluded.Genehmigt, "
                 "UserName = excluded.UserName";
    };
    static std::map<qsizetype, QString> texts;
    QVariantList binds;
    floor.run(QStringLiteral("BEGIN"));
    for (qsizetype start = 0; start < rows.size(); start += Batch) {
        const qsizetype n = std::min(Batch, rows.size() - start);
        QString& sql = texts[n];
        if (sql.isEmpty())
            sql = statement(n);
        binds.clear();
        for (qsizetype i = start; i < start + n; ++i) {
            const store::KalenderRow& r = rows[i];
            binds << r.LfdNr << store::dateValue(r.Datum) << r.GrundNr << r.Grund << r.GrundFarbe << r.Info << r.Wert
                  << r.VertrLfdNr << int(r.Genehmigt) << r.UserName;
        }
        floor.run(sql, binds);
    }
    floor.run(QStringLiteral("COMMIT"));
}

// Employees added to the demo for a benchmark that writes, marked by their PersonalNr, and
// removed again with their days when it ends (also those a stopped run left behind), so that the
// demo stays as it was made. Ends the program with the reason when the database refuses.
class AddedEmployees {
public:
    AddedEmployees(store::Database& db, const QString& marker, int count, const QString& abteilung = {})
        : db_(db), marker_(marker)
    {
        try {
            clear(true);
            store::Mitarb mitarb(db_);
            for (int i = 0; i < count; ++i) {
                store::MitarbRow m;
                m.Nachname = QStringLiteral("Messung");
                m.Vorname = QString::number(i);
                m.Abteilung = abteilung;
                m.PersonalNr = marker_;
                numbers_ << mitarb.add(m);
            }
        } catch (const store::Error& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            std::exit(1);
        }
    }
    ~AddedEmployees()
    {
        try {
            clear(true);
        } catch (const store::Error& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        }
    }
    AddedEmployees(const AddedEmployees&) = delete;
    AddedEmployees& operator=(const AddedEmployees&) = delete;
    const QList<int>& numbers() const { return numbers_; }
    // Removes the days of the added employees.
    void clearDays() { clear(false); }

private:
    // Between the runs only their live days go, found through the index over LfdNr (which holds
    // live rows only); at the start and the end every row of theirs, through one scan of the table.
    void clear(bool alsoEmployees)
    {
        if (alsoEmployees) {
            db_.write(QStringLiteral("DELETE FROM Kalender WHERE LfdNr IN (SELECT LfdNr FROM Mitarb WHERE PersonalNr = ?)"),
                      {marker_});
            db_.write(QStringLiteral("DELETE FROM Mitarb WHERE PersonalNr = ?"), {marker_});
            return;
        }
        if (numbers_.isEmpty())
            return;
        QString marks = QStringLiteral("?");
        QVariantList binds{numbers_.first()};
        for (qsizetype i = 1; i < numbers_.size(); ++i) {
            marks += QStringLiteral(", ?");
            binds << numbers_[i];
        }
        db_.write(QStringLiteral("DELETE FROM Kalender WHERE geloescht = 0 AND LfdNr IN (%1)").arg(marks), binds);
    }
    store::Database& db_;
    QString marker_;
    QList<int> numbers_;
};

// The resident memory of this process now, and its peak, in MB (Linux /proc).
inline double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * 4096.0 / (1024.0 * 1024.0);
}
inline double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// One turn of the event loop, as the running program's takes it once a window has closed
// (deletions that were put off included).
inline void turnEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Memory figures are taken in a fresh run of the benchmark itself, so that one figure does not
// carry what the runs before it left behind: `--measure NAME` runs `measure(NAME)`, which prints
// "key value" lines; measured() starts such a run and returns its figures.
inline QMap<QString, double> measured(const QString& program, const QString& name)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, {QStringLiteral("--measure"), name});
    QMap<QString, double> out;
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "the run measuring %s failed\n", qPrintable(name));
        return out;
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> kv = line.trimmed().split(' ');
        if (kv.size() == 2)
            out.insert(QString::fromUtf8(kv[0]), kv[1].toDouble());
    }
    return out;
}
// The name after --measure, or empty.
inline QString measureArgument(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--measure") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

// "met" or "MISSED" with the target.
inline const char* verdict(bool met) { return met ? "met" : "MISSED"; }

} // namespace kavendro::bench
