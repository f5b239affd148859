// Saving absences on the large demo database, each beside its floor: the engine's C interface
// (sqlite3 or libpq) writing the same rows with upserts of up to 200 rows a statement, each
// statement prepared once, in one transaction.
// - Save/1, Save/10: a range of one and of ten years (Monday to Friday, holidays passed over)
//   for one employee; each iteration starts with none of that employee's rows.
// - Week100: one week for 100 employees as the absence window saves it, one employee and one
//   transaction per save, and as the bulk entry saves it, all of them in one transaction; the
//   floor writes all 500 rows in one transaction.
// The employees written to are added for the run and removed again (also leftovers of a run
// that was stopped), so the demo stays as it was made.
#include "benchsupport.h"
#include "domain/atrules.h"
#include "domain/planviews.h"
#include "domain/sammeleintrag.h"
#include "store/database.h"
#include "store/feiertag.h"
#include "store/grund.h"
#include "store/kalender.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kavendro;

namespace {

std::unique_ptr<store::Database> g_db;
std::unique_ptr<bench::EngineFloor> g_floor;
std::unique_ptr<bench::AddedEmployees> g_added;
QList<int> g_employees;   // g_employees[0] takes the ranges; all 100 take the week
store::GrundRow g_grund;
QDate g_start;

AbsenceSave save(int employee, const QDate& von, const QDate& bis)
{
    AbsenceSave s;
    s.entry.LfdNr = employee;
    s.entry.GrundNr = g_grund.GrundNr;
    s.entry.Grund = g_grund.Grund;
    s.entry.GrundFarbe = g_grund.GrundFarbe;
    s.entry.Info = QStringLiteral("Elternzeit");
    s.entry.UserName = QStringLiteral("Planer");
    s.from = von;
    s.to = bis;
    return s;
}

void clearAdded() { g_added->clearDays(); }
void floorWrite(const QList<store::KalenderRow>& rows) { bench::floorUpsert(*g_floor, rows); }

QSet<QDate> holidays(const QDate& von, const QDate& bis)
{
    QSet<QDate> hol;
    for (const auto& f : store::Feiertag(*g_db).between(von, bis))
        hol.insert(f.Datum);
    return hol;
}

void Save_Store(benchmark::State& st)
{
    const AbsenceSave s = save(g_employees[0], g_start, g_start.addYears(int(st.range(0))).addDays(-1));
    for (auto _ : st) {
        st.PauseTiming();
        clearAdded();
        st.ResumeTiming();
        st.counters["rows"] = double(saveAbsence(*g_db, s));
    }
}
void Save_Floor(benchmark::State& st)
{
    const AbsenceSave s = save(g_employees[0], g_start, g_start.addYears(int(st.range(0))).addDays(-1));
    const auto rows = absenceRows(s, holidays(s.from, s.to));
    for (auto _ : st) {
        st.PauseTiming();
        clearAdded();
        st.ResumeTiming();
        floorWrite(rows);
        st.counters["rows"] = double(rows.size());
    }
}

QDate weekStart() { return mondayOf(g_start.addDays(14)); }

void Week100_Store(benchmark::State& st)
{
    for (auto _ : st) {
        st.PauseTiming();
        clearAdded();
        st.ResumeTiming();
        int n = 0;
        for (int e : g_employees)
            n += saveAbsence(*g_db, save(e, weekStart(), weekStart().addDays(4)));
        st.counters["rows"] = double(n);
    }
}
// The same week as the bulk entry saves it: one transaction for all 100 employees.
void Week100_Bulk(benchmark::State& st)
{
    const AbsenceSave s = save(0, weekStart(), weekStart().addDays(4));
    for (auto _ : st) {
        st.PauseTiming();
        clearAdded();
        st.ResumeTiming();
        st.counters["rows"] = double(saveBulkEntry(*g_db, s, g_employees, false));
    }
}
void Week100_Floor(benchmark::State& st)
{
    QList<store::KalenderRow> rows;
    const QSet<QDate> hol = holidays(weekStart(), weekStart().addDays(4));
    for (int e : g_employees)
        rows += absenceRows(save(e, weekStart(), weekStart().addDays(4)), hol);
    for (auto _ : st) {
        st.PauseTiming();
        clearAdded();
        st.ResumeTiming();
        floorWrite(rows);
        st.counters["rows"] = double(rows.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_db = bench::openData();
    g_floor = std::make_unique<bench::EngineFloor>(bench::ensureData());
    g_start = QDate(bench::benchDay().year(), 1, 1);
    g_added = std::make_unique<bench::AddedEmployees>(*g_db, QStringLiteral("MESSUNG"), 100);
    g_employees = g_added->numbers();
    try {
        const auto reasons = store::Grund(*g_db).all();
        if (reasons.isEmpty()) {
            std::fprintf(stderr, "the demo has no reasons\n");
            return 1;
        }
        g_grund = reasons.first();
    } catch (const store::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

    for (const char* name : {"Save_Store", "Save_Floor"})
        benchmark::RegisterBenchmark(name, QByteArray(name) == "Save_Store" ? Save_Store : Save_Floor)
            ->Arg(1)
            ->Arg(10)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Week100_Store", Week100_Store)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Week100_Bulk", Week100_Bulk)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Week100_Floor", Week100_Floor)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const bench::Scale sc = bench::scale();
    std::printf("\n%s, %d employees, %d years\n", sc.pg.isEmpty() ? "SQLite" : "PostgreSQL", sc.employees, sc.years);
    std::printf("%-22s %12s %12s %7s  target\n", "save", "window ms", "floor ms", "ratio");
    const auto line = [&](const QString& label, const QString& store, const QString& floor, const char* target, bool ok) {
        const double t = reporter.seconds.value(store, -1), f = reporter.seconds.value(floor, -1);
        if (t < 0 || f <= 0)
            return;
        std::printf("%-22s %12.3f %12.3f %7.2f  %s\n", qPrintable(label), t * 1000, f * 1000, t / f,
                    target ? (ok && t / f <= 1.5 ? "met" : target) : "");
    };
    for (int years : {1, 10}) {
        const QString s = QStringLiteral("Save_Store/%1").arg(years), f = QStringLiteral("Save_Floor/%1").arg(years);
        line(QStringLiteral("%1 year(s)").arg(years), s, f, "MISSED (<= 1.5x floor; ten years < 200 ms)",
             years != 10 || reporter.seconds.value(s) < 0.2);
    }
    // One transaction per employee is the price of saving through the window.
    line(QStringLiteral("1 week x 100, windows"), QStringLiteral("Week100_Store"), QStringLiteral("Week100_Floor"),
         nullptr, true);
    line(QStringLiteral("1 week x 100, bulk"), QStringLiteral("Week100_Bulk"), QStringLiteral("Week100_Floor"), nullptr, true);
    const double windows = reporter.seconds.value(QStringLiteral("Week100_Store"), -1);
    const double bulk = reporter.seconds.value(QStringLiteral("Week100_Bulk"), -1);
    if (windows > 0 && bulk > 0)
        std::printf("1 week x 100: one window per employee takes %.1fx the bulk entry's one transaction\n",
                    windows / bulk);
    g_added.reset();
    g_floor.reset();
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
