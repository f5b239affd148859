#include "domain/rep01.h"
#include "domain/dates.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "store/planerqueries.h"
#include "store/staff.h"
#include "store/values.h"

#include <QByteArrayView>
#include <QHash>
#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kavendro {

namespace {

constexpr int BreiteGruppier = 50, BreiteSumme = 10, BreiteNachname = 30, BreiteAbtGrp = 25;

// The lines' order is that of the index Idx1: Gruppier, Summe and Nachname at their full widths,
// groups and names in the German order of the tree and the lists (umlauts with their base letter,
// any case). Each part is ranked among its distinct values, so the lines sort by three numbers;
// the parts have fixed widths, so that is the order of the joined key. Returns the rank of each
// distinct value; values whose keys are equal share one.
std::vector<int> idx1Rang(const QStringList& werte, int breite, bool sortiert)
{
    QStringList schluessel;
    schluessel.reserve(werte.size());
    for (const QString& w : werte)
        schluessel << store::padded(sortiert ? store::sortKey(w) : w, breite);
    std::vector<int> folge(size_t(schluessel.size()));
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(), [&](int x, int y) { return schluessel[x] < schluessel[y]; });
    std::vector<int> rang(folge.size());
    for (size_t r = 0, stufe = 0; r < folge.size(); ++r) {
        if (r > 0 && schluessel[folge[r - 1]] != schluessel[folge[r]])
            ++stufe;
        rang[size_t(folge[r])] = int(stufe);
    }
    return rang;
}

// Distinct texts, each numbered in the order first seen.
class Verschiedene {
public:
    int platz(const QString& text)
    {
        auto it = platz_.constFind(text);
        if (it == platz_.cend()) {
            it = platz_.insert(text, int(texte.size()));
            texte << text;
        }
        return *it;
    }
    QStringList texte;

private:
    QHash<QString, int> platz_;
};

// The reasons of the month's days: whether the selection lets each pass, and the places of its
// two codes (not approved, approved) in the table of day texts, each made once.
class Gruende {
public:
    Gruende(const Rep01Liste& auswahl, QStringList& texte) : auswahl_(auswahl), texte_(texte) {}

    struct Grund {
        bool gewaehlt = false;
        std::array<quint32, 2> code{};
    };
    const Grund& operator()(QByteArrayView utf8)
    {
        const std::string_view key(utf8.data(), size_t(utf8.size()));
        auto it = gruende_.find(key);
        if (it == gruende_.end()) {
            const QString text = QString::fromUtf8(utf8);
            Grund g;
            g.gewaehlt = FktIs_Grund(auswahl_, text);
            if (g.gewaehlt)
                for (const bool genehmigt : {false, true}) {
                    g.code[genehmigt ? 1 : 0] = quint32(texte_.size());
                    texte_ << grundKuerzel(text, genehmigt);
                }
            it = gruende_.emplace(std::string(key), g).first;
        }
        return it->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const Rep01Liste& auswahl_;
    QStringList& texte_;
    std::unordered_map<std::string, Grund, Hash, std::equal_to<>> gruende_;
};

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
    for (size_t t = 0; t < Rep01Tage::size(); ++t)
        v << z.Tag[t];
    return v;
}

