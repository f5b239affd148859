#pragma once
// What the benchmarks share: the demo database they run on, the floor read, and a reporter that
// keeps every run's time for the summary printed beside its floor.
#include "store/database.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

// The demo database (10,000 employees, 10 years), made once by kavendro-db into <build>/benchdata.
inline QString ensureData()
{
    const QString tool = qEnvironmentVariable("KAVENDRO_DB_TOOL", QStringLiteral(KAVENDRO_DB_TOOL));
    const QString dir = QFileInfo(tool).absolutePath() + QStringLiteral("/benchdata");
    const QString dbc = dir + QStringLiteral("/KOV.dbc");
    if (QFileInfo(dbc).size() > 0)
        return dbc;
    // Made aside and moved in place, so an interrupted run leaves nothing half-made.
    const QString part = dir + QStringLiteral(".part");
    QDir(part).removeRecursively();
    std::fprintf(stderr, "Making the benchmark database (10000 employees, 10 years) in %s\n", qPrintable(dir));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(tool, {QStringLiteral("demo"), part, QStringLiteral("--employees"), QStringLiteral("10000"),
                   QStringLiteral("--years"), QStringLiteral("10"), QStringLiteral("--seed"), QStringLiteral("1")});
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
    QDate d(QDate::currentDate().year(), 6, 10);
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

} // namespace kavendro::bench
