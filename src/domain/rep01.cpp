#include "domain/rep01.h"
#include "domain/dates.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "store/planerqueries.h"
#include "store/staff.h"
#include "store/values.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace kavendro {

namespace {

constexpr int BreiteGruppier = 50, BreiteSumme = 10, BreiteNachname = 30, BreiteAbtGrp = 25;

// The lines' order is that of the index Idx1: Gruppier, Summe and Nachname at their full widths,
// groups and names in the German order of the tree and the lists (umlauts with their base letter,
// any case). Each part is ranked among its distinct values, so the lines sort by three numbers;
// the parts have fixed widths, so that is the order of the joined key.
std::vector<int> idx1Rang(const QList<Rep01Zeile>& zeilen, QString Rep01Zeile::*feld, int breite, bool sortiert)
{
    QHash<QString, int> platz;   // distinct value: its place in `schluessel`
    QStringList schluessel;
    std::vector<int> rang(size_t(zeilen.size()));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString& wert = zeilen[i].*feld;
        auto it = platz.constFind(wert);
        if (it == platz.cend()) {
            it = platz.insert(wert, int(schluessel.size()));
            schluessel << store::padded(sortiert ? store::sortKey(wert) : wert, breite);
        }
        rang[size_t(i)] = *it;
    }
    std::vector<int> folge(size_t(schluessel.size()));
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(), [&](int x, int y) { return schluessel[x] < schluessel[y]; });
    std::vector<int> rangVonPlatz(folge.size());
    for (size_t r = 0, stufe = 0; r < folge.size(); ++r) {
        if (r > 0 && schluessel[folge[r - 1]] != schluessel[folge[r]])
            ++stufe;
        rangVonPlatz[size_t(folge[r])] = int(stufe);
    }
    for (int& r : rang)
        r = rangVonPlatz[size_t(r)];
    return rang;
}

QString gruppierSchluessel(int gruppierung, const QString& abteilung, const QString& gruppe)
{
    switch (gruppierung) {
    case 2: return abteilung;
    case 3: return gruppe;
    case 4: return store::trimmedRight(store::padded(abteilung, BreiteAbtGrp) + gruppe);
    case 5: return store::trimmedRight(store::padded(gruppe, BreiteAbtGrp) + abteilung);
    default: return {};
    }
}

Rep01Zeile mitarbeiterZeile(const store::MitarbRow& m, const QString& gruppier, const QString& gruppe)
{
    Rep01Zeile z;
    z.Gruppier = gruppier.left(BreiteGruppier);
    z.LfdNr = m.LfdNr;
    z.Nachname = m.Nachname;
    z.Vorname = m.Vorname;
    z.Abteilung = m.Abteilung;
    z.Gruppe = gruppe;
    z.Kuerzel = m.Kuerzel.left(2);
    return z;
}

// The employees in the table's last-name order (last-name key, then row id) from the snapshot,
// which keeps them by last-name key and number: the same order unless the ids of one key run
// against their numbers; only then is a copy made, in `kopie`.
const QList<store::MitarbRow>& nachTabellenfolge(const store::StaffSnapshot& s, QList<store::MitarbRow>& kopie)
{
    const qsizetype n = s.rows.size();
    bool gleich = true;
    for (qsizetype i = 1; i < n && gleich; ++i)
        gleich = s.rows[i - 1].id < s.rows[i].id || s.nachnameKeys[i - 1] != s.nachnameKeys[i];
    if (gleich)
        return s.rows;
    std::vector<qsizetype> folge(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i)
        folge[size_t(i)] = i;
    std::stable_sort(folge.begin(), folge.end(), [&s](qsizetype x, qsizetype y) {
        const int c = s.nachnameKeys[x].compare(s.nachnameKeys[y]);
        return c != 0 ? c < 0 : s.rows[x].id < s.rows[y].id;
    });
    kopie.reserve(n);
    for (const qsizetype i : folge)
        kopie.append(s.rows[i]);
    return kopie;
}

QString headline2(const Rep01Auswahl& a)
{
    const auto eintrag = [](const Rep01Liste& l) { return store::trimmedRight(l.aktuell).toUpper(); };
    return QStringLiteral("Abteilung: ") + eintrag(a.abteilung) + QStringLiteral("  Gruppe: ") + eintrag(a.gruppe)
        + QStringLiteral("  Grund: ") + eintrag(a.grund);
}

} // namespace

bool Rep01Liste::laesstDurch(const QString& name) const
{
    if (alle)
        return true;
    return std::any_of(namen.begin(), namen.end(), [&](const QString& e) { return store::sameName(e, name); });
}

