#include "domain/excelsheet.h"
#include "domain/dates.h"
#include "domain/mitfilter.h"
#include "store/database.h"
#include "store/values.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace kavendro {

QString columnLetters(int column)
{
    QString s;
    for (int n = column; n > 0; n = (n - 1) / 26)
        s.prepend(QChar('A' + (n - 1) % 26));
    return s;
}

namespace {

bool passes(const QStringList& selected, const QString& name)
{
    for (const QString& e : selected)
        if (store::sameName(e, QStringLiteral("alle")) || store::sameName(e, name))
            return true;
    return false;
}

// The two-letter code of a reason: upper case when approved, lower case when not.
QString grundCode(const store::KalenderRow& k)
{
    const QString two = store::trimmedRight(k.Grund).left(2);
    return k.Genehmigt ? two.toUpper() : two.toLower();
}

QString nameOf(const store::MitarbRow& m)
{
    return store::trimmedRight(m.Nachname) + QLatin1Char(',') + store::trimmedRight(m.Vorname);
}

bool isWeekend(const QDate& d)
{
    return weekday(d) >= 6;
}

// The birthday as marked in the period: in the start year, or else in the following one; a
// 29 February only in a leap year the period contains.
QDate birthdayIn(const QDate& geb, const QDate& von, const QDate& bis)
{
    if (!geb.isValid())
        return {};
    for (int jahr : {von.year(), von.year() + 1}) {
        const QDate d(jahr, geb.month(), geb.day());
        if (d.isValid() && d >= von && d <= bis)
            return d;
    }
    return {};
}

// Windows RGB (red in the lowest byte) to 0xRRGGBB.
unsigned rgbOf(int winRgb)
{
    const auto w = unsigned(winRgb);
    return ((w & 0xFFu) << 16) | (w & 0xFF00u) | ((w >> 16) & 0xFFu);
}

// Each reason and colour among the rows, by reason name and colour.
QList<ExcelLegende> legendeOf(const QHash<int, QList<const store::KalenderRow*>>& tageVon,
                              const QList<store::MitarbRow>& liste)
{
    QMap<std::pair<QString, unsigned>, QString> eintraege;
    for (const auto& m : liste)
        for (const store::KalenderRow* k : tageVon.value(m.LfdNr)) {
            const QString grund = store::trimmedRight(k->Grund);
            eintraege.insert({store::sortKey(grund), rgbOf(k->GrundFarbe)}, grund);
        }
    QList<ExcelLegende> out;
    for (auto it = eintraege.cbegin(); it != eintraege.cend(); ++it)
        out.append({it.value(), it.key().second});
    return out;
}

} // namespace

bool ExcelAuswahl::FktIs_Abteilung(const store::MitarbRow& m) const
{
    if (m.deAktiv && !hDeaktiv)
        return false;
    return passes(abteilungen, m.Abteilung);
}

bool ExcelAuswahl::FktIs_Grund(const QString& grund) const
{
    return passes(gruende, grund);
}

// What the employees' rows are made from: the employees in sheet order and each one's days.
struct ExcelSheet::Zeilen {
    ExcelOptionen opt;
    QDate von;
    int spalten = 0;
    QList<store::MitarbRow> liste;
    QList<store::KalenderRow> kalender;                       // holds the rows tageVon points into
    QHash<int, QList<const store::KalenderRow*>> tageVon;
    QList<int> wochenendSpalten, feierSpalten;
    ExcelFortschritt fortschritt;

    int spalteVon(const QDate& d) const { return ExcelSheet::ErsteTagSpalte + int(von.daysTo(d)); }

