/*
 * Builds a made-up German workforce and writes it into a database. writeDemo runs one DemoWriter
 * inside a transaction: it writes the master data, collects the holidays of the covered years,
 * then produces the staff in chunks. Each employee gets a department, dates and a substitute, and
 * for each covered year that touches the employment a YearPlan appends absence days to the chunk's
 * list, which is stored in one go. One Dice is shared by all steps, so a draw added, dropped or
 * moved shifts the draws after it.
 */
#include "tools/demodata.h"
#include "domain/clock.h"

#include "domain/holidays.h"
#include "store/abt.h"
#include "store/anspruch.h"
#include "store/feiertag.h"
#include "store/grp.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"

#include <QHash>
#include <QSet>
#include <random>

namespace kavendro::tools {

namespace {

// Red sits in the lowest byte: rgb(0, 176, 80) is 176 * 256 + 80 * 65536 = 5287936.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// A small deterministic generator; the distributions of <random> differ between libraries.
class Dice {
public:
    explicit Dice(unsigned seed) : gen_(seed) {}
    // For n of 1 or less the result is 0 and no number is taken from the generator, so the
    // sequence does not advance.
    int below(int n) { return n <= 1 ? 0 : int(gen_() % unsigned(n)); }
    // Both ends are included: between(1, 3) is 1 + below(3). With hi below lo the result is lo.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    // The list needs at least one entry, because below(0) gives 0 and index 0 is then read. The
    // result refers into the list, so a temporary list lasts only for the statement.
    template <typename T> const T& pick(const QList<T>& list) { return list[below(int(list.size()))]; }

private:
    std::mt19937 gen_;
};

struct Dept {
    QString name, parent;
    // Relative, not percent: the weights add up to 92, so a weight of 18 means 18 in 92.
    int weight;   // share of the staff
};

// A parent stands before its children, and writeMasterData adds the departments in this order. The
// names are also tested literally in YearPlan and addMemberships, so a renamed department loses
// its business trips or groups there.
const QList<Dept> Departments = {
    {QStringLiteral("Geschäftsleitung"), {}, 2},
    {QStringLiteral("Vertrieb"), {}, 4},
    {QStringLiteral("Vertrieb Nord"), QStringLiteral("Vertrieb"), 10},
    {QStringLiteral("Vertrieb Süd"), QStringLiteral("Vertrieb"), 10},
    {QStringLiteral("Entwicklung"), {}, 18},
    {QStringLiteral("Qualitätssicherung"), QStringLiteral("Entwicklung"), 6},
    {QStringLiteral("Verwaltung"), {}, 6},
    {QStringLiteral("Personal"), QStringLiteral("Verwaltung"), 4},
    {QStringLiteral("Buchhaltung"), QStringLiteral("Verwaltung"), 5},
    {QStringLiteral("Lager"), {}, 15},
    {QStringLiteral("Kundendienst"), {}, 12},
};

const QList<QString> Groups = {
    QStringLiteral("Betriebsrat"),   QStringLiteral("Ersthelfer"),     QStringLiteral("Projekt Alpha"),
    QStringLiteral("Projekt Nova"),  QStringLiteral("Schichtdienst"),  QStringLiteral("Außendienst"),
    QStringLiteral("Teilzeit"),      QStringLiteral("Auszubildende"),
};

struct Reason {
    QString name;
    int colour;
};

// YearPlan looks the reasons up by these names, so a name changed here has to change in plan() and
// block() too.
const QList<Reason> Reasons = {
    {QStringLiteral("Urlaub"), rgb(0, 176, 80)},
    {QStringLiteral("Krank"), rgb(230, 30, 30)},
    {QStringLiteral("Schulung"), rgb(40, 90, 220)},
    {QStringLiteral("Dienstreise"), rgb(255, 150, 0)},
    {QStringLiteral("Sonderurlaub"), rgb(0, 160, 160)},
    {QStringLiteral("Zeitausgleich"), rgb(240, 220, 0)},
    {QStringLiteral("Elternzeit"), rgb(200, 120, 200)},
    {QStringLiteral("Berufsschule"), rgb(140, 100, 60)},
};

const QList<QString> MaleNames = {
    "Thomas", "Michael", "Andreas", "Stefan", "Frank", "Jürgen", "Markus", "Klaus", "Peter", "Jörg",
    "Uwe", "Matthias", "Christian", "Tobias", "Jan", "Lukas", "Felix", "Maximilian", "Niklas", "Sebastian",
    "Björn", "Dieter", "Günter", "Holger", "Ralf", "Sören", "Timo", "Florian", "Jonas", "Paul"};
const QList<QString> FemaleNames = {
    "Sabine", "Petra", "Claudia", "Andrea", "Monika", "Susanne", "Birgit", "Anja", "Katrin", "Julia",
    "Anna", "Laura", "Lea", "Sarah", "Jana", "Sophie", "Marie", "Nicole", "Stefanie", "Daniela",
    "Jutta", "Bärbel", "Dörte", "Gisela", "Heike", "Ute", "Maren", "Lena", "Hannah", "Käthe"};
const QList<QString> Surnames = {
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Schulz", "Hoffmann",
    "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann",
    "Braun", "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner", "Schmitz", "Krause", "Meier",
    "Lehmann", "Schmid", "Schulze", "Maier", "Köhler", "Herrmann", "König", "Walter", "Mayer", "Huber",
    "Kaiser", "Fuchs", "Peters", "Lang", "Scholz", "Möller", "Weiß", "Jung", "Hahn", "Schubert",
    "Vogel", "Friedrich", "Keller", "Günther", "Frank", "Berger", "Winkler", "Roth", "Beck", "Lorenz",
    "Baumann", "Franke", "Albrecht", "Schuster", "Simon", "Ludwig", "Böhm", "Winter", "Kraus", "Martin",
    "Schumacher", "Krämer", "Vogt", "Stein", "Jäger", "Otto", "Sommer", "Groß", "Seidel", "Heinrich",
    "Brandt", "Haas", "Schreiber", "Graf", "Schulte", "Dietrich", "Ziegler", "Kuhn", "Kühn", "Pohl",
    "Engel", "Horn", "Busch", "Bergmann", "Thomas", "Voigt", "Sauer", "Arnold", "Wolff", "Pfeiffer",
    "Öztürk", "Yılmaz", "Nowak", "Kowalski", "Ängeby", "Über", "de Vries", "van Dijk", "Çelik", "Popović"};

const QList<QString> Planners = {"Personalabteilung", "S. Fischer", "M. Weber", "Geschäftsleitung"};

// ä, ö, ü and ß are spelled out before the decomposition, which would otherwise reduce ä to a
// plain a. Other accents lose their mark, and what is then neither a to z nor a hyphen is dropped:
// "Müller" gives "mueller", "Çelik" gives "celik", "van Dijk" gives "vandijk".
QString mailPart(QString s)
{
    s = s.toLower();
    s.replace("ä", "ae").replace("ö", "oe").replace("ü", "ue").replace("ß", "ss").replace(" ", "");
    QString out;
    for (QChar c : s.normalized(QString::NormalizationForm_D))
        if ((c >= 'a' && c <= 'z') || c == '-')
            out += c;
    return out;
}

struct Employee {
    int LfdNr = 0;
    QString dept;
    QDate from, to;   // employed from..to (to null: still employed)
    // LfdNr of the colleague standing in, 0 for none.
    int substitute = 0;
    bool device = false, trainee = false;
    // Share of full time; vacation and entitlement are scaled by it.
    double employment = 1.0;
};

// Absences of one employee in one year, as KalenderRows on working days.
class YearPlan {
public:
    // Keeps references to the generator, the employee, the holidays, the reasons and the output
    // list, so these have to outlive the plan. writeStaff uses it as a temporary within one
    // statement.
    YearPlan(Dice& dice, const Employee& e, int year, const QSet<QDate>& holidays, const QDate& today,
             const QHash<QString, store::GrundRow>& reasons, QList<store::KalenderRow>& out)
        : dice_(dice), e_(e), year_(year), holidays_(holidays), today_(today), reasons_(reasons), out_(out)
    {
    }

