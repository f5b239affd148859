// The absence exports of all employees of the demo database for one year: the calendar file
// and the CSV list per day, each beside its floor, the engine's bare read of the same rows.
#include "benchsupport.h"
#include "domain/abwexport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace kavendro;

namespace {

std::unique_ptr<store::Database> g_db;
std::unique_ptr<bench::EngineFloor> g_floor;
QString g_dir;

AbsenceChoice jahr()
{
    AbsenceChoice a;
    const int y = bench::benchDay().year();
    a.from = QDate(y, 1, 1);
    a.to = QDate(y, 12, 31);
    return a;
}

// The whole export as the export window makes it: read, runs, text and the file written, its
// progress told to a counter instead of the window (kavendro-db makes it without progress).
void exportBench(benchmark::State& st, AbsenceFile kind, const QString& file)
{
    for (auto _ : st) {
        int told = 0;
        const AbsenceExport e = exportAbsences(*g_db, jahr(), kind, g_dir + file, QDateTime::currentDateTimeUtc(),
                                               [&](int, int) { ++told; });
        if (!e.errors.isEmpty())
            std::abort();
        st.counters["days"] = double(e.days);
        if (kind == AbsenceFile::Ics)
            st.counters["events"] = double(e.entries);
        st.counters["told"] = double(told);
    }
}

void Export_Ics(benchmark::State& st) { exportBench(st, AbsenceFile::Ics, QStringLiteral("/a.ics")); }

void Export_Csv(benchmark::State& st) { exportBench(st, AbsenceFile::CsvDays, QStringLiteral("/a.csv")); }

// The floor: the engine's C interface reading the rows the export reads (the staff snapshot's
// change stamp, the holidays, the year's days with the fields the export uses), nothing made of
// them.
void Export_Floor(benchmark::State& st)
{
    const AbsenceChoice a = jahr();
    const QVariantList range{store::dateValue(a.from), store::dateValue(a.to)};
    for (auto _ : st) {
        g_floor->run(QStringLiteral("SELECT Stand FROM Aenderungen WHERE Tabelle = ?"), {QStringLiteral("Mitarb")}, "i");
        g_floor->run(QStringLiteral("SELECT id, Datum, Bez, Farbe FROM Feiertag WHERE geloescht = 0 AND Datum >= ? "
                                    "AND Datum <= ? ORDER BY Datum, id"),
                     range, "itti");
        st.counters["days"] = double(g_floor->run(
            QStringLiteral("SELECT LfdNr, Datum, Grund, Genehmigt, Info, VertrLfdNr, Wert FROM Kalender "
                           "WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum, LfdNr"),
            range, "ittitir"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_db = bench::openData();
    g_floor = std::make_unique<bench::EngineFloor>(bench::ensureData());
    g_db->staff();   // loaded once, as at the program's start
    QTemporaryDir dir;
    g_dir = dir.path();
    benchmark::RegisterBenchmark("Export_Ics", Export_Ics)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Export_Csv", Export_Csv)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Export_Floor", Export_Floor)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double floor = reporter.seconds.value(QStringLiteral("Export_Floor"), -1);
    std::printf("\n%-28s %10s %10s %7s  target\n", "export, all employees, 1 year", "ms", "floor ms", "ratio");
    for (const char* name : {"Export_Ics", "Export_Csv"}) {
        const double s = reporter.seconds.value(QString::fromLatin1(name), -1);
        if (s < 0 || floor <= 0)
            continue;
        std::printf("%-28s %10.1f %10.1f %7.2f  %s\n", name, s * 1000, floor * 1000, s / floor,
                    s < 1.0 ? "met (< 1 s)" : "MISSED (< 1 s)");
    }
    g_floor.reset();
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