    // The row of the i-th employee into `z` (spalten cells, fresh).
    void fuelle(int i, ExcelZelle* z) const
    {
        const auto zelle = [z](int spalte) -> ExcelZelle& { return z[spalte - 1]; };
        const QDate bis = von.addMonths(6).addDays(-1);
        const store::MitarbRow& m = liste[i];
        for (int c : wochenendSpalten)
            zelle(c).farbe = excelfarbe::Hellgelb;
        zelle(1).text = nameOf(m);
        zelle(2).text = store::trimmedRight(m.Abteilung);
        zelle(3).text = store::trimmedRight(m.Kuerzel);
        if (m.GebDatum.isValid())
            zelle(4).text = monthName(m.GebDatum.month()) + QStringLiteral(" - ")
                            + QStringLiteral("%1").arg(m.GebDatum.day(), 2, 10, QLatin1Char('0'));
        for (int c : feierSpalten) {
            zelle(c).text = QStringLiteral("F");
            zelle(c).farbe = excelfarbe::Rot;
        }
        if (opt.beschArt) {
            const double wert = std::round(m.BeschArt * 100.0) / 100.0;
            for (QDate d = von; d <= bis; d = d.addDays(1))
                if (!isWeekend(d)) {
                    ExcelZelle& t = zelle(spalteVon(d));
                    t.text.clear();
                    t.zahl = wert;
                }
        }
        for (const store::KalenderRow* k : tageVon.value(m.LfdNr)) {
            ExcelZelle& t = zelle(spalteVon(k->Datum));
            t.zahl.reset();
            t.text = grundCode(*k);
            t.farbe = excelfarbe::Gruen;
            if (opt.grundFarben)
                t.rgb = rgbOf(k->GrundFarbe);
            t.kommentar = formatDate(k->Datum) + QLatin1Char(' ') + weekdayName(weekday(k->Datum)) + QLatin1Char('\n')
                          + nameOf(m) + QLatin1Char('\n') + store::trimmedRight(m.Abteilung) + QLatin1Char('\n')
                          + store::trimmedRight(k->Grund) + QLatin1Char('\n') + store::trimmedRight(k->Info);
        }
        const QDate geb = birthdayIn(m.GebDatum, von, bis);
        if (geb.isValid())
            zelle(spalteVon(geb)).farbe = excelfarbe::Hellblau;
        if (fortschritt)
            fortschritt(i + 1, int(liste.size()));
    }
};

ExcelSheet::ExcelSheet(int zeilen, int spalten)
    : zeilen_(zeilen), spalten_(spalten), zellen_(std::size_t(zeilen) * std::size_t(spalten))
{
}

int ExcelSheet::gespeichert(int zeile) const
{
    if (zeile < ersteOhne_)
        return zeile - 1;
    return zeile < ersteOhne_ + ohne_ ? -1 : zeile - 1 - ohne_;
}

ExcelZelle& ExcelSheet::zelle(int zeile, int spalte)
{
    Q_ASSERT(zeile >= 1 && zeile <= zeilen_ && spalte >= 1 && spalte <= spalten_ && gespeichert(zeile) >= 0);
    return zellen_[std::size_t(gespeichert(zeile)) * std::size_t(spalten_) + std::size_t(spalte - 1)];
}

const ExcelZelle& ExcelSheet::zelle(int zeile, int spalte) const
{
    return const_cast<ExcelSheet*>(this)->zelle(zeile, spalte);
}

const ExcelZelle* ExcelSheet::zeile(int zeile, std::vector<ExcelZelle>& puffer) const
{
    if (gespeichert(zeile) >= 0)
        return &zelle(zeile, 1);
    puffer.assign(std::size_t(spalten_), ExcelZelle{});
    quelle_->fuelle(zeile - ErsteMitZeile, puffer.data());
    return puffer.data();
}

qsizetype ExcelSheet::zeichen(const ExcelZelle& z)
{
    return z.zahl ? QString::number(*z.zahl, 'f', 2).size() : z.text.size();
}