    // Blocks placed earlier claim their days first: later ones skip days already taken, so
    // vacation has precedence over sickness, training and travel.
    void plan()
    {
        if (e_.device) {
            // Devices: in the workshop now and then.
            block("Sonderurlaub", dice_.between(0, 2), 1, 3, "Wartung");
            return;
        }
        // Rounded like the entitlement in addEntitlements, less up to three days that stay unused:
        // at 0.75 that is int(22.5 + 0.5) = 23, so 20 to 23 days are planned. Each later step
        // takes at most what is left, so the vacation stays within the entitlement.
        const int vacation = int(30 * e_.employment + 0.5) - dice_.between(0, 3);
        int left = vacation;
        // The summer holiday first, then shorter blocks, then single days.
        left -= block("Urlaub", 1, std::min(left, dice_.between(10, 15)), std::min(left, 15), pickInfo(SummerNotes),
                      6, 9);
        // With 28 days and a summer holiday of 12, 16 are left; blocks of 5, 4 and 3 bring that to
        // 4 and end the loop.
        while (left > 4) {
            const int len = std::min(left, dice_.between(3, 5));
            const int got = block("Urlaub", 1, len, len, pickInfo(ShortNotes));
            if (got == 0)
                break;   // not employed in this part of the year
            // Subtracts what was written, not what was asked for, because a block can come out
            // shorter than len.
            left -= got;
        }
        // The remainder becomes as many one-day blocks as days are left; with none left the count
        // is 0 and nothing is written.
        left -= block("Urlaub", left, 1, 1, {});
        // The note is drawn once per call, so all sick blocks of a year carry the same text.
        block("Krank", dice_.between(0, 4), 1, 5, pickInfo(SickNotes));
        if (dice_.chance(60))
            block("Schulung", dice_.between(1, 2), 1, 3, pickInfo(TrainingNotes));
        // The prefix also covers the northern and southern sales departments.
        if (e_.dept.startsWith("Vertrieb") || e_.dept == "Kundendienst")
            block("Dienstreise", dice_.between(2, 6), 1, 3, pickInfo(TravelNotes));
        if (dice_.chance(25))
            block("Zeitausgleich", dice_.between(1, 3), 1, 1, {});
        if (dice_.chance(8))
            block("Sonderurlaub", 1, 1, 2, pickInfo(SpecialNotes));
        if (e_.trainee)
            block("Berufsschule", dice_.between(15, 25), 1, 2, {});
    }

private:
    // An entry that stands twice is drawn twice as often; here two of six draws leave the note
    // empty.
    static inline const QList<QString> SummerNotes = {"Sommerurlaub", "Ostsee", "Italien", "", "Familienurlaub", ""};
    static inline const QList<QString> ShortNotes = {"", "", "Brückentage", "Kurzurlaub", ""};
    static inline const QList<QString> SickNotes = {"", "", "Arzttermin", "Krankmeldung liegt vor", ""};
    static inline const QList<QString> TrainingNotes = {"Seminar Tabellenkalkulation", "Erste-Hilfe-Kurs",
                                                        "Produktschulung", "Führungskräfteseminar", ""};
    static inline const QList<QString> TravelNotes = {"Messe Hannover", "Kundenbesuch Hamburg", "Kundentermin München",
                                                      "Niederlassung Leipzig", ""};
    static inline const QList<QString> SpecialNotes = {"Umzug", "Hochzeit", "Geburt"};

