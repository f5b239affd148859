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

ExcelSheet::ExcelSheet(int zeilen, int spalten)
    : zeilen_(zeilen), spalten_(spalten), zellen_(std::size_t(zeilen) * std::size_t(spalten))
{
}

ExcelZelle& ExcelSheet::zelle(int zeile, int spalte)
{
    Q_ASSERT(zeile >= 1 && zeile <= zeilen_ && spalte >= 1 && spalte <= spalten_);
    return zellen_[std::size_t(zeile - 1) * std::size_t(spalten_) + std::size_t(spalte - 1)];
}

const ExcelZelle& ExcelSheet::zelle(int zeile, int spalte) const
{
    return const_cast<ExcelSheet*>(this)->zelle(zeile, spalte);
}

double ExcelSheet::breite(int spalte) const
{
    // Row 1 holds the merged month headings, which do not widen a column.
    qsizetype len = 1;
    for (int r = 2; r <= zeilen_; ++r) {
        const ExcelZelle& z = zelle(r, spalte);
        len = std::max(len, z.zahl ? QString::number(*z.zahl, 'f', 2).size() : z.text.size());
    }
    return double(len) * 1.15 + 1.0;
}

ExcelSheet buildExcelSheet(const ExcelOptionen& opt, const QList<store::MitarbRow>& mitarb,
                           const QList<store::FeiertagRow>& feiertage,
                           const QList<store::KalenderRow>& kalender,
                           const ExcelFortschritt& fortschritt)
{
    const QDate von(opt.hJahr, opt.hMonat, 1);
    const QDate bis = von.addMonths(6).addDays(-1);
    const int tage = int(von.daysTo(bis)) + 1;

    // The employees who take part, by department, last name, first name.
    QList<store::MitarbRow> liste;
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

    QHash<int, QList<const store::KalenderRow*>> tageVon;
    for (const auto& k : kalender)
        if (k.Datum >= von && k.Datum <= bis && opt.auswahl.FktIs_Grund(k.Grund))
            tageVon[k.LfdNr].append(&k);
    const QList<ExcelLegende> legende = opt.grundFarben ? legendeOf(tageVon, liste) : QList<ExcelLegende>{};

    // The legend keeps one empty row between the last employee and its heading.
    const int mitZeilen = ExcelSheet::ErsteMitZeile - 1 + int(liste.size());
    const int zeilen = legende.isEmpty() ? mitZeilen : mitZeilen + 2 + int(legende.size());
    ExcelSheet s(zeilen, ExcelSheet::ErsteTagSpalte - 1 + tage);
    s.von = von;
    s.bis = bis;
    s.mitarbeiter = liste;
    s.legende = legende;
    auto spalteVon = [&](const QDate& d) { return ExcelSheet::ErsteTagSpalte + int(von.daysTo(d)); };

    s.zelle(2, 1).text = QStringLiteral("Name");
    s.zelle(2, 2).text = QStringLiteral("Abteilung");
    s.zelle(2, 3).text = QStringLiteral("Kürzel");
    s.zelle(2, 4).text = QStringLiteral("Geb");

    // The day columns with the month headings, weekends and page breaks.
    int monatsStart = ExcelSheet::ErsteTagSpalte;
    for (QDate d = von; d <= bis; d = d.addDays(1)) {
        const int c = spalteVon(d);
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

    QList<int> feierSpalten;
    for (const auto& f : feiertage)
        if (f.Datum >= von && f.Datum <= bis)
            feierSpalten.append(spalteVon(f.Datum));

    for (int i = 0; i < liste.size(); ++i) {
        const store::MitarbRow& m = liste[i];
        const int r = ExcelSheet::ErsteMitZeile + i;
        s.zelle(r, 1).text = nameOf(m);
        s.zelle(r, 2).text = store::trimmedRight(m.Abteilung);
        s.zelle(r, 3).text = store::trimmedRight(m.Kuerzel);
        if (m.GebDatum.isValid())
            s.zelle(r, 4).text = monthName(m.GebDatum.month()) + QStringLiteral(" - ")
                                 + QStringLiteral("%1").arg(m.GebDatum.day(), 2, 10, QLatin1Char('0'));

        for (int c : feierSpalten) {
            s.zelle(r, c).text = QStringLiteral("F");
            s.zelle(r, c).farbe = excelfarbe::Rot;
        }
        if (opt.beschArt) {
            const double wert = std::round(m.BeschArt * 100.0) / 100.0;
            for (QDate d = von; d <= bis; d = d.addDays(1))
                if (!isWeekend(d)) {
                    ExcelZelle& z = s.zelle(r, spalteVon(d));
                    z.text.clear();
                    z.zahl = wert;
                }
        }
        for (const store::KalenderRow* k : tageVon.value(m.LfdNr)) {
            ExcelZelle& z = s.zelle(r, spalteVon(k->Datum));
            z.zahl.reset();
            z.text = grundCode(*k);
            z.farbe = excelfarbe::Gruen;
            if (opt.grundFarben)
                z.rgb = rgbOf(k->GrundFarbe);
            z.kommentar = formatDate(k->Datum) + QLatin1Char(' ') + weekdayName(weekday(k->Datum)) + QLatin1Char('\n')
                          + nameOf(m) + QLatin1Char('\n') + store::trimmedRight(m.Abteilung) + QLatin1Char('\n')
                          + store::trimmedRight(k->Grund) + QLatin1Char('\n') + store::trimmedRight(k->Info);
        }
        const QDate geb = birthdayIn(m.GebDatum, von, bis);
        if (geb.isValid())
            s.zelle(r, spalteVon(geb)).farbe = excelfarbe::Hellblau;
        if (fortschritt)
            fortschritt(i + 1, int(liste.size()));
    }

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
    return s;
}

ExcelSheet loadExcelSheet(store::Database& db, const ExcelOptionen& opt, const ExcelFortschritt& fortschritt)
{
    const QDate von(opt.hJahr, opt.hMonat, 1);
    const QDate bis = von.addMonths(6).addDays(-1);
    return buildExcelSheet(opt, store::Mitarb(db).all(), store::Feiertag(db).between(von, bis),
                           store::Kalender(db).between(von, bis), fortschritt);
}

} // namespace kavendro
