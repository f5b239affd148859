#include "domain/planviews.h"
#include "domain/dates.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/planerqueries.h"

#include <QSet>
#include <algorithm>

namespace kavendro {

namespace {
const QChar kSep = QLatin1Char(';');

QString keyColumn(int lfdnr) { return numberKey(lfdnr, store::width::LfdNrDigits); }

QString salutationPart(const QString& anrede)
{
    const QString a = trimRight(anrede);
    return a.isEmpty() ? QString() : QLatin1Char('(') + a + QStringLiteral(") ");
}

// The absences of one day in last-name order (ties by number). `keys` caches each employee's
// sort key, so that every name is normalised once per rebuild.
QList<const store::AbsenceRow*> byLastName(const QList<const store::AbsenceRow*>& rows,
                                           QHash<int, QString>& keys)
{
    struct Item { QString key; const store::AbsenceRow* row; };
    std::vector<Item> items;
    items.reserve(rows.size());
    for (const auto* r : rows) {
        auto it = keys.find(r->employee.LfdNr);
        if (it == keys.end())
            it = keys.insert(r->employee.LfdNr, store::sortKey(r->employee.Nachname));
        items.push_back(Item{*it, r});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const int c = a.key.compare(b.key);
        return c != 0 ? c < 0 : a.row->employee.LfdNr < b.row->employee.LfdNr;
    });
    QList<const store::AbsenceRow*> out;
    out.reserve(qsizetype(items.size()));
    for (const auto& i : items)
        out.append(i.row);
    return out;
}
} // namespace

QDate mondayOf(const QDate& d) { return d.addDays(1 - weekday(d)); }

PlanSpan planSpan(const QDate& aktDatum)
{
    const QDate monday = mondayOf(aktDatum);
    const QDate sunday = monday.addDays(6);
    const QDate first(aktDatum.year(), aktDatum.month(), 1);
    const QDate last(aktDatum.year(), aktDatum.month(), aktDatum.daysInMonth());
    return {std::min(monday, first), std::max(sunday, last)};
}

QString absenceName(const QString& nachname, const QString& vorname, const QString& anrede)
{
    const QString last = trimRight(nachname);
    if (trimRight(vorname).isEmpty()) {
        const QString a = trimRight(anrede);
        return a.isEmpty() ? last : last + QStringLiteral(" (") + a + QStringLiteral(") ");
    }
    return last + QLatin1Char(',') + vorname.left(1) + QStringLiteral(". ") + salutationPart(anrede);
}

QString birthdayName(const QString& nachname, const QString& vorname, const QString& anrede)
{
    return trimRight(nachname) + QLatin1Char(',') + vorname.left(1) + QStringLiteral(". ")
        + salutationPart(anrede);
}

QString substituteText(const Vertreter& v)
{
    const QString a = trimRight(v.Anrede);
    return (a.isEmpty() ? QString() : a + QLatin1Char(' ')) + trimRight(v.Nachname)
        + QLatin1Char(' ') + v.Tel;
}

QString weekHeader(const QDate& d)
{
    return weekdayShort(weekday(d)) + QLatin1Char('.') + formatDate(d);
}

QString aktWDatumText(const QDate& d)
{
    return weekdayName(weekday(d)) + QLatin1Char(' ') + formatDate(d);
}

QString padToWidth(const QString& value, int width)
{
    return value.leftJustified(width, QLatin1Char(' '), false);
}