    QString pickInfo(const QList<QString>& notes) { return dice_.pick(notes); }

    // Monday to Friday, no holiday, and within the employment with both its first and last day
    // included.
    bool working(const QDate& d) const
    {
        return d.dayOfWeek() <= 5 && !holidays_.contains(d) && d >= e_.from && (e_.to.isNull() || d <= e_.to);
    }

    // `count` blocks of `minLen`..`maxLen` working days, starting in months firstMonth..lastMonth;
    // returns the days written.
    int block(const char* reason, int count, int minLen, int maxLen, const QString& info, int firstMonth = 1,
              int lastMonth = 12)
    {
        // Returns before a draw is made when there is no length to place.
        if (minLen <= 0 || maxLen <= 0)
            return 0;
        // On a const QHash this operator returns a copy, default-built for an unknown name, and
        // the reference keeps that copy alive to the end of the method.
        const store::GrundRow& g = reasons_[QString::fromUtf8(reason)];
        int written = 0;
        for (int b = 0; b < count; ++b) {
            const int len = dice_.between(minLen, std::max(minLen, maxLen));
            const QDate first(year_, firstMonth, 1);
            // The last day of lastMonth is reached through the first of the following month: for
            // September, 1 October less one day is 30 September.
            const QDate last = QDate(year_, lastMonth, 1).addMonths(1).addDays(-1);
            // The + 1 makes the last day a possible start: June to September has 122 days, so the
            // offset runs from 0 to 121.
            QDate d = first.addDays(dice_.below(int(first.daysTo(last)) + 1));
            int n = 0;
            // Only the start is bound to the months; the block may run on past lastMonth but not
            // past the year. The guard limits the search to 3 * len + 7 calendar days, 22 for a
            // block of five, so a block may end short or empty when too few days are free.
            for (int guard = 0; n < len && guard < 3 * len + 7 && d.year() == year_; ++guard, d = d.addDays(1)) {
                if (!working(d) || used_.contains(d))
                    continue;
                // Marking the day here keeps an employee to one absence per day, whatever the
                // reason.
                used_.insert(d);
                store::KalenderRow k;
                k.LfdNr = e_.LfdNr;
                k.Datum = d;
                k.GrundNr = g.GrundNr;
                k.Grund = g.Grund;
                k.GrundFarbe = g.GrundFarbe;
                k.Info = info;
                k.Wert = 1.0;
                // A substitute is entered for vacation and sickness only; other reasons get 0.
                k.VertrLfdNr = g.Grund == "Urlaub" || g.Grund == "Krank" ? e_.substitute : 0;
                // Past days are decided; coming ones partly still open. Sickness needs no approval.
                k.Genehmigt = g.Grund == "Krank" || (d <= today_ ? dice_.chance(97) : dice_.chance(55));
                // Drawn per day, so the days of one block can name different planners.
                k.UserName = dice_.pick(Planners);
                out_.append(k);
                ++n;
            }
            written += n;
        }
        return written;
    }

