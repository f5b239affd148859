/*
 * Computes the holidays of a year for a German state and stores the ones a database does not have
 * yet. Easter Sunday is calculated first, and the movable feasts are day offsets from it. The
 * nationwide list is the base, to which the state's own days are appended under conditions on
 * state and year before the result is sorted by date. Storing walks a range of years inside one
 * transaction and skips days already present, so a second run over the same years adds nothing.
 */
#include "domain/holidays.h"
#include "store/database.h"
#include "store/feiertag.h"

#include <QSet>
#include <algorithm>

namespace kavendro {

QDate easterSunday(int year)
{
    // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = year % 19;
    const int b = year / 100, c = year % 100;
    const int d = b / 4, e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

namespace {

// Christi Himmelfahrt can fall on the 1st of May (2008): both stay, in date order.
void inDateOrder(QList<Holiday>& list)
{
    // Stable, so holidays sharing a date keep the order in which they were appended.
    std::stable_sort(list.begin(), list.end(), [](const Holiday& x, const Holiday& y) { return x.Datum < y.Datum; });
}

} // namespace

QList<Holiday> germanHolidays(int year)
{
    const QDate easter = easterSunday(year);
    // Offsets count from Easter Sunday: for 2024 (31st of March) +39 gives the 9th of May and +50
    // the 20th of May.
    QList<Holiday> list = {
        {QDate(year, 1, 1), QStringLiteral("Neujahr")},
        {easter.addDays(-2), QStringLiteral("Karfreitag")},
        {easter.addDays(1), QStringLiteral("Ostermontag")},
        {QDate(year, 5, 1), QStringLiteral("Tag der Arbeit")},
        {easter.addDays(39), QStringLiteral("Christi Himmelfahrt")},
        {easter.addDays(50), QStringLiteral("Pfingstmontag")},
        {QDate(year, 12, 25), QStringLiteral("1. Weihnachtstag")},
        {QDate(year, 12, 26), QStringLiteral("2. Weihnachtstag")},
    };
    if (year >= 1990)
        list.append({QDate(year, 10, 3), QStringLiteral("Tag der Deutschen Einheit")});
    inDateOrder(list);
    return list;
}

const QList<RegionInfo>& regions()
{
    using B = HolidayRegion;
    // Built once and kept for the whole run, so references into it stay valid. The nationwide
    // entry must remain first because regionInfo() falls back to it.
    static const QList<RegionInfo> laender = {
        {B::Nationwide, QStringLiteral("DE"), QStringLiteral("bundesweit")},
        {B::BW, QStringLiteral("BW"), QStringLiteral("Baden-Württemberg")},
        {B::BY, QStringLiteral("BY"), QStringLiteral("Bayern")},
        {B::BE, QStringLiteral("BE"), QStringLiteral("Berlin")},
        {B::BB, QStringLiteral("BB"), QStringLiteral("Brandenburg")},
        {B::HB, QStringLiteral("HB"), QStringLiteral("Bremen")},
        {B::HH, QStringLiteral("HH"), QStringLiteral("Hamburg")},
        {B::HE, QStringLiteral("HE"), QStringLiteral("Hessen")},
        {B::MV, QStringLiteral("MV"), QStringLiteral("Mecklenburg-Vorpommern")},
        {B::NI, QStringLiteral("NI"), QStringLiteral("Niedersachsen")},
        {B::NW, QStringLiteral("NW"), QStringLiteral("Nordrhein-Westfalen")},
        {B::RP, QStringLiteral("RP"), QStringLiteral("Rheinland-Pfalz")},
        {B::SL, QStringLiteral("SL"), QStringLiteral("Saarland")},
        {B::SN, QStringLiteral("SN"), QStringLiteral("Sachsen")},
        {B::ST, QStringLiteral("ST"), QStringLiteral("Sachsen-Anhalt")},
        {B::SH, QStringLiteral("SH"), QStringLiteral("Schleswig-Holstein")},
        {B::TH, QStringLiteral("TH"), QStringLiteral("Thüringen")},
    };
    return laender;
}

// Accepts the short code or the full name, ignoring case and surrounding blanks; empty or unknown
// text yields no region.
std::optional<HolidayRegion> findRegion(const QString& kuerzelOderName)
{
    const QString t = kuerzelOderName.trimmed();
    for (const RegionInfo& l : regions())
        if (t.compare(l.kuerzel, Qt::CaseInsensitive) == 0 || t.compare(l.name, Qt::CaseInsensitive) == 0)
            return l.land;
    return std::nullopt;
}

const RegionInfo& regionInfo(HolidayRegion land)
{
    for (const RegionInfo& l : regions())
        if (l.land == land)
            return l;
    return regions().first();
}

QList<Holiday> holidaysOf(int year, HolidayRegion land)
{
    using B = HolidayRegion;
    // Nationwide appears in none of the state lists below, so it gains only the days whose
    // condition depends on the year alone.
    const auto in = [land](std::initializer_list<B> laender) {
        return std::find(laender.begin(), laender.end(), land) != laender.end();
    };
    const QDate easter = easterSunday(year);
    QList<Holiday> list = germanHolidays(year);
    const auto add = [&list](const QDate& d, const char* name) { list.append({d, QString::fromUtf8(name)}); };

    if (in({B::BW, B::BY, B::ST}))
        add(QDate(year, 1, 6), "Heilige Drei Könige");
    if ((land == B::BE && year >= 2019) || (land == B::MV && year >= 2023))
        add(QDate(year, 3, 8), "Internationaler Frauentag");
    if (in({B::BB, B::HE})) {
        add(easter, "Ostersonntag");
        add(easter.addDays(49), "Pfingstsonntag");
    }
    // Berlin kept the 8th of May as a holiday once in 2020 and once in 2025.
    if (land == B::BE && (year == 2020 || year == 2025))
        add(QDate(year, 5, 8), "Tag der Befreiung");
    if (in({B::BW, B::BY, B::HE, B::NW, B::RP, B::SL}))
        add(easter.addDays(60), "Fronleichnam");
    if (in({B::BY, B::SL}))
        add(QDate(year, 8, 15), "Mariä Himmelfahrt");
    if (land == B::TH && year >= 2019)
        add(QDate(year, 9, 20), "Weltkindertag");
    // The eastern states keep the Reformation day since they were founded (1990), the northern
    // ones since 2018; in 2017, its 500th anniversary, it was a holiday everywhere.
    const bool reformationOst = in({B::BB, B::MV, B::SN, B::ST, B::TH}) && year >= 1990;
    const bool reformationNord = in({B::HB, B::HH, B::NI, B::SH}) && year >= 2018;
    if (reformationOst || reformationNord || year == 2017)
        add(QDate(year, 10, 31), "Reformationstag");
    if (in({B::BW, B::BY, B::NW, B::RP, B::SL}))
        add(QDate(year, 11, 1), "Allerheiligen");
    // The Wednesday before the 23rd of November: everywhere until 1994, then only in Saxony.
    if (land == B::SN || year <= 1994) {
        // The search runs backwards from the 22nd and ends after six steps at most, so the day
        // lies between the 16th and the 22nd. In 2024 the 22nd is a Friday, and two steps back
        // give the 20th.
        QDate bettag(year, 11, 22);
        while (bettag.dayOfWeek() != Qt::Wednesday)
            bettag = bettag.addDays(-1);
        add(bettag, "Buß- und Bettag");
    }
    // The state's days were appended behind an already sorted list, so it has to be sorted again.
    inDateOrder(list);
    return list;
}

// Returns the number of rows added; a fromYear after toYear adds none.
int generateHolidays(store::Database& db, int fromYear, int toYear, HolidayRegion land, int colour)
{
    int added = 0;
    db.transaction([&] {
        // Reset inside the body, so the count would start afresh if the body were run again.
        added = 0;
        store::Feiertag table(db);
        QSet<QString> existing;
        // Date and name together identify a holiday, so two different ones on the same day are
        // both stored. The colour is not part of the key: a row already present keeps its own
        // colour.
        const auto key = [](const QDate& d, const QString& bez) {
            return d.toString(Qt::ISODate) + QLatin1Char(' ') + bez.trimmed().toCaseFolded();
        };
        for (const auto& f : table.between(QDate(fromYear, 1, 1), QDate(toYear, 12, 31)))
            existing.insert(key(f.Datum, f.Bez));
        for (int year = fromYear; year <= toYear; ++year)
            for (const Holiday& h : holidaysOf(year, land)) {
                const QString k = key(h.Datum, h.Bez);
                if (existing.contains(k))
                    continue;
                // Remembered at once, so a repeat within the generated days is skipped too.
                existing.insert(k);
                table.add({0, h.Datum, h.Bez, colour});
                ++added;
            }
    });
    return added;
}

} // namespace kavendro
