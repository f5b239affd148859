// The planner on a large demo database (10,000 employees, 10 years of absences unless bench.sh is
// given another size): the full rebuild of the three views (AktualisiereTag: reads, texts and
// filling the controls) beside its floor, the engine's C interface making the reads it needs;
// and the employee tree in its three views beside its floor, those reads plus the cheapest Qt
// view showing as many rows (a QTreeView over a flat model answering from the employee rows);
// the tree as the planner shows it (headings closed) and with every heading open.
// The demo database is made once by kavendro-db into <build>/benchdata and reused.
#include "benchsupport.h"
#include "domain/mittree.h"
#include "domain/planviews.h"
#include "domain/programstate.h"
#include "forms/planer/planer.h"
#include "store/database.h"
#include "store/planerqueries.h"
#include "store/staff.h"
#include "widgets/treelist.h"

#include <QAbstractTableModel>
#include <QTreeView>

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

std::unique_ptr<bench::EngineFloor> g_floor;

// Each value fetched as its column holds it (`kinds`: see EngineFloor::run).
qint64 floorRead(const QString& sql, const QVariantList& binds, const char* kinds) { return g_floor->run(sql, binds, kinds); }

// The cheapest view of the tree's rows: a flat model answering from the employee rows.
class FlatModel : public QAbstractTableModel {
public:
    std::vector<const store::MitarbRow*> rows;
    int rowCount(const QModelIndex& p) const override { return p.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex&) const override { return 4; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        const store::MitarbRow& m = *rows[size_t(i.row())];
        switch (i.column()) {
        case 0: return QString(m.Nachname + QLatin1Char(' ') + m.Vorname);
        case 1: return m.Tel;
        case 2: return m.Kuerzel;
        default: return m.LfdNr;
        }
    }
    void fill(std::vector<const store::MitarbRow*> r)
    {
        beginResetModel();
        rows = std::move(r);
        endResetModel();
    }
};
QTreeView* g_flatView = nullptr;
FlatModel* g_flatModel = nullptr;
int g_treeNodes[4] = {};