bool FktIs_Abteilung(const Rep01Liste& abteilungen, bool hDeaktiv, const store::MitarbRow& m)
{
    if (m.deAktiv && !hDeaktiv)
        return false;
    return abteilungen.laesstDurch(m.Abteilung);
}

bool FktIs_Gruppe(const Rep01Liste& gruppen, const QString& gruppe) { return gruppen.laesstDurch(gruppe); }

bool FktMitIn_Gruppe(const Rep01Liste& gruppen, int lfdnr, const QSet<QPair<int, QString>>& mitgliedschaften)
{
    if (gruppen.alle)
        return true;
    return std::any_of(gruppen.namen.begin(), gruppen.namen.end(), [&](const QString& g) {
        return mitgliedschaften.contains({lfdnr, store::nameKey(g)});
    });
}

bool FktIs_Grund(const Rep01Liste& gruende, const QString& grund) { return gruende.laesstDurch(grund); }

QString grundKuerzel(const QString& grund, bool genehmigt)
{
    const QString k = grund.left(2);
    return genehmigt ? k.toUpper() : k.toLower();
}

QString zweiStellen(int n)
{
    if (n == 0)
        return {};
    if (n > 99 || n < -9)
        return QStringLiteral("**");
    return QString::number(n);
}

QStringList Rep01::spalten()
{
    QStringList s{QStringLiteral("Gruppier"), QStringLiteral("Summe"), QStringLiteral("LfdNr"),
                  QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Abteilung"),
                  QStringLiteral("Gruppe"), QStringLiteral("Kuerzel")};
    for (int t = 1; t <= 31; ++t)
        s << QStringLiteral("Tag%1").arg(t);
    return s;
}

QVariantList Rep01::werte(const Rep01Zeile& z)
{
    QVariantList v{z.Gruppier, z.Summe, z.LfdNr, z.Nachname, z.Vorname, z.Abteilung, z.Gruppe, z.Kuerzel};
    for (const QString& t : z.Tag)
        v << t;
    return v;
}