PlanViews buildPlanViews(const QDate& aktDatum, const QList<store::AbsenceRow>& absences,
                         const QList<store::FeiertagRow>& holidays,
                         const QList<store::MitarbRow>& born,
                         const QHash<int, Vertreter>& substitutes, const MitInFilt& filt)
{
    PlanViews v;
    v.aktDatum = aktDatum;
    v.aktWDatum = aktWDatumText(aktDatum);

    // The absences that are shown, grouped by date, in the order read.
    QHash<QDate, QList<const store::AbsenceRow*>> byDay;
    for (const auto& a : absences) {
        if (a.employee.id == 0)
            continue;   // the employee no longer exists
        if (!filt(a.employee))
            continue;
        byDay[a.day.Datum].append(&a);
    }

    // Day list: absences by department and last name, then the birthdays by number.
    for (const auto* a : byDay.value(aktDatum)) {
        const auto& k = a->day;
        const auto& m = a->employee;
        DayEntry e;
        QString vertr;
        if (k.VertrLfdNr != 0) {
            const auto it = substitutes.constFind(k.VertrLfdNr);
            if (it != substitutes.cend())
                vertr = substituteText(*it);
        }
        e.text = QString(4, kSep) + absenceName(m.Nachname, m.Vorname, m.Anrede) + kSep
            + trimRight(k.Grund) + kSep + vertr + kSep + m.Abteilung + kSep + keyColumn(m.LfdNr);
        e.approvalPicture = k.Genehmigt ? PicGenehmigt : PicNichtGenehmigt;
        e.subText = k.Info.trimmed();
        if (!e.subText.isEmpty()) {
            e.notePicture = PicNotiz;
            e.subHeight = 15;
        }
        v.day.append(e);
    }
    for (const auto& m : born) {
        if (!m.GebDatum.isValid() || m.GebDatum.day() != aktDatum.day()
            || m.GebDatum.month() != aktDatum.month() || !filt(m))
            continue;
        DayEntry e;
        e.text = QStringLiteral("!;;;;") + birthdayName(m.Nachname, m.Vorname, m.Anrede)
            + QStringLiteral(";Geburtstag;;") + m.Abteilung + kSep + keyColumn(0);
        e.birthday = true;
        v.day.append(e);
    }

    // Week: Monday to Sunday, each day in last-name order.
    QHash<int, QString> nameKeys;
    QHash<QDate, QList<const store::AbsenceRow*>> sorted;
    auto sortedOn = [&](const QDate& d) -> const QList<const store::AbsenceRow*>& {
        auto it = sorted.find(d);
        if (it == sorted.end())
            it = sorted.insert(d, byLastName(byDay.value(d), nameKeys));
        return *it;
    };
    const QDate monday = mondayOf(aktDatum);
    for (int n = 0; n < 7; ++n) {
        WeekColumn& col = v.week[n];
        col.datum = monday.addDays(n);
        col.header = weekHeader(col.datum);
        for (const auto* a : sortedOn(col.datum)) {
            const auto& m = a->employee;
            col.entries.append(WeekEntry{trimRight(m.Nachname) + QLatin1Char(',') + m.Vorname.left(1)
                                             + QStringLiteral(". ") + a->day.Grund + kSep
                                             + keyColumn(m.LfdNr),
                                         a->day.Info.trimmed()});
        }
    }

    // Month: holiday names, replaced by the absence text where someone is absent.
    for (const auto& h : holidays)
        if (h.Datum.year() == aktDatum.year() && h.Datum.month() == aktDatum.month())
            v.monthTexts[h.Datum.day()] = trimRight(h.Bez);
    const int days = aktDatum.daysInMonth();
    for (int d = 1; d <= days; ++d) {
        const auto rows = sortedOn(QDate(aktDatum.year(), aktDatum.month(), d));
        if (rows.isEmpty())
            continue;
        QString text = QLatin1Char('(') + QString::number(rows.size()) + QStringLiteral(") ");
        for (const auto* a : rows)
            text += padToWidth(a->employee.Kuerzel, store::width::Kuerzel) + QLatin1Char(' ');
        v.monthTexts[d] = text;
    }
    return v;
}

PlanViews readPlanViews(store::Database& db, const QDate& aktDatum, const MitFilter& filter)
{
    const PlanSpan span = planSpan(aktDatum);
    const auto absences = store::planAbsencesBetween(db, span.from, span.to);
    const QDate first(aktDatum.year(), aktDatum.month(), 1);
    const auto holidays = store::Feiertag(db).between(first, first.addDays(aktDatum.daysInMonth() - 1));
    const auto born = store::employeesBornOn(db, aktDatum.month(), aktDatum.day());

    QList<int> vertrNr;
    QSet<int> seen;
    for (const auto& a : absences)
        if (a.day.Datum == aktDatum && a.day.VertrLfdNr != 0 && !seen.contains(a.day.VertrLfdNr)) {
            seen.insert(a.day.VertrLfdNr);
            vertrNr.append(a.day.VertrLfdNr);
        }
    QHash<int, Vertreter> substitutes;
    if (!vertrNr.isEmpty())
        for (const auto& m : store::employeesWithNumbers(db, vertrNr))
            substitutes.insert(m.LfdNr, Vertreter{m.Anrede, m.Nachname, m.Tel});

    return buildPlanViews(aktDatum, absences, holidays, born, substitutes, MitInFilt::load(db, filter));
}

} // namespace kavendro
