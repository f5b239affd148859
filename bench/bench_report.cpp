// The month report on the large demo database, by department (grouping 2) and without grouping
// (1): its data (rep01erzeuge: reads, lines, totals, order) beside the store reads it makes and
// beside their floor, the engine's C interface reading the same rows; and the whole report
// written as PDF (data, report data, pages), with the pages it has and the peak memory.
#include "benchsupport.h"
#include "domain/rep01.h"
#include "output/rep01bericht.h"
#include "output/reportdefinition.h"
#include "output/reportengine.h"
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

using namespace kavendro;

namespace {

std::unique_ptr<store::Database> g_db;
std::unique_ptr<bench::EngineFloor> g_floor;
QDate g_day;
int g_pages = 0;

Rep01Auswahl auswahl(int gruppierung)
{
    Rep01Auswahl a;
    a.hMonat = g_day.month();
    a.hJahr = g_day.year();
    a.hGruppierung = gruppierung;
    return a;
}
QDate first() { return QDate(g_day.year(), g_day.month(), 1); }
QDate last() { return first().addMonths(1).addDays(-1); }

void Report_Data(benchmark::State& s)
{
    const Rep01Auswahl a = auswahl(int(s.range(0)));
    for (auto _ : s) {
        Rep01 r = rep01erzeuge(*g_db, a, {});
        benchmark::DoNotOptimize(r);
        s.counters["lines"] = double(r.zeilen.size());
    }
}
// The reads the report data makes (employees in last-name order, the month's absences).
void Report_Reads(benchmark::State& s)
{
    for (auto _ : s) {
        auto m = store::Mitarb(*g_db).all(store::Mitarb::Order::nachname);
        auto k = store::Kalender(*g_db).between(first(), last());
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(k);
        s.counters["rows"] = double(m.size() + k.size());
    }
}
void Report_Floor(benchmark::State& s)
{
    static const QString staff = QStringLiteral(
        "SELECT id, LfdNr, Nachname, Vorname, Kuerzel, Abteilung, Tel, EMail, Info, VertrLfdNr, Bild, EinDatum, "
        "AusDatum, PersonalNr, deAktiv, Anrede, GebDatum, BeschArt FROM Mitarb WHERE geloescht = 0 "
        "ORDER BY nachname_key, id");
    static const QString days = QStringLiteral(
        "SELECT id, LfdNr, Datum, GrundNr, Grund, GrundFarbe, Info, Wert, VertrLfdNr, Genehmigt, UserName "
        "FROM Kalender WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum, LfdNr");
    for (auto _ : s) {
        qint64 n = g_floor->run(staff);
        n += g_floor->run(days, {store::dateValue(first()), store::dateValue(last())});
        s.counters["rows"] = double(n);
    }
}
void Report_Pdf(benchmark::State& s)
{
    const Rep01Auswahl a = auswahl(int(s.range(0)));
    QString error;
    const auto definition =
        output::ReportDefinition::load(QStringLiteral(KAVENDRO_REPORTS) + QStringLiteral("/rep01.json"), &error);
    if (!definition) {
        s.SkipWithError(qPrintable(error));
        return;
    }
    QTemporaryDir dir;
    for (auto _ : s) {
        const Rep01 r = rep01erzeuge(*g_db, a, {});
        output::ReportEngine engine(*definition, output::rep01Bericht(r, a.hMonat, a.hJahr, first()));
        QPdfWriter pdf(dir.filePath(QStringLiteral("bericht.pdf")));
        g_pages = 0;
        if (!engine.render(pdf, [](int page, int) { g_pages = std::max(g_pages, page); }))
            s.SkipWithError("render failed");
        s.counters["pages"] = double(g_pages);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    g_db = bench::openData();
    g_floor = std::make_unique<bench::EngineFloor>(bench::ensureData());
    g_day = bench::benchDay();

    for (int g : {1, 2}) {
        benchmark::RegisterBenchmark("Report_Data", Report_Data)->Arg(g)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Report_Pdf", Report_Pdf)->Arg(g)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Report_Reads", Report_Reads)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Report_Floor", Report_Floor)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const bench::Scale sc = bench::scale();
    std::printf("\n%s, %d employees, %d years\n", sc.pg.isEmpty() ? "SQLite" : "PostgreSQL", sc.employees, sc.years);
    const double reads = reporter.seconds.value(QStringLiteral("Report_Reads"), -1);
    const double floor = reporter.seconds.value(QStringLiteral("Report_Floor"), -1);
    std::printf("%-22s %10s %10s %7s %10s %7s\n", "month report", "time ms", "reads ms", "ratio", "floor ms", "ratio");
    for (int g : {1, 2}) {
        const double t = reporter.seconds.value(QStringLiteral("Report_Data/%1").arg(g), -1);
        if (t > 0 && reads > 0 && floor > 0)
            std::printf("%-22s %10.2f %10.2f %7.2f %10.2f %7.2f  %s\n", qPrintable(QStringLiteral("data, grouping %1").arg(g)),
                        t * 1e3, reads * 1e3, t / reads, floor * 1e3, t / floor,
                        t / reads <= 1.3 ? "met (<= 1.3x its reads)" : "MISSED (<= 1.3x its reads)");
        const double p = reporter.seconds.value(QStringLiteral("Report_Pdf/%1").arg(g), -1);
        if (p > 0)
            std::printf("%-22s %10.2f %10s %7s %10.2f %7.2f  (%d pages)\n", qPrintable(QStringLiteral("PDF, grouping %1").arg(g)),
                        p * 1e3, "", "", floor * 1e3, p / floor, g_pages);
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("peak memory %.0f MB\n", double(u.ru_maxrss) / 1024.0);
    g_floor.reset();
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