Rep01 rep01erzeuge(const Rep01Auswahl& a, const QList<store::MitarbRow>& mitarb,
                   const QList<store::MitGrpRow>& mitgrp, const QList<store::KalenderRow>& tage)
{
    Rep01 r;
    r.hHeadline1 = monthName(a.hMonat) + QLatin1Char(' ') + QString::number(a.hJahr);
    r.hHeadline2 = headline2(a);

    QList<Rep01Zeile> zeilen;
    if (a.hGruppierung <= 2) {
        QSet<QPair<int, QString>> mitglied;
        if (!a.gruppe.alle)
            for (const auto& g : mitgrp)
                mitglied.insert({g.LfdNr, store::nameKey(g.Gruppe)});
        for (const auto& m : mitarb)
            if (FktIs_Abteilung(a.abteilung, a.hDeaktiv, m) && FktMitIn_Gruppe(a.gruppe, m.LfdNr, mitglied))
                zeilen << mitarbeiterZeile(m, gruppierSchluessel(a.hGruppierung, m.Abteilung, {}), {});
    } else {
        QHash<int, const store::MitarbRow*> nachNr;
        for (const auto& m : mitarb)
            nachNr.insert(m.LfdNr, &m);
        for (const auto& g : mitgrp) {
            if (!FktIs_Gruppe(a.gruppe, g.Gruppe))
                continue;
            const store::MitarbRow* m = nachNr.value(g.LfdNr);
            if (!m || !FktIs_Abteilung(a.abteilung, a.hDeaktiv, *m))
                continue;
            zeilen << mitarbeiterZeile(*m, gruppierSchluessel(a.hGruppierung, m->Abteilung, g.Gruppe), g.Gruppe);
        }
    }

    // Day codes: every line of the employee at once. The lines of a number are linked from the
    // first one (numbers are small and dense); each reason's two codes are made once.
    int hoechste = 0;
    for (const auto& z : zeilen)
        hoechste = std::max(hoechste, z.LfdNr);
    std::vector<int> ersteZeile(size_t(hoechste) + 1, -1), naechste(size_t(zeilen.size()), -1);
    for (qsizetype i = zeilen.size() - 1; i >= 0; --i)
        if (zeilen[i].LfdNr >= 0) {
            naechste[size_t(i)] = ersteZeile[size_t(zeilen[i].LfdNr)];
            ersteZeile[size_t(zeilen[i].LfdNr)] = int(i);
        }
    QHash<QString, std::array<QString, 2>> kuerzel;   // reason: code when not approved, when approved
    for (const auto& k : tage) {
        int jahr, monat, tag;
        k.Datum.getDate(&jahr, &monat, &tag);
        if (jahr != a.hJahr || monat != a.hMonat || !FktIs_Grund(a.grund, k.Grund))
            continue;
        if (k.LfdNr < 0 || k.LfdNr > hoechste || ersteZeile[size_t(k.LfdNr)] < 0)
            continue;
        auto c = kuerzel.constFind(k.Grund);
        if (c == kuerzel.cend())
            c = kuerzel.insert(k.Grund, {grundKuerzel(k.Grund, false), grundKuerzel(k.Grund, true)});
        const QString& code = (*c)[k.Genehmigt ? 1 : 0];
        for (int i = ersteZeile[size_t(k.LfdNr)]; i >= 0; i = naechste[size_t(i)])
            zeilen[i].Tag[size_t(tag - 1)] = code;
    }

    // Totals per group, in ascending order of the key.
    struct Summen { int groesse = 0; std::array<int, 31> tag{}; };
    QMap<QString, Summen> gruppen;
    for (const auto& z : zeilen) {
        Summen& s = gruppen[z.Gruppier];
        ++s.groesse;
        for (int t = 0; t < 31; ++t)
            if (!z.Tag[t].isEmpty())
                ++s.tag[t];
    }
    for (auto it = gruppen.cbegin(); it != gruppen.cend(); ++it) {
        Rep01Zeile trenner, absolut, prozent;
        trenner.Gruppier = absolut.Gruppier = prozent.Gruppier = it.key();
        trenner.Summe = QStringLiteral("SUMME1");
        trenner.Nachname = QString(BreiteNachname, QLatin1Char('_'));
        absolut.Summe = QStringLiteral("SUMME2");
        absolut.Nachname = QStringLiteral("Abwesend von ") + QString::number(it->groesse);
        prozent.Summe = QStringLiteral("SUMME3");
        prozent.Nachname = QStringLiteral("Abwesenheit in %");
        absolut.Groesse = prozent.Groesse = it->groesse;
        absolut.Anzahl = prozent.Anzahl = it->tag;
        for (int t = 0; t < 31; ++t) {
            const int n = it->tag[t];
            absolut.Tag[t] = zweiStellen(n);
            // Whole percent, halves upwards, in integers so that 1 of 8 (12.5 %) gives 13.
            prozent.Tag[t] = zweiStellen((n * 200 + it->groesse) / (2 * it->groesse));
        }
        zeilen << trenner << absolut << prozent;
    }

    const std::vector<int> g = idx1Rang(zeilen, &Rep01Zeile::Gruppier, BreiteGruppier, true);
    const std::vector<int> su = idx1Rang(zeilen, &Rep01Zeile::Summe, BreiteSumme, false);
    const std::vector<int> n = idx1Rang(zeilen, &Rep01Zeile::Nachname, BreiteNachname, true);
    std::vector<qsizetype> folge(static_cast<size_t>(zeilen.size()));
    std::iota(folge.begin(), folge.end(), qsizetype(0));
    std::stable_sort(folge.begin(), folge.end(), [&](qsizetype x, qsizetype y) {
        const size_t i = size_t(x), j = size_t(y);
        return g[i] != g[j] ? g[i] < g[j] : su[i] != su[j] ? su[i] < su[j] : n[i] < n[j];
    });
    r.zeilen.reserve(std::max<qsizetype>(zeilen.size(), 1));
    for (const qsizetype i : folge)
        r.zeilen << std::move(zeilen[i]);
    if (r.zeilen.isEmpty())
        r.zeilen << Rep01Zeile{};
    return r;
}

Rep01 rep01erzeuge(store::Database& db, const Rep01Auswahl& a, const std::function<void(int, int)>& fortschritt)
{
    const auto schritt = [&](int n) {
        if (fortschritt)
            fortschritt(n, 4);
    };
    // The employees from the connection's snapshot, the days with the fields the table uses.
    const auto staff = db.staff();
    QList<store::MitarbRow> umsortiert;
    const QList<store::MitarbRow>& mitarb = nachTabellenfolge(*staff, umsortiert);
    schritt(1);
    // Groupings 1 and 2 look at memberships only when some groups are chosen.
    const bool mitGruppen = a.hGruppierung >= 3 || !a.gruppe.alle;
    const QList<store::MitGrpRow> mitgrp = mitGruppen ? store::MitGrp(db).all() : QList<store::MitGrpRow>{};
    schritt(2);
    const QDate erster(a.hJahr, a.hMonat, 1);
    const QList<store::KalenderRow> tage =
        store::planDaysBetween(db, erster, erster.addDays(LastDayOfMonth(a.hMonat, a.hJahr) - 1));
    schritt(3);
    Rep01 r = rep01erzeuge(a, mitarb, mitgrp, tage);
    schritt(4);
    return r;
}

} // namespace kavendro
