// Store reads on a large demo database (10,000 employees, 10 years of absences), each beside
// its floor: the bare QSqlQuery (prepare, bind, execute, fetch every column) that gives the same
// rows — for the absence reads the one joined SQL query (Joined). The store's absence reads take
// the day rows alone and join them in memory with the staff snapshot, checked by its change
// stamp on every read; beside the floor stand the bare reads the store makes itself (Floor:
// stamp and day rows) and the store read right after a write to Mitarb, when the snapshot is
// read again (AfterChange).
// The demo database is made once by kavendro-db into <build>/benchdata and reused.
#include "benchsupport.h"
#include "store/database.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/queries.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kavendro;

namespace {

std::unique_ptr<store::Database> g_db;
QDate g_day;        // a working day in the middle of the covered years
int g_employee = 0; // an employee with many absence rows

const char* const KalenderCols = "k.id, k.LfdNr, k.Datum, k.GrundNr, k.Grund, k.GrundFarbe, k.Info, k.Wert, "
                                 "k.VertrLfdNr, k.Genehmigt, k.UserName";
const char* const MitarbCols = "id, LfdNr, Nachname, Vorname, Kuerzel, Abteilung, Tel, EMail, Info, VertrLfdNr, "
                               "Bild, EinDatum, AusDatum, PersonalNr, deAktiv, Anrede, GebDatum, BeschArt";

QString joinedSql()
{
    QString m = QString::fromLatin1(MitarbCols);
    m = QStringLiteral("m.") + m.replace(QLatin1String(", "), QLatin1String(", m."));
    return QStringLiteral("SELECT %1, %2, v.Nachname, v.Vorname, v.Kuerzel FROM Kalender k "
                          "LEFT JOIN Mitarb m ON m.LfdNr = k.LfdNr AND m.geloescht = 0 "
                          "LEFT JOIN Mitarb v ON v.LfdNr = k.VertrLfdNr AND v.geloescht = 0 "
                          "WHERE k.geloescht = 0 AND k.Datum >= ? AND k.Datum <= ? "
                          "ORDER BY k.Datum, COALESCE(m.abteilung_key, ''), COALESCE(m.nachname_key, ''), k.LfdNr")
        .arg(QLatin1String(KalenderCols), m);
}

// The floor.
qint64 bareRead(const QString& sql, const QVariantList& binds)
{
    return bench::bareRead(g_db->connection(), sql, binds);
}

// The bare reads of absencesBetween: the stamp, then the day rows.
qint64 bareAbsences(const QDate& from, const QDate& to)
{
    static const QString stamp = QStringLiteral("SELECT Stand FROM Aenderungen WHERE Tabelle = ?");
    static const QString days = QStringLiteral("SELECT %1 FROM Kalender k WHERE k.geloescht = 0 AND k.Datum >= ? "
                                               "AND k.Datum <= ? ORDER BY k.Datum, k.LfdNr")
                                    .arg(QLatin1String(KalenderCols));
    bareRead(stamp, {QStringLiteral("Mitarb")});
    return bareRead(days, {store::dateValue(from), store::dateValue(to)});
}

// A write to Mitarb that changes nothing but moves its stamp.
void touchMitarb()
{
    g_db->write(QStringLiteral("UPDATE Mitarb SET Tel = Tel WHERE LfdNr = ?"), {g_employee});
}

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
        s.counters["rows"] = double(bareAbsences(g_day, g_day));
}
void Day_Joined(benchmark::State& s)
{
    const QString sql = joinedSql();
    for (auto _ : s)
        s.counters["rows"] = double(bareRead(sql, {store::dateValue(g_day), store::dateValue(g_day)}));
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
        s.counters["rows"] = double(bareAbsences(monthStart(), monthEnd()));
}
void Month_Joined(benchmark::State& s)
{
    const QString sql = joinedSql();
    for (auto _ : s)
        s.counters["rows"] = double(bareRead(sql, {store::dateValue(monthStart()), store::dateValue(monthEnd())}));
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
        s.counters["rows"] = double(bareRead(sql, {g_employee}));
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
        s.counters["rows"] = double(bareRead(sql, {}));
}


} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    g_db = bench::openData();
    g_day = bench::benchDay();
    // The employee with the most rows in Kalender.
    {
        QSqlQuery q = g_db->exec(QStringLiteral("SELECT LfdNr FROM Kalender WHERE geloescht = 0 GROUP BY LfdNr "
                                                "ORDER BY COUNT(*) DESC, LfdNr LIMIT 1"));
        g_employee = q.next() ? q.value(0).toInt() : 1;
    }

    benchmark::RegisterBenchmark("Day_Store", Day_Store)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Day_Floor", Day_Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Day_Joined", Day_Joined)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Day_AfterChange", Day_AfterChange)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Month_Store", Month_Store)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Month_Floor", Month_Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Month_Joined", Month_Joined)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Employee_Store", Employee_Store)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Employee_Floor", Employee_Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Staff_Store", Staff_Store)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Staff_Floor", Staff_Floor)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // The floor of a read is the bare SQL query that gives the same rows: for the absence reads
    // the joined query; beside it the bare reads the store makes itself (stamp and day rows).
    std::printf("\n%-10s %10s %10s %7s %10s %7s %13s  target (<= 1.5x floor; day < 5 ms)\n", "read", "store ms",
                "floor ms", "ratio", "own ms", "ratio", "after change");
    for (const char* name : {"Day", "Month", "Employee", "Staff"}) {
        const QString n = QString::fromLatin1(name);
        const double store = reporter.seconds.value(n + "_Store", -1);
        const double own = reporter.seconds.value(n + "_Floor", -1);
        const double joined = reporter.seconds.value(n + "_Joined", -1);
        const double floor = joined > 0 ? joined : own;
        if (store < 0 || floor <= 0 || own <= 0)
            continue;
        const bool ok = store / floor <= 1.5 && (n != "Day" || store < 0.005);
        const double after = reporter.seconds.value(n + "_AfterChange", -1);
        std::printf("%-10s %10.3f %10.3f %7.2f %10.3f %7.2f %13s  %s\n", name, store * 1000, floor * 1000, store / floor,
                    own * 1000, store / own, after < 0 ? "-" : QByteArray::number(after * 1000, 'f', 3).constData(),
                    ok ? "met" : "MISSED");
    }
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