namespace {

// Asks the processor for an employee's row and for the texts a line copies from it, ahead of
// their use.
void holeVoraus(const store::MitarbRow* m)
{
    __builtin_prefetch(m);
    __builtin_prefetch(reinterpret_cast<const char*>(m) + 64);
}
void holeTexteVoraus(const store::MitarbRow& m)
{
    for (const QString* t : {&m.Nachname, &m.Vorname, &m.Abteilung, &m.Kuerzel})
        __builtin_prefetch(t->constData());   // the text beside its count of users
}

// The month's days as they are handed to the table: number, date, reason (UTF-8) and approval.
using Tagfolge = std::function<void(int, const QDate&, QByteArrayView, bool)>;
using Tagquelle = std::function<void(const Tagfolge&)>;

// One selected employee line.
struct Entry {
    const store::MitarbRow* m;
    const QString* gruppe;   // groupings 3 to 5: the membership's group
    int gruppier;            // the group key's place among the group keys
};

// The employee lines the selection lets pass; their group keys, cut to their width, go to
// `gruppier`.
std::vector<Entry> selectEntries(const Rep01Auswahl& a, const QList<store::MitarbRow>& mitarb,
                                 const QList<store::MitGrpRow>& mitgrp, Verschiedene& gruppier)
{
    std::vector<Entry> eintraege;
    static const QString keineGruppe;
    if (a.hGruppierung <= 2) {
        QSet<QPair<int, QString>> mitglied;
        if (!a.gruppe.alle)
            for (const auto& g : mitgrp)
                mitglied.insert({g.LfdNr, store::nameKey(g.Gruppe)});
        eintraege.reserve(size_t(mitarb.size()));
        for (const auto& m : mitarb)
            if (FktIs_Abteilung(a.abteilung, a.hDeaktiv, m) && FktMitIn_Gruppe(a.gruppe, m.LfdNr, mitglied))
                eintraege.push_back({&m, &keineGruppe,
                                     gruppier.platz(gruppierSchluessel(a.hGruppierung, m.Abteilung, {}).left(BreiteGruppier))});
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
            eintraege.push_back(
                {m, &g.Gruppe, gruppier.platz(gruppierSchluessel(a.hGruppierung, m->Abteilung, g.Gruppe).left(BreiteGruppier))});
        }
    }
    return eintraege;
}

// An employee line's place: the rank of its group key, of its last name, and its entry.
struct Platz {
    int g, n, i;
    bool operator<(const Platz& o) const { return g != o.g ? g < o.g : n != o.n ? n < o.n : i < o.i; }
};

// The employee lines by group key, then last name; equal keys keep the order they came in.
// `groesse` gets each group's number of lines.
std::vector<Platz> entryOrder(const std::vector<Entry>& eintraege, const std::vector<int>& gRang,
                              std::vector<int>& groesse)
{
    // Equal names mostly come together (the employees come in last-name order).
    Verschiedene namen;
    std::vector<int> namePlatz(eintraege.size());
    for (size_t i = 0; i < eintraege.size(); ++i)
        namePlatz[i] = i > 0 && eintraege[i].m->Nachname == eintraege[i - 1].m->Nachname ? namePlatz[i - 1]
                                                                                         : namen.platz(eintraege[i].m->Nachname);
    const std::vector<int> nRang = idx1Rang(namen.texte, BreiteNachname, true);
    // Counted out by group rank (groups are few), then each rank's lines, which come in the order
    // they came in and mostly in name order already, sorted where they are not.
    const size_t anzahlGruppen = groesse.size();
    std::vector<size_t> rangAb(anzahlGruppen + 1);
    for (const Entry& e : eintraege) {
        ++groesse[size_t(e.gruppier)];
        ++rangAb[size_t(gRang[size_t(e.gruppier)]) + 1];
    }
    std::partial_sum(rangAb.begin(), rangAb.end(), rangAb.begin());
    std::vector<Platz> folge(eintraege.size());
    {
        std::vector<size_t> frei(rangAb.begin(), rangAb.end() - 1);
        for (size_t i = 0; i < eintraege.size(); ++i) {
            const int g = gRang[size_t(eintraege[i].gruppier)];
            folge[frei[size_t(g)]++] = {g, nRang[size_t(namePlatz[i])], int(i)};
        }
    }
    for (size_t g = 0; g + 1 < rangAb.size(); ++g)
        if (!std::is_sorted(folge.begin() + qsizetype(rangAb[g]), folge.begin() + qsizetype(rangAb[g + 1])))
            std::sort(folge.begin() + qsizetype(rangAb[g]), folge.begin() + qsizetype(rangAb[g + 1]));
    return folge;
}

// The day codes of the employees with a line: per number and day the code's place in the day
// texts (0: none). The numbers with a line are counted in their order (numbers are small and
// dense), and the days come mostly by date and number, so the codes are written mostly in order.
class DayCodes {
public:
    explicit DayCodes(const std::vector<Entry>& eintraege)
    {
        for (const auto& e : eintraege)
            hoechste_ = std::max(hoechste_, e.m->LfdNr);
        codeZeile_.assign(size_t(hoechste_ + 1), -1);
        for (const auto& e : eintraege)
            if (e.m->LfdNr >= 0)
                codeZeile_[size_t(e.m->LfdNr)] = 0;
        int nummern = 0;
        for (int& z : codeZeile_)
            if (z == 0)
                z = nummern++;
        codes_.resize(size_t(nummern) * 31);
    }
    // The 31 codes of an employee with a line; none for a negative number.
    quint32* of(int lfdnr) { return lfdnr >= 0 ? codes_.data() + size_t(codeZeile_[size_t(lfdnr)]) * 31 : nullptr; }
    const quint32* of(int lfdnr) const { return const_cast<DayCodes*>(this)->of(lfdnr); }

