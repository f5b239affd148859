// The team entry: one week (Monday to Sunday, weekdays written) for 100 employees, beside its
// floor: the same rows written by one prepared upsert statement in one transaction. Each
// iteration starts from a Kalender holding one day of another reason per tenth employee, which
// the entry leaves alone (the default answer).
#include "benchsupport.h"
#include "domain/sammeleintrag.h"
#include "store/database.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kavendro;

namespace {

std::unique_ptr<store::Database> g_db;
QList<int> g_staff;
AbsenceSave g_save;

void reset()
{
    g_db->exec(QStringLiteral("DELETE FROM Kalender"));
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

// The floor: the same rows, computed beforehand, one prepared upsert bound and run per row.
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
        g_db->transaction([&] {
            QSqlQuery q(g_db->connection());
            q.prepare(QStringLiteral(
                "INSERT INTO Kalender (LfdNr, Datum, GrundNr, Grund, GrundFarbe, Info, Wert, VertrLfdNr, Genehmigt, "
                "UserName, geloescht) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0) "
                "ON CONFLICT (LfdNr, Datum) WHERE geloescht = 0 DO UPDATE SET GrundNr = excluded.GrundNr, "
                "Grund = excluded.Grund, GrundFarbe = excluded.GrundFarbe, Info = excluded.Info, "
                "Wert = excluded.Wert, VertrLfdNr = excluded.VertrLfdNr, Genehmigt = excluded.Genehmigt, "
                "UserName = excluded.UserName"));
            for (const auto& r : rows) {
                q.bindValue(0, r.LfdNr);
                q.bindValue(1, store::dateValue(r.Datum));
                q.bindValue(2, r.GrundNr);
                q.bindValue(3, r.Grund);
                q.bindValue(4, r.GrundFarbe);
                q.bindValue(5, r.Info);
                q.bindValue(6, r.Wert);
                q.bindValue(7, r.VertrLfdNr);
                q.bindValue(8, int(r.Genehmigt));
                q.bindValue(9, r.UserName);
                if (!q.exec())
                    std::abort();
            }
        });
        st.counters["rows"] = double(rows.size());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    try {
        g_db = store::Database::createSqlite(dir.filePath(QStringLiteral("KOV.dbc")));
        for (int i = 0; i < 100; ++i) {
            store::MitarbRow m;
            m.Nachname = QStringLiteral("Mitarbeiter%1").arg(i);
            m.Abteilung = QStringLiteral("Vertrieb");
            g_staff << store::Mitarb(*g_db).add(m);
        }
        store::GrundRow g;
        g.Grund = QStringLiteral("Messe");
        g.GrundFarbe = 0xFF;
        g.GrundNr = store::Grund(*g_db).add(g);
        g_save.entry.GrundNr = g.GrundNr;
        g_save.entry.Grund = g.Grund;
        g_save.entry.GrundFarbe = g.GrundFarbe;
        g_save.entry.Info = QStringLiteral("Hannover");
        g_save.entry.Genehmigt = true;
        g_save.entry.UserName = QStringLiteral("Planer");
        g_save.from = QDate(2024, 4, 15);       // a Monday
        g_save.to = g_save.from.addDays(6);
    } catch (const store::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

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
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
