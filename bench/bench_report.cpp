// The month report on the large demo database, by department (grouping 2) and without grouping
// (1): its data (rep01erzeuge: reads, lines, totals, order) beside the store reads it makes and
// beside their floor, the engine's C interface on the same connection reading the same rows and
// fields (the staff come from the connection's snapshot, loaded once before); the whole report
// (data, report data, pages) written as PDF, beside a lean renderer of the same pages (the floor's
// reads, then the engine's page contents, laid out beforehand, painted with the cheapest calls on
// the same device); the preview window until its first pages are on the screen, beside the
// floor's reads and the cheapest Qt view painting the same lean pages in the same place; the peak
// memory, and the memory of the program before a preview and after it was closed.
#include "benchsupport.h"
#include "domain/programstate.h"
#include "domain/rep01.h"
#include "forms/ausgabe/druck.h"
#include "forms/basis/previewwindow.h"
#include "forms/basis/qtdialoge.h"
#include "output/rep01bericht.h"
#include "output/reportdefinition.h"
#include "output/reportengine.h"
#include "output/spreadsheet.h"
#include "store/abt.h"
#include "store/grp.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/planerqueries.h"
#include "store/staff.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/resource.h>

using namespace kavendro;

namespace {

std::unique_ptr<store::Database> g_db;
std::unique_ptr<bench::EngineFloor> g_floor;
QDate g_day;
int g_pages = 0;

Rep01Choices choices(int grouping)
{
    Rep01Choices a;
    a.hMonat = g_day.month();
    a.hJahr = g_day.year();
    a.hGruppierung = grouping;
    return a;
}
QDate first() { return QDate(g_day.year(), g_day.month(), 1); }
QDate last() { return first().addMonths(1).addDays(-1); }

void Report_Data(benchmark::State& s)
{
    const Rep01Choices a = choices(int(s.range(0)));
    for (auto _ : s) {
        Rep01 r = rep01erzeuge(*g_db, a, {});
        benchmark::DoNotOptimize(r);
        s.counters["lines"] = double(r.lines.size());
    }
}
// The reads the report data makes: the staff snapshot (its change stamp; the snapshot itself is
// kept between reads) and the month's days with the fields the table uses, each taken as it is
// read.
void Report_Reads(benchmark::State& s)
{
    for (auto _ : s) {
        auto m = g_db->staff();
        qint64 days = 0;
        store::reasonDaysBetween(*g_db, first(), last(), [&](int nr, const QDate& d, QByteArrayView reason, bool approved) {
            benchmark::DoNotOptimize(nr + d.day() + reason.size() + int(approved));
            ++days;
        });
        benchmark::DoNotOptimize(m);
        s.counters["rows"] = double(m->rows.size() + days);
    }
}
// The floor's reads: the same rows and fields through the engine's C interface, each value
// fetched as its column holds it; returns the rows.
qint64 floorReads()
{
    static const QString stamp = QStringLiteral("SELECT Stand FROM Aenderungen WHERE Tabelle = ?");
    static const QString days = QStringLiteral("SELECT LfdNr, Datum, Grund, Genehmigt FROM Kalender "
                                               "WHERE geloescht = 0 AND Datum >= ? AND Datum <= ?");
    g_floor->run(stamp, {QStringLiteral("Mitarb")}, "i");
    return g_floor->run(days, {store::dateValue(first()), store::dateValue(last())}, "itti");
}
void Report_Floor(benchmark::State& s)
{
    for (auto _ : s)
        s.counters["rows"] = double(floorReads());
}

std::optional<output::ReportDefinition> definition()
{
    QString error;
    auto d = output::ReportDefinition::load(QStringLiteral(KAVENDRO_REPORTS) + QStringLiteral("/rep01.json"), &error);
    if (!d)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return d;
}

// The engine's pages of a grouping, laid out once: what the lean renderer paints.
struct Pages {
    output::ReportLayout layout;
    QList<output::PageContent> contents;
    QPageLayout pageLayout;
};
QMap<int, Pages> g_lean;

const Pages& leanPages(int grouping)
{
    auto it = g_lean.find(grouping);
    if (it != g_lean.end())
        return *it;
    const auto def = definition();
    const Rep01Choices a = choices(grouping);
    const Rep01 r = rep01erzeuge(*g_db, a, {});
    output::ReportEngine engine(*def, output::rep01Report(r, a.hMonat, a.hJahr, first()));
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("seiten.pdf")));
    engine.applyPageLayout(pdf);
    engine.render(pdf);
    Pages p;
    p.pageLayout = pdf.pageLayout();
    p.layout = engine.layout(pdf);
    for (int nr = 0; nr < p.layout.pages.size(); ++nr)
        p.contents << engine.pageContent(p.layout, nr);
    return *g_lean.insert(grouping, p);
}