    Dice& dice_;
    const Employee& e_;
    int year_;
    const QSet<QDate>& holidays_;
    QDate today_;
    const QHash<QString, store::GrundRow>& reasons_;
    QList<store::KalenderRow>& out_;
    // Days already taken in this year's plan, across all reasons.
    QSet<QDate> used_;
};

// Writes the demo phase by phase: the master data (departments, groups, reasons, holidays), then
// the staff in chunks of one transaction each, every employee with memberships, entitlements and
// absences. One generator runs through all phases in this order, so the same options give the
// same data.
class DemoWriter {
public:
    // The members are initialised in the order of their declaration, so today_ has to stay
    // declared before current_, which reads it. An unknown or empty state falls back to the
    // nationwide holidays. Fewer than 20 employees means no devices.
    DemoWriter(store::Database& db, const DemoOptions& o, const std::function<void(const QString&)>& progress)
        : db_(db), o_(o), progress_(progress), dice_(o.seed),
          land_(findRegion(o.land).value_or(HolidayRegion::Nationwide)), today_(kavendro::today()),
          current_(o.currentYear > 0 ? o.currentYear : today_.year()),
          devices_(o.employees >= 20 ? 3 : 0)
    {
        // Next year is included only from two years on: in 2025, three years cover 2024 to 2026,
        // while one year covers 2025 alone.
        counts_.lastYear = o.years >= 2 ? current_ + 1 : current_;
        counts_.firstYear = counts_.lastYear - o.years + 1;
        for (const Dept& d : Departments)
            totalWeight_ += d.weight;
    }