// The sheet: headings, weekends, legend; the employees' rows filled in (`behalten`) or left to be
// made when asked for.
ExcelSheet aufbau(const ExcelOptionen& opt, const QList<store::MitarbRow>& mitarb,
                  const QList<store::FeiertagRow>& feiertage, const QList<store::KalenderRow>& kalender,
                  const ExcelFortschritt& fortschritt, bool behalten)
{
    const QDate von(opt.hJahr, opt.hMonat, 1);
    const QDate bis = von.addMonths(6).addDays(-1);
    const int tage = int(von.daysTo(bis)) + 1;

    auto q = std::make_shared<ExcelSheet::Zeilen>();
    q->opt = opt;
    q->von = von;
    q->fortschritt = fortschritt;
    q->kalender = kalender;
    // The employees who take part, by department, last name, first name.
    QList<store::MitarbRow>& liste = q->liste;
    for (const auto& m : mitarb)
        if (opt.auswahl.FktIs_Abteilung(m))
            liste.append(m);
    struct Key { QString abt, nach, vor; };
    QHash<int, Key> keys;
    for (const auto& m : liste)
        keys.insert(m.LfdNr, {store::sortKey(m.Abteilung), store::sortKey(m.Nachname), store::sortKey(m.Vorname)});
    std::stable_sort(liste.begin(), liste.end(), [&](const store::MitarbRow& a, const store::MitarbRow& b) {
        const Key& ka = keys[a.LfdNr];
        const Key& kb = keys[b.LfdNr];
        return std::tie(ka.abt, ka.nach, ka.vor, a.LfdNr) < std::tie(kb.abt, kb.nach, kb.vor, b.LfdNr);
    });

    for (const auto& k : std::as_const(q->kalender))
        if (k.Datum >= von && k.Datum <= bis && opt.auswahl.FktIs_Grund(k.Grund))
            q->tageVon[k.LfdNr].append(&k);

    const QList<ExcelLegende> legende = opt.grundFarben ? legendeOf(q->tageVon, liste) : QList<ExcelLegende>{};
    // The legend keeps one empty row between the last employee and its heading.
    const int mitZeilen = ExcelSheet::ErsteMitZeile - 1 + int(liste.size());
    const int zeilen = legende.isEmpty() ? mitZeilen : mitZeilen + 2 + int(legende.size());
    const int spalten = ExcelSheet::ErsteTagSpalte - 1 + tage;
    const int ohne = behalten ? 0 : int(liste.size());
    ExcelSheet s(zeilen - ohne, spalten);
    s.zeilen_ = zeilen;
    s.ersteOhne_ = ExcelSheet::ErsteMitZeile;
    s.ohne_ = ohne;
    q->spalten = spalten;
    s.von = von;
    s.bis = bis;
    s.mitarbeiter = liste;
    s.legende = legende;
    const auto kept = [&s](int r) { return s.gespeichert(r) >= 0; };

    s.zelle(2, 1).text = QStringLiteral("Name");
    s.zelle(2, 2).text = QStringLiteral("Abteilung");
    s.zelle(2, 3).text = QStringLiteral("Kürzel");
    s.zelle(2, 4).text = QStringLiteral("Geb");
    // The day columns with the month headings, weekends and page breaks.
    int monatsStart = ExcelSheet::ErsteTagSpalte;
    for (QDate d = von; d <= bis; d = d.addDays(1)) {
        const int c = q->spalteVon(d);
        if (d.day() == 1) {
            s.zelle(1, c).text = monthName(d.month()) + QLatin1Char(' ') + QString::number(d.year());
            monatsStart = c;
            if (d != von)
                s.seitenumbrueche.append(c);
        }
        ExcelZelle& tag = s.zelle(2, c);
        tag.text = QString::number(d.day());
        tag.zentriert = true;
        if (isWeekend(d)) {
            s.wochenendSpalten.append(c);
            for (int r = 1; r <= s.zeilen(); ++r)
                if (kept(r))
                    s.zelle(r, c).farbe = excelfarbe::Hellgelb;
        }
        if (d.day() == d.daysInMonth()) {
            s.monate.append({monatsStart, c, s.zelle(1, monatsStart).text});
            for (int k = monatsStart; k <= c; ++k) {
                s.zelle(1, k).farbe = excelfarbe::Blassblau;
                s.zelle(1, k).zentriert = true;
            }
        }
    }
    q->wochenendSpalten = s.wochenendSpalten;
    for (const auto& f : feiertage)
        if (f.Datum >= von && f.Datum <= bis)
            q->feierSpalten.append(q->spalteVon(f.Datum));

    if (behalten)
        for (int i = 0; i < liste.size(); ++i)
            q->fuelle(i, &s.zelle(ExcelSheet::ErsteMitZeile + i, 1));

    if (!legende.isEmpty()) {
        s.legendeZeile = mitZeilen + 2;
        s.zelle(s.legendeZeile, 1).text = QStringLiteral("Legende");
        for (int i = 0; i < legende.size(); ++i) {
            const int r = s.legendeZeile + 1 + i;
            ExcelZelle& farbe = s.zelle(r, 1);
            farbe.text = legende[i].grund.left(2).toUpper();
            farbe.rgb = legende[i].rgb;
            farbe.zentriert = true;
            s.zelle(r, 2).text = legende[i].grund;
        }
    }
    if (!behalten)
        s.quelle_ = std::move(q);
    return s;
}

ExcelSheet buildExcelSheet(const ExcelOptionen& opt, const QList<store::MitarbRow>& mitarb,
                           const QList<store::FeiertagRow>& feiertage,
                           const QList<store::KalenderRow>& kalender,
                           const ExcelFortschritt& fortschritt)
{
    return aufbau(opt, mitarb, feiertage, kalender, fortschritt, true);
}

ExcelSheet loadExcelSheet(store::Database& db, const ExcelOptionen& opt, const ExcelFortschritt& fortschritt)
{
    const QDate von(opt.hJahr, opt.hMonat, 1);
    const QDate bis = von.addMonths(6).addDays(-1);
    return aufbau(opt, store::Mitarb(db).all(), store::Feiertag(db).between(von, bis),
                  store::Kalender(db).between(von, bis), fortschritt, false);
}

} // namespace kavendro