    // The month's days the selection lets pass; their codes go to `texte`.
    void read(const Rep01Auswahl& a, QStringList& texte, const Tagquelle& tage)
    {
        Gruende gruende(a.grund, texte);
        // The month's days by their distance from its first (no days for a month that does not exist).
        const QDate erster(a.hJahr, a.hMonat, 1);
        const qint64 tage0 = erster.isValid() ? erster.toJulianDay() : 1;
        const qint64 tageImMonat = erster.isValid() ? erster.daysInMonth() : 0;
        tage([&](int lfdnr, const QDate& datum, QByteArrayView grund, bool genehmigt) {
            const qint64 tag = datum.toJulianDay() - tage0;
            if (!datum.isValid() || tag < 0 || tag >= tageImMonat || lfdnr < 0 || lfdnr > hoechste_
                || codeZeile_[size_t(lfdnr)] < 0)
                return;
            const Gruende::Grund& g = gruende(grund);
            if (!g.gewaehlt)
                return;
            of(lfdnr)[tag] = g.code[genehmigt ? 1 : 0];
        });
    }

private:
    int hoechste_ = -1;
    std::vector<int> codeZeile_;
    std::vector<quint32> codes_;
};

// An employee's line: its fields, its day codes, and its absences counted into its group's
// `zaehler` (`zaehlt`: which day texts count). A Kuerzel's first two characters are made once
// into `kuerzel`.
void fillEmployeeLine(Rep01Zeile& z, const Entry& e, const QString& gruppier, const quint32* code,
                      const std::vector<bool>& zaehlt, const QStringList& texte, std::array<int, 31>& zaehler,
                      QHash<quint32, QString>& kuerzel)
{
    z.Gruppier = gruppier;
    z.LfdNr = e.m->LfdNr;
    z.Nachname = e.m->Nachname;
    z.Vorname = e.m->Vorname;
    z.Abteilung = e.m->Abteilung;
    z.Gruppe = *e.gruppe;
    if (const QString& k = e.m->Kuerzel; k.size() <= 2) {
        z.Kuerzel = k;
    } else {
        const quint32 zwei = quint32(k[0].unicode()) << 16 | k[1].unicode();
        auto it = kuerzel.constFind(zwei);
        if (it == kuerzel.cend())
            it = kuerzel.insert(zwei, k.left(2));
        z.Kuerzel = *it;
    }
    bool mitTagen = false;
    for (size_t t = 0; code && t < 31; ++t)
        if (code[t] != 0) {
            z.Tag.setzePlatz(t, code[t]);
            zaehler[t] += zaehlt[code[t]] ? 1 : 0;
            mitTagen = true;
        }
    if (mitTagen)
        z.Tag.setzeTabelle(texte);
}

// The total lines: per group a separator, the absent and the percent line. Among groups of
// equal rank (keys alike but for case) they come by kind, then by their text's rank, then in
// the order of the keys. A count or share n (never negative) is the day text at place
// zahlen + n, from 100 on the text of 100.
class TotalLines {
public:
    static constexpr int Groesste = 100;

    TotalLines(const QStringList& schluessel, const std::vector<int>& groesse, const QStringList& texte,
               qsizetype zahlen)
        : schluessel_(schluessel), groesse_(groesse), texte_(texte), zahlen_(zahlen)
    {
    }

    QString abwesendVon(int g) const { return QStringLiteral("Abwesend von ") + QString::number(groesse_[size_t(g)]); }

