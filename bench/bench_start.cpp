// The program's start on the demo database, as runKavendro runs it (offscreen, the splash left
// out: it only waits): the part up to the user prompt, and the part the user waits for, from
// "OK" in the user prompt to the planner filled (the planner's reads, tree and views, and the
// optional windows of the start, none of which opens here).
#include "benchsupport.h"
#include "app/appfenster.h"
#include "app/program.h"
#include "domain/programstate.h"
#include "forms/basis/qtdialoge.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace kavendro;

namespace {

// The real windows; the user prompt is answered with "OK" at once, and the clock starts there.
class StartFenster : public AppFenster {
public:
    QElapsedTimer sinceOk;
    bool UserBea(QWidget*) override
    {
        sinceOk.start();
        return true;
    }
};

QString g_data;
double g_untilPrompt = -1;   // the start's work before the prompt, seconds, in the last run

void Start(benchmark::State& s)
{
    QTemporaryDir dir;
    const QString start = dir.filePath(QStringLiteral("start")), config = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(start);
    QDir().mkpath(config);
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    {
        QFile ini(start + QStringLiteral("/KOV.ini"));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(("[DATEN]\nDaten_Pfad=" + g_data + "/\n").toUtf8()) < 0)
            std::abort();
    }
    QtDialoge dialoge;
    installDialoge(&dialoge);
    StartFenster fenster;
    installFenster(&fenster);
    double beforeOk = 0;
    for (auto _ : s) {
        QDir::setCurrent(start);
        QElapsedTimer whole;
        whole.start();
        StartOptions o;
        o.showSplash = false;
        o.random = [] { return 0.99; };   // no online news
        Program program(o);
        if (!program.start()) {
            s.SkipWithError("the start ended");
            break;
        }
        QCoreApplication::processEvents();
        const double afterOk = double(fenster.sinceOk.nsecsElapsed()) / 1e9;
        beforeOk += double(whole.nsecsElapsed()) / 1e9 - afterOk;
        s.SetIterationTime(afterOk);
        program.Ende();
    }
    s.counters["until prompt ms"] = benchmark::Counter(beforeOk * 1e3, benchmark::Counter::kAvgIterations);
    if (s.iterations() > 0)
        g_untilPrompt = beforeOk / double(s.iterations());
    installFenster(nullptr);
    installDialoge(nullptr);
    QDir::setCurrent(QDir::tempPath());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_data = QFileInfo(bench::ensureData()).absolutePath();
    benchmark::RegisterBenchmark("Start_OkToPlaner", Start)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const bench::Scale sc = bench::scale();
    const double t = reporter.seconds.value(QStringLiteral("Start_OkToPlaner/manual_time"), -1);
    const double target = sc.employees > 10000 ? 0.5 : 0.2;
    if (t > 0)
        std::printf("\nstart, OK in the user prompt to the planner filled: %.0f ms  %s (< %.0f ms at %d employees)\n", t * 1e3,
                    bench::verdict(t < target), target * 1e3, sc.employees);
    if (g_untilPrompt >= 0)
        std::printf("start's work up to the user prompt, done while the splash shows (at least 2 s): %.0f ms\n",
                    g_untilPrompt * 1e3);
    benchmark::Shutdown();
    return 0;
}