// The reads of one rebuild, as readPlanViews makes them: the check of the staff snapshot (the
// employees themselves are kept by the connection until Mitarb changes; the birthdays come from
// them), the absences of the week, who is absent on the month's other days and the month's
// holidays (no group filter is set, so no membership read).
qint64 viewsFloor()
{
    const QString list = g_floor->postgres() ? QStringLiteral("string_agg(CAST(LfdNr AS TEXT), ',')")
                                             : QStringLiteral("group_concat(LfdNr, ',')");
    static const QString stamp = QStringLiteral("SELECT Stand FROM Aenderungen WHERE Tabelle = ?");
    static const QString week = QStringLiteral(
        "SELECT LfdNr, Datum, Grund, Genehmigt, Info, VertrLfdNr, Wert FROM Kalender "
        "WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum, LfdNr");
    // The month's days outside the week (those inside come with the week's rows).
    const QString perDay = QStringLiteral(
        "SELECT Datum, %1 FROM Kalender WHERE geloescht = 0 AND Datum >= ? "
        "AND Datum <= ? GROUP BY Datum").arg(list);
    const QString month = perDay + QStringLiteral(" UNION ALL ") + perDay + QStringLiteral(" ORDER BY 1");
    static const QString holidays =
        QStringLiteral("SELECT id, Datum, Bez, Farbe FROM Feiertag WHERE geloescht = 0 AND Datum >= ? AND Datum <= ? ORDER BY Datum");
    const QDate monday = mondayOf(g_day);
    const QDate first(g_day.year(), g_day.month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    qint64 n = floorRead(stamp, {QStringLiteral("Mitarb")}, "i");
    n += floorRead(week, {store::dateValue(monday), store::dateValue(monday.addDays(6))}, "ittitir");
    n += floorRead(month, {store::dateValue(first), store::dateValue(std::min(last, monday.addDays(-1))),
                          store::dateValue(std::max(first, monday.addDays(7))), store::dateValue(last)}, "tt");
    n += floorRead(holidays, {store::dateValue(first), store::dateValue(last)}, "itti");
    return n;
}

// The same with a group filter set: the demo's largest group; its memberships are read too.
QString g_group;
void Views_Group(benchmark::State& s)
{
    state().m_gruppe = g_group;
    g_planer->FktAktDatum(g_day);
    for (auto _ : s)
        g_planer->AktualisiereTag();
    state().m_gruppe.clear();
}
void Views_GroupFloor(benchmark::State& s)
{
    static const QString members = QStringLiteral("SELECT LfdNr, Gruppe FROM MitGrp WHERE geloescht = 0 AND gruppe_key = ?");
    for (auto _ : s)
        s.counters["rows"] = double(viewsFloor() + floorRead(members, {store::sortKey(g_group)}, "it"));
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
        s.counters["entries"] = double(v.day.count());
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

// The tree filled and laid out, as it is before it is painted.
void Tree_Full(benchmark::State& s)
{
    const int view = int(s.range(0));
    auto* tree = g_planer->findChild<TreeList*>();
    for (auto _ : s) {
        g_planer->FktReadTree(view);
        tree->doItemsLayout();
    }
    g_treeNodes[view] = tree->nodeCount();
}
// The same with every heading open ("Alle aufklappen"): the tree lays out as many rows as its
// floor (opening lays the tree out at once).
void Tree_Open(benchmark::State& s)
{
    const int view = int(s.range(0));
    auto* tree = g_planer->findChild<TreeList*>();
    for (auto _ : s) {
        g_planer->FktReadTree(view);
        tree->expandAllNodes();
    }
}
void Tree_Data(benchmark::State& s)
{
    const int view = int(s.range(0));
    const MitFilter filter = MitFilter::fromState(state());
    for (auto _ : s) {
        auto nodes = readEmployeeTree(*state().db, view, filter);
        benchmark::DoNotOptimize(nodes);
        s.counters["nodes"] = double(nodes.size());
    }
}
void Tree_Floor(benchmark::State& s)
{
    const int view = int(s.range(0));
    // The employees come from the connection's snapshot: only its stamp is read (and the
    // memberships for the group view); then as many rows as the tree has are shown.
    const QString stamp = QStringLiteral("SELECT Stand FROM Aenderungen WHERE Tabelle = ?");
    // The memberships as the store reads them (in the table's order; it puts them in group order).
    const QString groups = QStringLiteral("SELECT id, LfdNr, Gruppe, gruppe_key FROM MitGrp WHERE geloescht + 0 = 0");
    const auto staff = state().db->staff();
    const size_t nodes = size_t(std::max(1, g_treeNodes[view]));
    for (auto _ : s) {
        qint64 n = floorRead(stamp, {QStringLiteral("Mitarb")}, "i");
        if (view == 3)
            n += g_floor->run(groups, {}, "iitt");
        std::vector<const store::MitarbRow*> rows;
        rows.reserve(nodes);
        for (size_t i = 0; i < nodes && !staff->rows.isEmpty(); ++i)
            rows.push_back(&staff->rows[qsizetype(i % size_t(staff->rows.size()))]);
        g_flatModel->fill(std::move(rows));
        g_flatView->doItemsLayout();
        s.counters["rows"] = double(n + qint64(nodes));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    state().db = bench::openData();
    g_floor = std::make_unique<bench::EngineFloor>(bench::ensureData());
    g_day = bench::benchDay();
    FlatModel flatModel;
    QTreeView flatView;
    flatView.setUniformRowHeights(true);
    flatView.setRootIsDecorated(false);
    flatView.setModel(&flatModel);
    flatView.resize(300, 600);
    flatView.show();
    g_flatModel = &flatModel;
    g_flatView = &flatView;
    state().m_deaktiv = QStringLiteral("1");
    Planer planer;
    planer.resize(Planer::designSize());
    planer.show();
    g_planer = &planer;

    benchmark::RegisterBenchmark("Views_Full", Views_Full)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Views_Data", Views_Data)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Views_Store", Views_Store)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Views_Floor", Views_Floor)->Unit(benchmark::kMillisecond);
    {
        QSqlQuery q(state().db->connection());
        q.exec(QStringLiteral("SELECT MIN(Gruppe) FROM MitGrp WHERE geloescht = 0 GROUP BY gruppe_key ORDER BY COUNT(*) DESC"));
        if (q.next())
            g_group = q.value(0).toString();
    }
    if (!g_group.isEmpty()) {
        benchmark::RegisterBenchmark("Views_Group", Views_Group)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Views_GroupFloor", Views_GroupFloor)->Unit(benchmark::kMillisecond);
    }
    // Each tree view before its floor, which shows as many rows as the tree had.
    for (int view = 1; view <= 3; ++view) {
        benchmark::RegisterBenchmark("Tree_Full", Tree_Full)->Arg(view)->Unit(benchmark::kMillisecond);
        if (view > 1)
            benchmark::RegisterBenchmark("Tree_Open", Tree_Open)->Arg(view)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Tree_Data", Tree_Data)->Arg(view)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Tree_Floor", Tree_Floor)->Arg(view)->Unit(benchmark::kMillisecond);
    }

    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const bench::Scale sc = bench::scale();
    std::printf("\n%s, %d employees, %d years\n", sc.pg.isEmpty() ? "SQLite" : "PostgreSQL", sc.employees, sc.years);
    std::printf("%-22s %12s %12s %8s\n", "operation", "time [ms]", "floor [ms]", "ratio");
    auto line = [&](const QString& name, const QString& floor) {
        const double t = reporter.seconds.value(name) * 1e3, f = reporter.seconds.value(floor) * 1e3;
        if (t > 0 && f > 0)
            std::printf("%-22s %12.2f %12.2f %8.2f\n", qPrintable(name), t, f, t / f);
    };
    line(QStringLiteral("Views_Full"), QStringLiteral("Views_Floor"));
    line(QStringLiteral("Views_Data"), QStringLiteral("Views_Floor"));
    line(QStringLiteral("Views_Store"), QStringLiteral("Views_Floor"));
    line(QStringLiteral("Views_Group"), QStringLiteral("Views_GroupFloor"));
    for (int view = 1; view <= 3; ++view) {
        line(QStringLiteral("Tree_Full/%1").arg(view), QStringLiteral("Tree_Floor/%1").arg(view));
        line(QStringLiteral("Tree_Open/%1").arg(view), QStringLiteral("Tree_Floor/%1").arg(view));
        line(QStringLiteral("Tree_Data/%1").arg(view), QStringLiteral("Tree_Floor/%1").arg(view));
    }
    g_planer = nullptr;
    g_floor.reset();
    return 0;
}