    // The total lines of the groups of one rank (`klasse`, in the order of their keys).
    void append(QList<Rep01Zeile>& zeilen, const std::vector<int>& klasse,
                const std::vector<std::array<int, 31>>& abwesend)
    {
        if (klasse.size() > 1) {
            klasseSchluessel_.clear();
            for (const int g : klasse)
                klasseSchluessel_.push_back(store::padded(store::sortKey(abwesendVon(g)), BreiteNachname));
        }
        anzahlen_.clear();
        for (const int g : klasse)
            anzahlen_.emplace_back(abwesend[size_t(g)]);
        for (const QString* art : {&summe1_, &summe2_, &summe3_}) {
            std::vector<size_t> reihe(klasse.size());
            std::iota(reihe.begin(), reihe.end(), size_t(0));
            if (art == &summe2_ && klasse.size() > 1)
                std::stable_sort(reihe.begin(), reihe.end(),
                                 [&](size_t x, size_t y) { return klasseSchluessel_[x] < klasseSchluessel_[y]; });
            for (const size_t k : reihe) {
                const int g = klasse[k];
                const int n = groesse_[size_t(g)];
                Rep01Zeile& z = zeilen.emplaceBack();
                z.Gruppier = schluessel_[g];
                z.Summe = *art;
                if (art == &summe1_) {
                    z.Nachname = trennerName_;
                    continue;
                }
                z.Nachname = art == &summe2_ ? abwesendVon(g) : prozentName_;
                z.Groesse = n;
                z.Anzahl = anzahlen_[k];
                z.Tag.setzeTabelle(texte_);
                for (size_t t = 0; t < 31; ++t) {
                    const int anzahl = z.Anzahl[t];
                    // Whole percent, halves upwards, in integers so that 1 of 8 (12.5 %) gives 13.
                    z.Tag.setzePlatz(t, zahlPlatz(art == &summe2_ ? anzahl : (anzahl * 200 + n) / (2 * n)));
                }
            }
        }
    }

private:
    quint32 zahlPlatz(int n) const { return n <= 0 ? 0u : quint32(zahlen_ + std::min(n, Groesste)); }

    const QStringList& schluessel_;
    const std::vector<int>& groesse_;
    const QStringList& texte_;
    const qsizetype zahlen_;
    const QString trennerName_ = QString(BreiteNachname, QLatin1Char('_'));
    const QString summe1_ = QStringLiteral("SUMME1"), summe2_ = QStringLiteral("SUMME2"), summe3_ = QStringLiteral("SUMME3");
    const QString prozentName_ = QStringLiteral("Abwesenheit in %");
    std::vector<QString> klasseSchluessel_;
    std::vector<Rep01Anzahl> anzahlen_;
};