// The lean renderer: the same fills, lines and texts in the same fonts at the same places, with
// the cheapest calls: one brush per fill colour, the lines at once, a font set when it changes,
// each text a plain run from its baseline. Written out here rather than taken from the engine,
// so that the floor never follows the engine's painting.
void paintLeanPage(QPainter& p, const output::PageContent& c, const QList<QFont>& fonts)
{
    p.setPen(Qt::NoPen);
    for (const output::PageFill& f : c.fills) {
        p.setBrush(f.colour);
        p.drawRects(f.rects.constData(), int(f.rects.size()));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen());
    p.drawLines(c.lines.constData(), int(c.lines.size()));
    int font = -1;
    for (const output::PlacedText& t : c.texts) {
        if (t.font != font)
            p.setFont(fonts[font = t.font]);
        p.drawText(t.at, t.text);
    }
}
bool paintLean(QPagedPaintDevice& device, const Pages& pages)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    for (int nr = 0; nr < pages.contents.size(); ++nr) {
        if (nr > 0 && !device.newPage())
            return false;
        paintLeanPage(p, pages.contents[nr], pages.layout.fonts);
    }
    return p.end();
}

// The size of the preview window's page area, as the first preview found it.
QSize g_viewSize;

// The cheapest Qt view showing the lean pages as the preview first shows them: a scroll area
// (the base of Qt's views) whose scroll bar runs over all pages, one below the other, each whole
// in the view but for the preview's margins, painted straight onto the view with the fonts sized
// for the printer's resolution.
class LeanView : public QAbstractScrollArea {
public:
    explicit LeanView(const Pages& pages) : pages_(pages)
    {
        const double dpi = pages.layout.metrics[0].fontDpi();
        for (QFont f : pages.layout.fonts) {
            f.setPointSizeF(f.pointSizeF() * dpi / logicalDpiY());
            fonts_ << f;
        }
    }
    // The view's size for a page area of `size`.
    void resizeViewport(const QSize& size)
    {
        resize(size + QSize(verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 2 * frameWidth()));
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const QRectF paper = pages_.pageLayout.fullRectPixels(int(pages_.layout.metrics[0].fontDpi()));
        scale_ = std::min((viewport()->width() - 2.0 * gap) / paper.width(), (viewport()->height() - 2.0 * gap) / paper.height());
        step_ = paper.height() * scale_ + gap;
        verticalScrollBar()->setRange(0, std::max(0, int(gap + pages_.contents.size() * step_) - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), Qt::darkGray);
        const int dpi = int(pages_.layout.metrics[0].fontDpi());
        const QRectF paper = pages_.pageLayout.fullRectPixels(dpi), area = pages_.pageLayout.paintRectPixels(dpi);
        const double left = (viewport()->width() - paper.width() * scale_) / 2;
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        for (int nr = 0; nr < pages_.contents.size() && gap + nr * step_ < viewport()->height(); ++nr) {
            p.resetTransform();
            p.fillRect(QRectF(left, gap + nr * step_, paper.width() * scale_, paper.height() * scale_), Qt::white);
            p.translate(left, gap + nr * step_);
            p.scale(scale_, scale_);
            p.translate(area.topLeft() - paper.topLeft());
            paintLeanPage(p, pages_.contents[nr], fonts_);
        }
    }

private:
    static constexpr int gap = 12;
    const Pages& pages_;
    QList<QFont> fonts_;
    double scale_ = 1, step_ = 1;
};

// Closes the preview window once it is shown, after painting what it shows again; the caller
// keeps the returned timer as long as the preview may open.
std::unique_ptr<QTimer> closePreviewWhenShown()
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(0);
    // Only from the preview window's own event loop: events processed while it paints come
    // before that loop, which a window closed then would never leave.
    const int level = QThread::currentThread()->loopLevel();
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [t = timer.get(), level] {
        if (QThread::currentThread()->loopLevel() <= level)
            return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* preview = qobject_cast<PreviewWindow*>(w); preview && preview->isVisible()) {
                auto* view = preview->findChild<QAbstractScrollArea*>(QStringLiteral("pages"));
                g_viewSize = view->viewport()->size();
                benchmark::DoNotOptimize(view->grab());
                t->stop();
                preview->reject();
                return;
            }
        }
    });
    timer->start();
    return timer;
}

