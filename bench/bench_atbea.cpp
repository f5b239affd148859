// Saving an absence range for one employee (one year and ten years of days, Monday to Friday,
// holidays passed over) beside its floor: the same rows written by one prepared upsert statement
// in one transaction. Each iteration starts from an empty Kalender, so every day is a new row.
#include "benchsupport.h"
#include "domain/atrules.h"
#include "store/database.h"
#include "store/feiertag.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QCoreApplication>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kavendro;

namespace {

std::unique_ptr<store::Database> g_db;
int g_employee = 0;
store::GrundRow g_grund;
const QDate g_start(2024, 1, 1);

AtSpeichern save(int years)
{
    AtSpeichern s;
    s.vorlage.LfdNr = g_employee;
    s.vorlage.GrundNr = g_grund.GrundNr;
    s.vorlage.Grund = g_grund.Grund;
    s.vorlage.GrundFarbe = g_grund.GrundFarbe;
    s.vorlage.Info = QStringLiteral("Elternzeit");
    s.vorlage.UserName = QStringLiteral("Planer");
    s.von = g_start;
    s.bis = g_start.addYears(years).addDays(-1);
    return s;
}

void clearKalender() { g_db->exec(QStringLiteral("DELETE FROM Kalender")); }

void Save_Store(benchmark::State& st)
{
    const AtSpeichern s = save(int(st.range(0)));
    for (auto _ : st) {
        st.PauseTiming();
        clearKalender();
        st.ResumeTiming();
        st.counters["rows"] = double(speichereAbwesenheit(*g_db, s));
    }
}

// The floor: the rows computed beforehand, one prepared upsert, bound and run per row.
void Save_Floor(benchmark::State& st)
{
    const AtSpeichern s = save(int(st.range(0)));
    QSet<QDate> hol;
    for (const auto& f : store::Feiertag(*g_db).between(s.von, s.bis))
        hol.insert(f.Datum);
    const auto rows = atZeilen(s, hol);
    for (auto _ : st) {
        st.PauseTiming();
        clearKalender();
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
        store::MitarbRow m;
        m.Nachname = QStringLiteral("Meier");
        m.Vorname = QStringLiteral("Anna");
        g_employee = store::Mitarb(*g_db).add(m);
        g_grund.Grund = QStringLiteral("Urlaub");
        g_grund.GrundFarbe = 0xFF;
        g_grund.GrundNr = store::Grund(*g_db).add(g_grund);
        // Ten holidays a year.
        for (int y = 2024; y < 2034; ++y)
            for (const auto& [mo, d] : {std::pair{1, 1}, {5, 1}, {10, 3}, {12, 25}, {12, 26}, {4, 10}, {5, 20},
                                        {6, 1}, {8, 15}, {11, 1}}) {
                store::FeiertagRow f;
                f.Datum = QDate(y, mo, d);
                f.Bez = QStringLiteral("Feiertag");
                store::Feiertag(*g_db).add(f);
            }
    } catch (const store::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }

    for (const char* name : {"Save_Store", "Save_Floor"})
        benchmark::RegisterBenchmark(name, QByteArray(name) == "Save_Store" ? Save_Store : Save_Floor)
            ->Arg(1)
            ->Arg(10)
            ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-10s %12s %12s %7s  target\n", "save", "window ms", "floor ms", "ratio");
    for (int years : {1, 10}) {
        const double store = reporter.seconds.value(QStringLiteral("Save_Store/%1").arg(years), -1);
        const double floor = reporter.seconds.value(QStringLiteral("Save_Floor/%1").arg(years), -1);
        if (store < 0 || floor <= 0)
            continue;
        const double ratio = store / floor;
        const bool ok = ratio <= 1.5 && (years != 10 || store < 0.2);
        std::printf("%-10s %12.3f %12.3f %7.2f  %s\n", qPrintable(QStringLiteral("%1 year(s)").arg(years)),
                    store * 1000, floor * 1000, ratio, ok ? "met" : "MISSED (<= 1.5x floor; ten years < 200 ms)");
    }
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