// The table in passes over small records, each line made once in its place: the selected
// employee lines (employee, group, group key), their order, the day codes in a compact table,
// then the lines in order, each total line after the employee lines it sums up.
Rep01 baue(const Rep01Auswahl& a, const QList<store::MitarbRow>& mitarb, const QList<store::MitGrpRow>& mitgrp,
           const Tagquelle& tage)
{
    Rep01 r;
    r.hHeadline1 = monthName(a.hMonat) + QLatin1Char(' ') + QString::number(a.hJahr);
    r.hHeadline2 = headline2(a);

    Verschiedene gruppier;       // the group keys, cut to their width
    const std::vector<Entry> eintraege = selectEntries(a, mitarb, mitgrp, gruppier);
    const QStringList& schluessel = gruppier.texte;
    const size_t anzahlGruppen = size_t(schluessel.size());
    const std::vector<int> gRang = idx1Rang(schluessel, BreiteGruppier, true);
    std::vector<int> groesse(anzahlGruppen);
    const std::vector<Platz> folge = entryOrder(eintraege, gRang, groesse);
    // The groups by rank, then in the order of their keys.
    std::vector<int> gruppenFolge(anzahlGruppen);
    std::iota(gruppenFolge.begin(), gruppenFolge.end(), 0);
    std::sort(gruppenFolge.begin(), gruppenFolge.end(), [&](int x, int y) {
        return gRang[size_t(x)] != gRang[size_t(y)] ? gRang[size_t(x)] < gRang[size_t(y)]
                                                    : schluessel[x] < schluessel[y];
    });

    QStringList texte{QString()};   // the day texts, place 0 for none
    DayCodes codes(eintraege);
    codes.read(a, texte, tage);
    std::vector<bool> zaehlt(size_t(texte.size()));
    for (size_t c = 1; c < zaehlt.size(); ++c)
        zaehlt[c] = !texte[qsizetype(c)].isEmpty();
    const qsizetype zahlen = texte.size() - 1;
    for (int n = 1; n <= TotalLines::Groesste; ++n)
        texte << zweiStellen(n);
    TotalLines summen(schluessel, groesse, texte, zahlen);

    // The lines in order.
    r.zeilen.reserve(qsizetype(std::max<size_t>(eintraege.size() + 3 * anzahlGruppen, 1)));
    std::vector<std::array<int, 31>> abwesend(anzahlGruppen, std::array<int, 31>{});
    QHash<quint32, QString> kuerzel;   // the first two characters of a longer Kuerzel, made once
    size_t naechsteZeile = 0, naechsteGruppe = 0;
    std::vector<int> klasse;
    while (naechsteZeile < folge.size() || naechsteGruppe < gruppenFolge.size()) {
        const int rang = naechsteZeile < folge.size() ? folge[naechsteZeile].g : gRang[size_t(gruppenFolge[naechsteGruppe])];
        for (; naechsteZeile < folge.size() && folge[naechsteZeile].g == rang; ++naechsteZeile) {
            // The employees are visited in the lines' order, not in their own: their rows, texts
            // and codes are fetched ahead.
            constexpr size_t voraus = 8;
            if (const size_t k = naechsteZeile + 2 * voraus; k < folge.size())
                holeVoraus(eintraege[size_t(folge[k].i)].m);
            if (const size_t k = naechsteZeile + voraus; k < folge.size()) {
                const store::MitarbRow& m = *eintraege[size_t(folge[k].i)].m;
                holeTexteVoraus(m);
                if (const quint32* c = codes.of(m.LfdNr)) {
                    __builtin_prefetch(c);
                    __builtin_prefetch(c + 30);
                }
            }
            const Entry& e = eintraege[size_t(folge[naechsteZeile].i)];
            fillEmployeeLine(r.zeilen.emplaceBack(), e, schluessel[e.gruppier], codes.of(e.m->LfdNr), zaehlt, texte,
                             abwesend[size_t(e.gruppier)], kuerzel);
        }
        klasse.clear();
        for (; naechsteGruppe < gruppenFolge.size() && gRang[size_t(gruppenFolge[naechsteGruppe])] == rang; ++naechsteGruppe)
            klasse.push_back(gruppenFolge[naechsteGruppe]);
        summen.append(r.zeilen, klasse, abwesend);
    }
    if (r.zeilen.isEmpty())
        r.zeilen << Rep01Zeile{};
    return r;
}

} // namespace

Rep01 rep01erzeuge(const Rep01Auswahl& a, const QList<store::MitarbRow>& mitarb,
                   const QList<store::MitGrpRow>& mitgrp, const QList<store::KalenderRow>& tage)
{
    return baue(a, mitarb, mitgrp, [&tage](const Tagfolge& tag) {
        for (const auto& k : tage)
            tag(k.LfdNr, k.Datum, k.Grund.toUtf8(), k.Genehmigt);
    });
}

Rep01 rep01erzeuge(store::Database& db, const Rep01Auswahl& a, const std::function<void(int, int)>& fortschritt)
{
    const auto schritt = [&](int n) {
        if (fortschritt)
            fortschritt(n, 4);
    };
    // The employees from the connection's snapshot, the days with the fields the table uses,
    // taken as they are read.
    const auto staff = db.staff();
    QList<store::MitarbRow> umsortiert;
    const QList<store::MitarbRow>& mitarb = nachTabellenfolge(*staff, umsortiert);
    schritt(1);
    // Groupings 1 and 2 look at memberships only when some groups are chosen.
    const bool mitGruppen = a.hGruppierung >= 3 || !a.gruppe.alle;
    const QList<store::MitGrpRow> mitgrp = mitGruppen ? store::MitGrp(db).all() : QList<store::MitGrpRow>{};
    schritt(2);
    const QDate erster(a.hJahr, a.hMonat, 1);
    Rep01 r = baue(a, mitarb, mitgrp, [&](const Tagfolge& tag) {
        store::reasonDaysBetween(db, erster, erster.addDays(LastDayOfMonth(a.hMonat, a.hJahr) - 1), tag);
        schritt(3);
    });
    schritt(4);
    return r;
}

} // namespace kavendro