    DemoCounts run()
    {
        // Has to come first, because it fills reasons_, which the absences of the staff read.
        writeMasterData();
        // The same holidays that were stored as rows are kept as a set, because planning asks
        // about them day by day.
        for (int y = counts_.firstYear; y <= counts_.lastYear; ++y)
            for (const Holiday& h : holidaysOf(y, land_))
                holidays_.insert(h.Datum);
        // The last chunk may be smaller: 1200 employees run as 0 to 499, 500 to 999 and 1000 to
        // 1199.
        for (int start = 0; start < o_.employees; start += Chunk) {
            const int end = std::min(o_.employees, start + Chunk);
            db_.transaction([&] { writeStaff(start, end); });
            if (progress_ && o_.employees >= 1000)
                progress_(QStringLiteral("Demo-Daten: %1 von %2 Mitarbeitern, %3 Abwesenheitstage")
                              .arg(end)
                              .arg(o_.employees)
                              .arg(counts_.absences));
        }
        return counts_;
    }

private:
    static constexpr int Chunk = 500;
    // Names and codes are paired by index, and devices_ may not exceed their number, as
    // makeEmployee reads both without a check.
    static inline const QList<QString> DeviceNames = {"Dienstwagen", "Beamer", "Besprechungsraum"};
    static inline const QList<QString> DeviceCodes = {"S-KV 1234", "Epson 2", "Raum 3"};

    void writeMasterData()
    {
        db_.transaction([&] {
            store::Abt abt(db_);
            for (const Dept& d : Departments) {
                store::AbtRow r;
                r.Abteilung = d.name;
                r.AbtMutter = d.parent;
                abt.add(r);
            }
            store::Grp grp(db_);
            for (const QString& g : Groups) {
                store::GrpRow r;
                r.Gruppe = g;
                grp.add(r);
            }
            store::Grund grund(db_);
            for (const Reason& g : Reasons) {
                store::GrundRow r;
                r.Grund = g.name;
                r.GrundFarbe = g.colour;
                // The number given by the store goes into the cached row as well, so absences can
                // refer to it without reading the table again.
                r.GrundNr = grund.add(r);
                reasons_.insert(g.name, r);
            }
            store::Feiertag holiday(db_);
            for (int y = counts_.firstYear; y <= counts_.lastYear; ++y)
                for (const Holiday& h : holidaysOf(y, land_)) {
                    store::FeiertagRow r;
                    r.Datum = h.Datum;
                    r.Bez = h.Bez;
                    r.Farbe = HolidayColor;
                    holiday.add(r);
                    ++counts_.holidays;
                }
        });
    }

    // Employees start..end-1 with their memberships, entitlements and absences, each table's
    // rows written together (a few statements, not a few per employee).
    void writeStaff(int start, int end)
    {
        QList<store::MitarbRow> staff;
        QList<store::MitGrpRow> memberships;
        QList<store::AnspruchRow> entitlements;
        QList<store::KalenderRow> days;
        // Takes one number per employee of the chunk in a single call; they are used as a
        // consecutive run beginning at first.
        const int first = db_.nextNumber(store::Numbered::Mitarb, end - start);
        for (int i = start; i < end; ++i) {
            store::MitarbRow& m = staff.emplaceBack();
            Employee e = makeEmployee(i, m);
            m.LfdNr = e.LfdNr = first + (i - start);
            // Entered only after makeEmployee has picked the substitute, so nobody can be his own.
            byDept_[e.dept].append(e.LfdNr);
            ++counts_.employees;
            addMemberships(memberships, e);
            for (int y = counts_.firstYear; y <= counts_.lastYear; ++y) {
                // Skips years that lie wholly outside the employment: someone who left in June
                // 2024 gets nothing for 2025, and someone who joined in 2025 nothing for 2024.
                if (QDate(y, 12, 31) < e.from || (!e.to.isNull() && QDate(y, 1, 1) > e.to))
                    continue;
                if (!e.device)
                    addEntitlements(entitlements, e, y);
                YearPlan(dice_, e, y, holidays_, today_, reasons_, days).plan();
            }
        }
        // The staff rows go in before the rows that refer to them by LfdNr.
        store::Mitarb(db_).addMany(staff);
        store::MitGrp(db_).addMany(memberships);
        store::Anspruch(db_).addMany(entitlements);
        // In date order the inserts walk the date index once instead of hopping through it.
        std::stable_sort(days.begin(), days.end(), [](const store::KalenderRow& a, const store::KalenderRow& b) {
            // Only the date is compared; the stable sort leaves rows of one date in the order of
            // the employees.
            return a.Datum < b.Datum;
        });
        store::Kalender(db_).addMany(days);
        counts_.absences += int(days.size());
    }

