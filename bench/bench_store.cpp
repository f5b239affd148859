// Store reads on a large demo database (10,000 employees, 10 years of absences unless bench.sh
// is given another size), each beside its floor: the engine's C interface (sqlite3 or libpq, each
// statement prepared once) reading the same rows the store needs. The absence reads take the day
// rows alone and join them in memory with the connection's staff snapshot, checked by its change
// stamp on every read, so their floor is that stamp and those day rows. AfterChange is the read
// right after a write to one employee, when the snapshot is brought up to date; its floor also
// reads that employee's row. The floors fetch each value as what its column holds, as the store's
// readers do, without asking the engine for its type.
// The demo database is made once by kavendro-db and reused.
#include "benchsupport.h"
#include "store/database.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/queries.h"
#include "store/staff.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

using namespace kavendro;

namespace {

std::unique_ptr<store::Database> g_db;
std::unique_ptr<bench::EngineFloor> g_floor;
QDate g_day;        // a working day in the middle of the covered years
int g_employee = 0; // an employee with many absence rows

const char* const KalenderCols = "k.id, k.LfdNr, k.Datum, k.GrundNr, k.Grund, k.GrundFarbe, k.Info, k.Wert, "
                                 "k.VertrLfdNr, k.Genehmigt, k.UserName";
const char* const MitarbCols = "id, LfdNr, Nachname, Vorname, Kuerzel, Abteilung, Tel, EMail, Info, VertrLfdNr, "
                               "Bild, EinDatum, AusDatum, PersonalNr, deAktiv, Anrede, GebDatum, BeschArt";

// What each column holds (EngineFloor::run).
const char* const KalenderKinds = "iitititriit";
const char* const MitarbKinds = "iitttttttittttittr";

const QString StampSql = QStringLiteral("SELECT Stand FROM Aenderungen WHERE Tabelle = ?");

// The floor of absencesBetween: the stamp, then the day rows.
qint64 floorAbsences(const QDate& from, const QDate& to)
{
    static const QString days = QStringLiteral("SELECT %1 FROM Kalender k WHERE k.geloescht = 0 AND k.Datum >= ? "
                                               "AND k.Datum <= ? ORDER BY k.Datum, k.LfdNr")
                                    .arg(QLatin1String(KalenderCols));
    g_floor->run(StampSql, {QStringLiteral("Mitarb")}, "i");
    return g_floor->run(days, {store::dateValue(from), store::dateValue(to)}, KalenderKinds);
}

// The floor of bringing the snapshot up to date after a change to one employee: the stamp and
// that employee's row.
qint64 floorOneEmployee()
{
    static const QString one = QStringLiteral("SELECT %1 FROM Mitarb WHERE geloescht = 0 AND LfdNr = ?")
                                   .arg(QLatin1String(MitarbCols));
    g_floor->run(StampSql, {QStringLiteral("Mitarb")}, "i");
    return g_floor->run(one, {g_employee}, MitarbKinds);
}

// A write to Mitarb that changes nothing but moves its stamp.
void touchMitarb()
{
    g_db->write(QStringLiteral("UPDATE Mitarb SET Tel = Tel WHERE LfdNr = ?"), {g_employee});
}

// A rename that takes the employee from one end of the last-name order to the other, each time
// the other way; undone when the benchmark ends.
struct NameKeeper {
    QString name, key;
    bool first = true, moved = false;
    NameKeeper()
    {
        QSqlQuery q = g_db->exec(QStringLiteral("SELECT Nachname, nachname_key FROM Mitarb WHERE geloescht = 0 AND LfdNr = ?"),
                                 {g_employee});
        if (q.next()) {
            name = q.value(0).toString();
            key = q.value(1).toString();
        }
    }
    void move()
    {
        moved = true;
        first = !first;
        set(first ? QStringLiteral("Aaaa") : QStringLiteral("Zzzz"), first ? QStringLiteral("AAAA") : QStringLiteral("ZZZZ"));
    }
    void set(const QString& n, const QString& k)
    {
        g_db->write(QStringLiteral("UPDATE Mitarb SET Nachname = ?, nachname_key = ? WHERE LfdNr = ?"), {n, k, g_employee});
    }
    ~NameKeeper()
    {
        if (moved)
            set(name, key);
    }
};

QDate monthStart() { return QDate(g_day.year(), g_day.month(), 1); }
QDate monthEnd() { return monthStart().addMonths(1).addDays(-1); }

void Day_Store(benchmark::State& s)
{
    for (auto _ : s) {
        auto rows = store::absencesBetween(*g_db, g_day, g_day);
        benchmark::DoNotOptimize(rows);
        s.counters["rows"] = double(rows.size());
    }
}
void Day_Floor(benchmark::State& s)
{
    for (auto _ : s)
        s.counters["rows"] = double(floorAbsences(g_day, g_day));
}
void Day_AfterChange(benchmark::State& s)
{
    for (auto _ : s) {
        s.PauseTiming();
        touchMitarb();
        s.ResumeTiming();
        auto rows = store::absencesBetween(*g_db, g_day, g_day);
        benchmark::DoNotOptimize(rows);
        s.counters["rows"] = double(rows.size());
    }
}
void Day_AfterChangeFloor(benchmark::State& s)
{
    for (auto _ : s)
        s.counters["rows"] = double(floorOneEmployee() + floorAbsences(g_day, g_day));
}
// The snapshot alone after a change to one employee. With `hold` the snapshot before the change
// is still held (as a planner view holds its own until it is rebuilt), so the unchanged
// employees are copied instead of moved; letting go of it is not timed. With `rename` the
// employee changes places in last-name order.
void snapshotAfterChange(benchmark::State& s, bool hold, bool rename = false)
{
    NameKeeper names;
    auto held = g_db->staff();
    if (!hold)
        held.reset();
    for (auto _ : s) {
        s.PauseTiming();
        if (rename)
            names.move();
        else
            touchMitarb();
        s.ResumeTiming();
        auto staff = g_db->staff();
        benchmark::DoNotOptimize(staff);
        s.counters["rows"] = double(staff->rows.size());
        s.PauseTiming();
        if (hold)
            held = std::move(staff);
        else
            staff.reset();
        s.ResumeTiming();
    }
}
void Snapshot_Store(benchmark::State& s) { snapshotAfterChange(s, false); }
void SnapshotHeld_Store(benchmark::State& s) { snapshotAfterChange(s, true); }
void SnapshotMoved_Store(benchmark::State& s) { snapshotAfterChange(s, false, true); }
void Snapshot_Floor(benchmark::State& s)
{
    for (auto _ : s)
        s.counters["rows"] = double(floorOneEmployee());
}
void SnapshotHeld_Floor(benchmark::State& s) { Snapshot_Floor(s); }
void SnapshotMoved_Floor(benchmark::State& s) { Snapshot_Floor(s); }
void Month_Store(benchmark::State& s)
{
    for (auto _ : s) {
        auto rows = store::absencesBetween(*g_db, monthStart(), monthEnd());
        benchmark::DoNotOptimize(rows);
        s.counters["rows"] = double(rows.size());
    }
}
void Month_Floor(benchmark::State& s)
{
    for (auto _ : s)
        s.counters["rows"] = double(floorAbsences(monthStart(), monthEnd()));
}
void Employee_Store(benchmark::State& s)
{
    store::Kalender kalender(*g_db);
    for (auto _ : s) {
        auto rows = kalender.forEmployee(g_employee);
        benchmark::DoNotOptimize(rows);
        s.counters["rows"] = double(rows.size());
    }
}
void Employee_Floor(benchmark::State& s)
{
    const QString sql = QStringLiteral("SELECT %1 FROM Kalender k WHERE k.geloescht = 0 AND k.LfdNr = ? ORDER BY k.Datum")
                            .arg(QLatin1String(KalenderCols));
    for (auto _ : s)
        s.counters["rows"] = double(g_floor->run(sql, {g_employee}, KalenderKinds));
}
void Staff_Store(benchmark::State& s)
{
    store::Mitarb mitarb(*g_db);
    for (auto _ : s) {
        auto rows = mitarb.all(store::Mitarb::Order::nachname);
        benchmark::DoNotOptimize(rows);
        s.counters["rows"] = double(rows.size());
    }
}
void Staff_Floor(benchmark::State& s)
{
    const QString sql = QStringLiteral("SELECT %1 FROM Mitarb WHERE geloescht = 0 ORDER BY nachname_key, id")
                            .arg(QLatin1String(MitarbCols));
    for (auto _ : s)
        s.counters["rows"] = double(g_floor->run(sql, {}, MitarbKinds));
}
// The whole snapshot read anew (as after a change the log cannot name: with the room the
// snapshot it replaces takes), beside the same rows with their two sort keys.
void SnapshotWhole_Store(benchmark::State& s)
{
    const qsizetype held = g_db->staff()->rows.size();
    for (auto _ : s) {
        auto staff = store::detail::readStaff(*g_db, held);
        benchmark::DoNotOptimize(staff);
        s.counters["rows"] = double(staff->rows.size());
    }
}
void SnapshotWhole_Floor(benchmark::State& s)
{
    const QString sql = QStringLiteral("SELECT %1, nachname_key, abteilung_key FROM Mitarb WHERE geloescht = 0 "
                                       "ORDER BY nachname_key, id")
                            .arg(QLatin1String(MitarbCols));
    static const std::string kinds = std::string(MitarbKinds) + "tt";
    for (auto _ : s)
        s.counters["rows"] = double(g_floor->run(sql, {}, kinds.c_str()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_db = bench::openData();
    g_floor = std::make_unique<bench::EngineFloor>(bench::ensureData());
    g_day = bench::benchDay();
    // The employee with the most rows in Kalender.
    {
        QSqlQuery q = g_db->exec(QStringLiteral("SELECT LfdNr FROM Kalender WHERE geloescht = 0 GROUP BY LfdNr "
                                                "ORDER BY COUNT(*) DESC, LfdNr LIMIT 1"));
        g_employee = q.next() ? q.value(0).toInt() : 1;
    }
    // The snapshot as the program holds it after its start: loaded before the first timed read,
    // which would otherwise time it once and let that decide the number of iterations.
    g_db->staff();

    const char* const names[] = {"Day_Store", "Day_Floor", "Day_AfterChange", "Day_AfterChangeFloor",
                                 "Snapshot_Store", "Snapshot_Floor", "SnapshotHeld_Store", "SnapshotHeld_Floor", "SnapshotMoved_Store",
                                 "SnapshotMoved_Floor", "Month_Store", "Month_Floor",
                                 "Employee_Store", "Employee_Floor", "Staff_Store", "Staff_Floor",
                                 "SnapshotWhole_Store", "SnapshotWhole_Floor"};
    void (*const functions[])(benchmark::State&) = {Day_Store, Day_Floor, Day_AfterChange, Day_AfterChangeFloor,
                                                    Snapshot_Store, Snapshot_Floor, SnapshotHeld_Store, SnapshotHeld_Floor, SnapshotMoved_Store,
                                                    SnapshotMoved_Floor, Month_Store, Month_Floor,
                                                    Employee_Store, Employee_Floor, Staff_Store, Staff_Floor,
                                                    SnapshotWhole_Store, SnapshotWhole_Floor};
    for (size_t i = 0; i < std::size(names); ++i)
        benchmark::RegisterBenchmark(names[i], functions[i])->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const bench::Scale sc = bench::scale();
    std::printf("\n%s, %d employees, %d years\n", sc.pg.isEmpty() ? "SQLite" : "PostgreSQL", sc.employees, sc.years);
    std::printf("%-16s %10s %10s %7s  target\n", "read", "store ms", "floor ms", "ratio");
    const auto line = [&](const char* label, const QString& n, const char* target, double ratio, double ms) {
        const double store = reporter.seconds.value(n + "_Store", -1);
        const double floor = reporter.seconds.value(n + "_Floor", -1);
        if (store < 0 || floor <= 0)
            return;
        const bool ok = store / floor <= ratio && (ms <= 0 || store * 1000 < ms);
        std::printf("%-16s %10.3f %10.3f %7.2f  %s %s\n", label, store * 1000, floor * 1000, store / floor, target,
                    ok ? "met" : "MISSED");
    };
    line("Day", QStringLiteral("Day"), "(<= 1.5x, < 5 ms)", 1.5, 5);
    line("Month", QStringLiteral("Month"), "(<= 1.5x)", 1.5, 0);
    line("Employee", QStringLiteral("Employee"), "(<= 1.5x)", 1.5, 0);
    line("Staff", QStringLiteral("Staff"), "(<= 1.5x)", 1.5, 0);
    line("Snapshot, whole", QStringLiteral("SnapshotWhole"), "(<= 1.5x)", 1.5, 0);
    line("Snapshot, 1 chg", QStringLiteral("Snapshot"), sc.employees >= 100000 ? "(< 20 ms)" : "(< 5 ms)", 1e9,
         sc.employees >= 100000 ? 20 : 5);
    line("  old one held", QStringLiteral("SnapshotHeld"), sc.employees >= 100000 ? "(< 20 ms)" : "(< 5 ms)", 1e9,
         sc.employees >= 100000 ? 20 : 5);
    line("  moving rename", QStringLiteral("SnapshotMoved"), sc.employees >= 100000 ? "(< 20 ms)" : "(< 5 ms)", 1e9,
         sc.employees >= 100000 ? 20 : 5);
    // The day read after a change, against its floor.
    {
        const double store = reporter.seconds.value("Day_AfterChange", -1);
        const double floor = reporter.seconds.value("Day_AfterChangeFloor", -1);
        if (store > 0 && floor > 0)
            std::printf("%-16s %10.3f %10.3f %7.2f\n", "Day, after chg", store * 1000, floor * 1000, store / floor);
    }
    g_floor.reset();
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