// The lean pages in the cheapest view, closed once they are on the screen.
void showLean(const Pages& pages)
{
    LeanView view(pages);
    if (g_viewSize.isValid())
        view.resizeViewport(g_viewSize);
    else if (const QScreen* s = view.screen())
        view.resizeViewport(s->availableGeometry().size());
    view.show();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        benchmark::DoNotOptimize(view.grab());
        loop.quit();
    });
    loop.exec();
}

void Report_Pdf(benchmark::State& s)
{
    const Rep01Choices a = choices(int(s.range(0)));
    const auto def = definition();
    if (!def) {
        s.SkipWithError("no report definition");
        return;
    }
    QTemporaryDir dir;
    for (auto _ : s) {
        const Rep01 r = rep01erzeuge(*g_db, a, {});
        output::ReportEngine engine(*def, output::rep01Report(r, a.hMonat, a.hJahr, first()));
        QPdfWriter pdf(dir.filePath(QStringLiteral("bericht.pdf")));
        engine.applyPageLayout(pdf);
        g_pages = 0;
        if (!engine.render(pdf, [](int page, int) { g_pages = std::max(g_pages, page); }))
            s.SkipWithError("render failed");
        s.counters["pages"] = double(g_pages);
    }
}
void Report_PdfFloor(benchmark::State& s)
{
    const Pages& pages = leanPages(int(s.range(0)));
    QTemporaryDir dir;
    for (auto _ : s) {
        floorReads();
        QPdfWriter pdf(dir.filePath(QStringLiteral("lean.pdf")));
        pdf.setPageLayout(pages.pageLayout);
        if (!paintLean(pdf, pages))
            s.SkipWithError("lean render failed");
    }
}

// As "Vorschau" in the print window does it: data, report data, the preview window until its
// first pages are on the screen; returns the pages.
int preview(const output::ReportDefinition& def, const Rep01Choices& a)
{
    const Rep01 r = rep01erzeuge(*g_db, a, {});
    output::ReportEngine engine(def, output::rep01Report(r, a.hMonat, a.hJahr, first()));
    QPrinter printer(QPrinter::HighResolution);
    engine.applyPageLayout(printer);
    output::ReportLayout laidOut;
    const auto closer = closePreviewWhenShown();
    QtDialoge().preview(nullptr, printer, reportPages(engine, laidOut), QStringLiteral("bericht.pdf"));
    return int(laidOut.pages.size());
}
void Report_Preview(benchmark::State& s)
{
    const Rep01Choices a = choices(int(s.range(0)));
    const auto def = definition();
    if (!def) {
        s.SkipWithError("no report definition");
        return;
    }
    for (auto _ : s)
        s.counters["pages"] = double(preview(*def, a));
}
void Report_PreviewFloor(benchmark::State& s)
{
    const Pages& pages = leanPages(int(s.range(0)));
    // The floor shows its pages in the preview's page area.
    if (const auto def = definition(); def && !g_viewSize.isValid())
        preview(*def, choices(int(s.range(0))));
    for (auto _ : s) {
        floorReads();
        showLean(pages);
    }
}

// Per grouping and selection the number of lines and a hash of every field of every line (as
// the report and the spreadsheet take them) with the headlines: two builds that print the same
// made the same tables.
int printLines()
{
    const auto staff = g_db->staff();
    const QList<store::AbtRow> departments = store::Abt(*g_db).all();
    const QList<store::GrpRow> groups = store::Grp(*g_db).all();
    const QList<store::GrundRow> reasons = store::Grund(*g_db).all();
    const auto some = [](const QStringList& names) {
        Rep01Selection s;
        s.alle = false;
        for (qsizetype i = 0; i < names.size(); i += 2)
            s.names << names[i];
        s.current = s.names.value(0);
        return s;
    };
    QStringList d, g, k;
    for (const auto& r : departments)
        d << r.Abteilung;
    for (const auto& r : groups)
        g << r.Gruppe;
    for (const auto& r : reasons)
        k << r.Grund;
    for (int grouping = 1; grouping <= 5; ++grouping)
        for (const bool chosen : {false, true}) {
            Rep01Choices a = choices(grouping);
            if (chosen) {
                a.hDeaktiv = true;
                a.department = some(d);
                a.group = some(g);
                a.reason = some(k);
            }
            const Rep01 r = rep01erzeuge(*g_db, a, {});
            QCryptographicHash h(QCryptographicHash::Sha256);
            const auto add = [&h](const QVariant& v) {
                h.addData(QByteArray(v.typeName() ? v.typeName() : "-") + '\x1f' + v.toString().toUtf8() + '\x1e');
            };
            add(r.hHeadline1);
            add(r.hHeadline2);
            add(r.report);
            for (const auto& z : r.lines)
                for (const QVariant& v : Rep01::values(z))
                    add(v);
            for (const QVariantList& row : output::rep01Table(r))
                for (const QVariant& v : row)
                    add(v.userType() == qMetaTypeId<output::Share>() ? QVariant(v.value<output::Share>().value) : v);
            std::printf("grouping %d%s: %lld lines, %s\n", grouping, chosen ? " chosen" : "", qlonglong(r.lines.size()),
                        h.result().toHex().constData());
        }
    g_db.reset();
    return 0;
}