    // Walks the weights with one draw. A draw of 7 loses 2, then 4, and the remaining 1 falls
    // within the 10 of the third department.
    QString pickDept()
    {
        int w = dice_.below(totalWeight_);
        for (const Dept& d : Departments) {
            if (w < d.weight)
                return d.name;
            w -= d.weight;
        }
        return Departments.last().name;
    }

    // Employee number i (the last ones are devices) as a row of Mitarb, its substitute taken
    // from the colleagues of its department written so far.
    Employee makeEmployee(int i, store::MitarbRow& m)
    {
        Employee e;
        // With 60 employees and three devices these are the indexes 57 to 59.
        e.device = i >= o_.employees - devices_;
        // Drawn for devices too, which make no use of it.
        const bool female = dice_.chance(50);
        if (e.device) {
            const int k = i - (o_.employees - devices_);
            m.Anrede = QStringLiteral("Gerät");
            m.Nachname = DeviceNames[k];
            m.Vorname = DeviceCodes[k];
            m.Kuerzel = DeviceNames[k].left(3).toUpper();
        } else {
            m.Anrede = female ? QStringLiteral("Frau") : QStringLiteral("Herr");
            m.Vorname = female ? dice_.pick(FemaleNames) : dice_.pick(MaleNames);
            m.Nachname = dice_.pick(Surnames);
            // First letter of the first name and two of the surname: Anna Müller becomes AMÜ.
            m.Kuerzel = (m.Vorname.left(1) + m.Nachname.left(2)).toUpper();
        }
        e.dept = e.device ? QStringLiteral("Verwaltung") : pickDept();
        m.Abteilung = e.dept;
        // The extension runs from 100 to 999 and repeats after 900 employees.
        m.Tel = QStringLiteral("0711 4711-%1").arg(100 + i % 900);
        if (!e.device)
            m.EMail = QStringLiteral("%1.%2@firma.example").arg(mailPart(m.Vorname), mailPart(m.Nachname));
        m.PersonalNr = QStringLiteral("P%1").arg(10000 + i);
        e.trainee = !e.device && dice_.chance(4);
        // The day stops at 28 so that it exists in every month.
        m.GebDatum = e.device ? QDate()
                     : e.trainee ? QDate(current_ - dice_.between(16, 20), dice_.between(1, 12), dice_.between(1, 28))
                                 : QDate(current_ - dice_.between(22, 64), dice_.between(1, 12), dice_.between(1, 28));
        if (!e.device && dice_.chance(3))
            m.GebDatum = QDate();   // not recorded
        // Reads device and trainee, so both have to be set before this call.
        setEmployment(i, e, m);
        if (dice_.chance(12))
            e.employment = dice_.pick(QList<double>{0.5, 0.75, 0.8});
        m.BeschArt = e.employment;
        if (e.trainee)
            m.Info = QStringLiteral("Auszubildende(r)");
        else if (e.employment < 1.0)
            m.Info = QStringLiteral("Teilzeit");
        else if (dice_.chance(5))
            m.Info = QStringLiteral("Schlüssel für das Lager");
        // Replaces whatever text the lines above chose for a device.
        if (e.device)
            m.Info = QStringLiteral("Reservierung über die Verwaltung");
        // The first access for a department creates an empty list, which leads to no substitute.
        // The lists persist across chunks, so colleagues from earlier chunks can be picked as
        // well. Devices come last and therefore never stand in for a person.
        const QList<int>& colleagues = byDept_[e.dept];
        m.VertrLfdNr = colleagues.isEmpty() || dice_.chance(10) ? 0 : colleagues[dice_.below(int(colleagues.size()))];
        e.substitute = m.VertrLfdNr;
        return e;
    }

