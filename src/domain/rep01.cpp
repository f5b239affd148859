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
#include <utility>
#include <vector>

namespace kavendro {

namespace {

constexpr int BreiteGruppier = 50, BreiteSumme = 10, BreiteNachname = 30, BreiteAbtGrp = 25;

// The key of the index Idx1: Gruppier, Summe and Nachname at their full widths; groups and names
// in the German order of the tree and the lists (umlauts with their base letter, any case).
QString idx1(const Rep01Zeile& z)
{
    return store::padded(store::sortKey(z.Gruppier), BreiteGruppier) + store::padded(z.Summe, BreiteSumme)
        + store::padded(store::sortKey(z.Nachname), BreiteNachname);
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

    // Day codes: every line of the employee at once.
    QHash<int, QList<int>> zeilenVon;
    for (int i = 0; i < zeilen.size(); ++i)
        zeilenVon[zeilen[i].LfdNr] << i;
    for (const auto& k : tage) {
        if (k.Datum.year() != a.hJahr || k.Datum.month() != a.hMonat || !FktIs_Grund(a.grund, k.Grund))
            continue;
        const auto it = zeilenVon.constFind(k.LfdNr);
        if (it == zeilenVon.constEnd())
            continue;
        const QString code = grundKuerzel(k.Grund, k.Genehmigt);
        for (int i : *it)
            zeilen[i].Tag[k.Datum.day() - 1] = code;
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

    // Each line's key is made once; the lines are then taken in the keys' order.
    std::vector<std::pair<QString, qsizetype>> schluessel;
    schluessel.reserve(zeilen.size());
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        schluessel.emplace_back(idx1(zeilen[i]), i);
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    r.zeilen.reserve(std::max<qsizetype>(zeilen.size(), 1));
    for (const auto& s : schluessel)
        r.zeilen << std::move(zeilen[s.second]);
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