// The memory of the program before "Vorschau" in the print window and after the preview was
// closed, in a run of its own.
int measure(const QString& name)
{
    if (name == QLatin1String("lines"))
        return printLines();
    if (name != QLatin1String("preview"))
        return 1;
    state().db = std::move(g_db);
    state().m_beri_pfad = QStringLiteral(KAVENDRO_REPORTS);
    state().v_abteilung = state().v_gruppe = state().v_grund = {QStringLiteral("alle")};
    QtDialoge dialogs;
    installDialoge(&dialogs);
    Druck dialog;
    dialog.show();
    QCoreApplication::processEvents();
    // The running program holds the staff as the planner read it.
    state().db->staff();
    const double before = bench::residentMb();
    {
        const auto closer = closePreviewWhenShown();
        dialog.FktAusgabe(QStringLiteral("PREVIEW"));
    }
    bench::turnEventLoop();
    std::printf("before %.1f\nafter %.1f\npeak %.1f\n", before, bench::residentMb(), bench::peakMb());
    installDialoge(nullptr);
    state().db.reset();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_db = bench::openData();
    g_day = bench::benchDay();
    if (const QString m = bench::measureArgument(argc, argv); !m.isEmpty())
        return measure(m);
    g_floor = std::make_unique<bench::EngineFloor>(g_db->connection());
    g_db->staff();   // loaded once, as at the program's start

    for (int g : {1, 2}) {
        benchmark::RegisterBenchmark("Report_Data", Report_Data)->Arg(g)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Report_Pdf", Report_Pdf)->Arg(g)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Report_PdfFloor", Report_PdfFloor)->Arg(g)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Report_Preview", Report_Preview)->Arg(g)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Report_PreviewFloor", Report_PreviewFloor)->Arg(g)->Unit(benchmark::kMillisecond);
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
            std::printf("%-22s %10.2f %10.2f %7.2f %10.2f %7.2f  %s (<= 1.3x the floor's reads)\n",
                        qPrintable(QStringLiteral("data, grouping %1").arg(g)), t * 1e3, reads * 1e3, t / reads, floor * 1e3,
                        t / floor, bench::verdict(t / floor <= 1.3));
    }
    std::printf("\n%-22s %10s %10s %7s  (lean: the floor's reads, the same pages painted from their laid-out contents)\n", "whole report", "time ms",
                "lean ms", "ratio");
    for (int g : {1, 2})
        for (const char* kind : {"Pdf", "Preview"}) {
            const double t = reporter.seconds.value(QStringLiteral("Report_%1/%2").arg(QLatin1String(kind)).arg(g), -1);
            const double l = reporter.seconds.value(QStringLiteral("Report_%1Floor/%2").arg(QLatin1String(kind)).arg(g), -1);
            if (t > 0 && l > 0)
                std::printf("%-22s %10.2f %10.2f %7.2f  %s (<= 1.2x lean)%s\n",
                            qPrintable(QStringLiteral("%1, grouping %2").arg(QLatin1String(kind)).arg(g)), t * 1e3, l * 1e3,
                            t / l, bench::verdict(t / l <= 1.2),
                            qPrintable(kind[1] == 'd' ? QStringLiteral(", %1 pages").arg(g_lean.value(g).contents.size()) : QString()));
        }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("peak memory %.0f MB\n", double(u.ru_maxrss) / 1024.0);
    const auto mem = bench::measured(QCoreApplication::applicationFilePath(), QStringLiteral("preview"));
    if (mem.contains(QStringLiteral("after")))
        std::printf("memory before a preview %.0f MB, after closing it %.0f MB (%+.0f %%; peak %.0f MB)  %s (within 20 %%)\n",
                    mem[QStringLiteral("before")], mem[QStringLiteral("after")],
                    (mem[QStringLiteral("after")] / mem[QStringLiteral("before")] - 1) * 100, mem[QStringLiteral("peak")],
                    bench::verdict(mem[QStringLiteral("after")] <= 1.2 * mem[QStringLiteral("before")]));
    g_floor.reset();
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
