// The team entry on the demo database: one week (Monday to Sunday, weekdays written) for 100
// employees added for the run, beside its floor: the same rows written by the engine's C
// interface (sqlite3 or libpq), upserts of up to 200 rows a statement prepared once, in one
// transaction. Each iteration starts with those employees holding one day of another reason per
// tenth employee, which the entry leaves alone (the default answer).
#include "benchsupport.h"
#include "domain/planviews.h"
#include "domain/sammeleintrag.h"
#include "store/database.h"
#include "store/grund.h"
#include "store/kalender.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kavendro;

namespace {

std::unique_ptr<store::Database> g_db;
std::unique_ptr<bench::EngineFloor> g_floor;
std::unique_ptr<bench::AddedEmployees> g_added;
QList<int> g_staff;
AbsenceSave g_save;

void reset()
{
    g_added->clearDays();
    QList<store::KalenderRow> krank;
    for (int i = 0; i < g_staff.size(); i += 10) {
        store::KalenderRow r;
        r.LfdNr = g_staff[i];
        r.Datum = g_save.from.addDays(2);
        r.Grund = QStringLiteral("Krank");
        krank << r;
    }
    store::Kalender(*g_db).upsertMany(krank);
}

void Team_Store(benchmark::State& st)
{
    for (auto _ : st) {
        st.PauseTiming();
        reset();
        st.ResumeTiming();
        st.counters["rows"] = double(saveBulkEntry(*g_db, g_save, g_staff, false));
    }
}

// The floor: the same rows, computed beforehand, written through the engine's C interface.
void Team_Floor(benchmark::State& st)
{
    reset();
    const BulkPlan plan = planBulkEntry(*g_db, g_save, g_staff);
    QList<store::KalenderRow> rows;
    for (int nr : g_staff)
        for (const QDate& d : plan.days) {
            if (d == g_save.from.addDays(2) && g_staff.indexOf(nr) % 10 == 0)
                continue;
            store::KalenderRow r = g_save.entry;
            r.LfdNr = nr;
            r.Datum = d;
            rows << r;
        }
    for (auto _ : st) {
        st.PauseTiming();
        reset();
        st.ResumeTiming();
        bench::floorUpsert(*g_floor, rows);
        st.counters["rows"] = double(rows.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_db = bench::openData();
    g_floor = std::make_unique<bench::EngineFloor>(bench::ensureData());
    g_added = std::make_unique<bench::AddedEmployees>(*g_db, QStringLiteral("MESSUNG-TEAM"), 100,
                                                      QStringLiteral("Vertrieb"));
    g_staff = g_added->numbers();
    try {
        // A reason of the demo other than the one of the days left alone.
        for (const auto& g : store::Grund(*g_db).all())
            if (store::trimmedRight(g.Grund) != QLatin1String("Krank")) {
                g_save.entry.GrundNr = g.GrundNr;
                g_save.entry.Grund = g.Grund;
                g_save.entry.GrundFarbe = g.GrundFarbe;
                break;
            }
        if (g_save.entry.Grund.isEmpty()) {
            std::fprintf(stderr, "the demo has no reasons\n");
            return 1;
        }
    } catch (const store::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    g_save.entry.Info = QStringLiteral("Hannover");
    g_save.entry.Genehmigt = true;
    g_save.entry.UserName = QStringLiteral("Planer");
    g_save.from = mondayOf(bench::benchDay().addDays(7));
    g_save.to = g_save.from.addDays(6);

    benchmark::RegisterBenchmark("Team_Store", Team_Store)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Team_Floor", Team_Floor)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double store = reporter.seconds.value(QStringLiteral("Team_Store"), -1);
    const double floor = reporter.seconds.value(QStringLiteral("Team_Floor"), -1);
    if (store >= 0 && floor > 0) {
        const double ratio = store / floor;
        std::printf("\n%-22s %12s %12s %7s  target\n", "team entry", "store ms", "floor ms", "ratio");
        std::printf("%-22s %12.3f %12.3f %7.2f  %s\n", "100 employees, 1 week", store * 1000, floor * 1000, ratio,
                    ratio <= 1.5 ? "met" : "MISSED (<= 1.5x floor)");
    }
    g_added.reset();
    g_floor.reset();
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
