// The planner on a large demo database (10,000 employees, 10 years of absences): the full
// rebuild of the three views (AktualisiereTag: reads, texts and filling the controls) and the
// employee tree in its three views, each beside its floor, the bare store reads it makes.
// The demo database is made once by kavendro-db into <build>/benchdata and reused.
#include "benchsupport.h"
#include "domain/mittree.h"
#include "domain/planviews.h"
#include "domain/programstate.h"
#include "forms/planer/planer.h"
#include "store/database.h"
#include "store/planerqueries.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kavendro;

namespace {

QDate g_day;
Planer* g_planer = nullptr;

// One prepared statement, every column of every row fetched.
qint64 bareRead(const QString& sql, const QVariantList& binds)
{
    return bench::bareRead(state().db->connection(), sql, binds);
}

// The reads of one rebuild, as readPlanViews makes them: the check of the staff snapshot (the
// employees themselves are kept by the connection until Mitarb changes; the birthdays come from
// them), the absences of the week, who is absent on the month's other days and the month's
// holidays (no group filter is set, so no membership read).
qint64 viewsFloor()
{
    static const QString stamp = QStringLiteral("SELECT Stand FROM Aenderungen WHERE Tabelle = ?");
    static const QString week = QStringLiteral(
        "SELECT LfdNr, Datum, Grund, Genehmigt, Info, VertrLfdNr FROM Kalender "
        "WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum, LfdNr");
    // The month's days outside the week (those inside come with the week's rows).
    static const QString perDay = QStringLiteral(
        "SELECT Datum, group_concat(LfdNr, ',') FROM Kalender WHERE geloescht = 0 AND Datum >= ? "
        "AND Datum <= ? GROUP BY Datum");
    static const QString month = perDay + QStringLiteral(" UNION ALL ") + perDay + QStringLiteral(" ORDER BY 1");
    static const QString holidays =
        QStringLiteral("SELECT id, Datum, Bez, Farbe FROM Feiertag WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum");
    const QDate monday = mondayOf(g_day);
    const QDate first(g_day.year(), g_day.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    qint64 n = bareRead(stamp, {QStringLiteral("Mitarb")});
    n += bareRead(week, {store::dateValue(monday), store::dateValue(monday.addDays(6))});
    n += bareRead(month, {store::dateValue(first), store::dateValue(std::min(last, monday.addDays(-1))),
                          store::dateValue(std::max(first, monday.addDays(7))), store::dateValue(last)});
    n += bareRead(holidays, {store::dateValue(first), store::dateValue(last)});
    return n;
}

void Views_Full(benchmark::State& s)
{
    g_planer->FktAktDatum(g_day);
    for (auto _ : s)
        g_planer->AktualisiereTag();
}
void Views_Data(benchmark::State& s)
{
    const MitFilter filter = MitFilter::fromState(state());
    for (auto _ : s) {
        auto v = readPlanViews(*state().db, g_day, filter);
        benchmark::DoNotOptimize(v);
        s.counters["entries"] = double(v.day.size());
    }
}
// The three lean reads alone, as the store delivers them.
void Views_Store(benchmark::State& s)
{
    const QDate monday = mondayOf(g_day);
    const QDate first(g_day.year(), g_day.month(), 1);
    for (auto _ : s) {
        auto staff = store::planStaff(*state().db);
        auto week = store::planDaysBetween(*state().db, monday, monday.addDays(6));
        auto month = store::absentNumbersBetween(*state().db, first, first.addMonths(1).addDays(-1), monday,
                                                 monday.addDays(6));
        benchmark::DoNotOptimize(staff);
        benchmark::DoNotOptimize(week);
        benchmark::DoNotOptimize(month);
        s.counters["rows"] = double(staff.size() + week.size() + month.size());
    }
}
void Views_Floor(benchmark::State& s)
{
    for (auto _ : s)
        s.counters["rows"] = double(viewsFloor());
}

void Tree_Full(benchmark::State& s)
{
    const int view = int(s.range(0));
    for (auto _ : s)
        g_planer->FktReadTree(view);
}
void Tree_Data(benchmark::State& s)
{
    const int view = int(s.range(0));
    const MitFilter filter = MitFilter::fromState(state());
    for (auto _ : s) {
        auto nodes = readTree(*state().db, view, filter);
        benchmark::DoNotOptimize(nodes);
        s.counters["nodes"] = double(nodes.size());
    }
}
void Tree_Floor(benchmark::State& s)
{
    const int view = int(s.range(0));
    // The employees come from the connection's snapshot: only its stamp is read.
    const QString stamp = QStringLiteral("SELECT Stand FROM Aenderungen WHERE Tabelle = ?");
    const QString groups = QStringLiteral("SELECT id, LfdNr, Gruppe FROM MitGrp WHERE geloescht = 0 ORDER BY gruppe_key, LfdNr, id");
    for (auto _ : s) {
        qint64 n = bareRead(stamp, {QStringLiteral("Mitarb")});
        if (view == 3)
            n += bareRead(groups, {});
        s.counters["rows"] = double(n);
    }
}


} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    state().db = bench::openData();
    g_day = bench::benchDay();
    state().m_deaktiv = QStringLiteral("1");
    Planer planer;
    planer.resize(Planer::designSize());
    planer.show();
    g_planer = &planer;

    benchmark::RegisterBenchmark("Views_Full", Views_Full)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Views_Data", Views_Data)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Views_Store", Views_Store)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Views_Floor", Views_Floor)->Unit(benchmark::kMillisecond);
    for (int view = 1; view <= 3; ++view) {
        benchmark::RegisterBenchmark("Tree_Full", Tree_Full)->Arg(view)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Tree_Data", Tree_Data)->Arg(view)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Tree_Floor", Tree_Floor)->Arg(view)->Unit(benchmark::kMillisecond);
    }

    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-22s %12s %12s %8s\n", "operation", "time [ms]", "floor [ms]", "ratio");
    auto line = [&](const QString& name, const QString& floor) {
        const double t = reporter.seconds.value(name) * 1e3, f = reporter.seconds.value(floor) * 1e3;
        if (t > 0 && f > 0)
            std::printf("%-22s %12.2f %12.2f %8.1f\n", qPrintable(name), t, f, t / f);
    };
    line(QStringLiteral("Views_Full"), QStringLiteral("Views_Floor"));
    line(QStringLiteral("Views_Data"), QStringLiteral("Views_Floor"));
    line(QStringLiteral("Views_Store"), QStringLiteral("Views_Floor"));
    for (int view = 1; view <= 3; ++view) {
        line(QStringLiteral("Tree_Full/%1").arg(view), QStringLiteral("Tree_Floor/%1").arg(view));
        line(QStringLiteral("Tree_Data/%1").arg(view), QStringLiteral("Tree_Floor/%1").arg(view));
    }
    g_planer = nullptr;
    return 0;
}