    // Joining date and, for some, the leaving date within the covered years.
    void setEmployment(int i, Employee& e, store::MitarbRow& m)
    {
        // Joined up to 20 years before the covered years; the steps below replace this date for
        // some.
        e.from = QDate(counts_.firstYear - dice_.between(0, 20), dice_.between(1, 12), 1);
        if (dice_.chance(25))
            e.from = QDate(dice_.between(counts_.firstYear, current_), dice_.between(1, 12), 1);
        // Trainees start on 1 August, at most two years back and not before the first covered
        // year.
        if (e.trainee)
            e.from = QDate(std::max(counts_.firstYear, current_ - 2), 8, 1);
        if (e.from > today_)
            e.from = QDate(current_, 1, 1);
        m.EinDatum = e.from;
        // The fixed rule makes sure that larger runs have departed staff: of 60 employees at least
        // indexes 12 and 37 have left.
        if (!e.device && (i % 25 == 12 || dice_.chance(2))) {
            // Left during the covered years, before today.
            QDate left(dice_.between(counts_.firstYear, current_), dice_.between(1, 12), 1);
            // Moves from the first to the last day of the drawn month.
            left = left.addMonths(1).addDays(-1);
            // A leaving date of today or later is pulled back to between 1 and 60 days ago.
            if (left >= today_)
                left = today_.addDays(-dice_.between(1, 60));
            // A leaving date not after the joining date moves the joining date back by one to ten
            // years. The row already holds the old date and has to be set again.
            if (left <= e.from) {
                e.from = QDate(left.year() - dice_.between(1, 10), left.month(), 1);
                m.EinDatum = e.from;
            }
            e.to = left;
            m.AusDatum = left;
            m.deAktiv = true;
        }
    }

    void addMemberships(QList<store::MitGrpRow>& out, const Employee& e)
    {
        QSet<QString> groups;
        if (e.employment < 1.0)
            groups.insert(QStringLiteral("Teilzeit"));
        if (e.trainee)
            groups.insert(QStringLiteral("Auszubildende"));
        if (e.dept.startsWith("Vertrieb"))
            groups.insert(QStringLiteral("Außendienst"));
        if (e.dept == "Lager" && dice_.chance(60))
            groups.insert(QStringLiteral("Schichtdienst"));
        if (!e.device) {
            if (dice_.chance(5))
                groups.insert(QStringLiteral("Betriebsrat"));
            if (dice_.chance(8))
                groups.insert(QStringLiteral("Ersthelfer"));
            if (e.dept.startsWith("Entwicklung") || e.dept == "Qualitätssicherung")
                groups.insert(dice_.chance(50) ? QStringLiteral("Projekt Alpha") : QStringLiteral("Projekt Nova"));
        }
        QList<QString> sorted(groups.begin(), groups.end());
        // The iteration order of a QSet can differ from run to run, since Qt seeds its hashes per
        // process; sorting fixes the order of the rows.
        std::sort(sorted.begin(), sorted.end());
        for (const QString& g : sorted) {
            out.append({0, e.LfdNr, g});
            ++counts_.memberships;
        }
    }

    void addEntitlements(QList<store::AnspruchRow>& out, const Employee& e, int year)
    {
        // The same row serves twice: for the special leave only reason and number of days are
        // replaced.
        store::AnspruchRow a;
        a.LfdNr = e.LfdNr;
        a.Jahr = year;
        a.Grund = QStringLiteral("Urlaub");
        a.Anzahl = int(30 * e.employment + 0.5);
        out.append(a);
        ++counts_.entitlements;
        if (dice_.chance(3)) {
            a.Grund = QStringLiteral("Sonderurlaub");
            a.Anzahl = dice_.between(1, 3);
            out.append(a);
            ++counts_.entitlements;
        }
    }

    store::Database& db_;
    const DemoOptions& o_;
    const std::function<void(const QString&)>& progress_;
    Dice dice_;
    const HolidayRegion land_;
    const QDate today_;
    const int current_;
    const int devices_;
    // Sum of all department weights, needed before the first pickDept.
    int totalWeight_ = 0;
    DemoCounts counts_;
    QHash<QString, store::GrundRow> reasons_;
    QSet<QDate> holidays_;
    QHash<QString, QList<int>> byDept_;   // numbers given so far per department (substitutes)
};

} // namespace

DemoCounts writeDemo(store::Database& db, const DemoOptions& o, const std::function<void(const QString&)>& progress)
{
    // One transaction: a demo that is cut off leaves the database as empty as it was.
    DemoCounts counts;
    db.transaction([&] { counts = DemoWriter(db, o, progress).run(); });
    return counts;
}

} // namespace kavendro::tools
