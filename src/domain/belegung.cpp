/*
 * Finds the day of a range on which most colleagues of an employee's department are absent and
 * words the result. departmentLoad combines the staff snapshot with one read of the department's
 * days; its result goes to departmentLoadText for the notice and, together with the limit from
 * maxAbsentPercent, to departmentLoadQuestion. An invalid `day` in the result means there is
 * nothing to report, and both texts are then empty.
 */
#include "domain/belegung.h"
#include "domain/dates.h"
#include "store/database.h"
#include "store/planerqueries.h"
#include "store/staff.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace kavendro {

namespace {
QString percentText(double p)
{
    // Whole numbers are shown without a decimal, others with one: 50 gives "50 %", 37.5 gives
    // "37,5 %".
    return QLocale(QLocale::German).toString(p, 'f', p == std::floor(p) ? 0 : 1) + QStringLiteral(" %");
}
} // namespace

bool hasLeft(const store::MitarbRow& m, const QDate& day)
{
    // A leaving date outweighs the mark. Someone leaving on the 30th still belongs to the staff
    // that day, even if already marked as departed, and has left from the next day on.
    return m.AusDatum.isValid() ? m.AusDatum < day : m.deAktiv;
}

bool inService(const store::MitarbRow& m, const QDate& day)
{
    return !(m.EinDatum.isValid() && m.EinDatum > day) && !hasLeft(m, day);
}

DepartmentLoad departmentLoad(store::Database& db, int lfdnr, const QList<QDate>& days)
{
    DepartmentLoad b;
    const auto staff = db.staff();
    const int self = staff->indexOf(lfdnr);
    // The test for empty `days` also protects the dereferenced minimum and maximum below.
    if (self < 0 || days.isEmpty())
        return b;
    b.department = staff->rows[self].Abteilung;
    const QString key = staff->abteilungKeys[self];
    if (key.isEmpty())
        return b;
    QList<int> colleagues;     // positions in the snapshot
    for (int i = 0; i < staff->rows.size(); ++i)
        if (staff->abteilungKeys[i] == key)
            colleagues.append(i);

    // The read covers everything between the first and last day, so days in between that are not
    // asked for, such as weekends, have to be filtered out.
    const QSet<QDate> counting(days.begin(), days.end());
    QHash<QDate, int> absent;
    const auto [from, to] = std::minmax_element(days.begin(), days.end());
    for (const auto& k : store::departmentDaysBetween(db, key, *from, *to)) {
        if (k.LfdNr == lfdnr || !counting.contains(k.Datum))
            continue;
        const store::MitarbRow* m = staff->find(k.LfdNr);
        if (m && inService(*m, k.Datum))
            absent[k.Datum] += 1;
    }
    for (const QDate& d : days) {
        const int n = absent.value(d);
        // b.absent starts at 0, so a day without absences is not chosen. The date comparison lets
        // the earlier day win a tie even when `days` is not sorted.
        if (n > b.absent || (n == b.absent && n > 0 && d < b.day)) {
            b.absent = n;
            b.day = d;
        }
    }
    if (b.day.isValid()) {
        // The employee is counted even if not in service that day, because shareWithEmployee()
        // adds him to the absent ones. With 3 colleagues absent among 8 employees the share is 100
        // * 4 / 8 = 50 percent.
        for (int i : colleagues)
            if (i == self || inService(staff->rows[i], b.day))
                ++b.employees;
    }
    return b;
}

QString departmentLoadText(const DepartmentLoad& b)
{
    if (!b.day.isValid() || b.absent == 0)
        return {};
    // The department is filled in last, so a '%' followed by a digit in its name is not taken for
    // a placeholder.
    return QStringLiteral("Am %1 %2 bereits %3 von %4 Mitarbeitern der Abteilung %5 abwesend.")
        .arg(formatDate(b.day), b.absent == 1 ? QStringLiteral("ist") : QStringLiteral("sind"))
        .arg(b.absent)
        .arg(b.employees)
        .arg(b.department.trimmed());
}

std::optional<double> maxAbsentPercent(const QString& value)
{
    QString t = value.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    // Trimmed again because a blank may stand before the percent sign: "33,5 %" becomes "33.5". A
    // text with both a thousands point and a comma has two points afterwards and is no number.
    t = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double p = t.toDouble(&ok);
    if (!ok || p < 0)
        return std::nullopt;
    return p;
}

QString departmentLoadQuestion(const DepartmentLoad& b, std::optional<double> limit)
{
    // A share exactly at the limit is still allowed: 4 of 8 absent passes a limit of 50 without a
    // question.
    if (!limit || !b.day.isValid() || b.employees == 0 || b.shareWithEmployee() <= *limit)
        return {};
    return QStringLiteral("Am %1 wären %2 von %3 Mitarbeitern der Abteilung %4 abwesend (%5); erlaubt sind höchstens %6."
                          "\n\nTrotzdem eintragen?")
        .arg(formatDate(b.day))
        .arg(b.absent + 1)
        .arg(b.employees)
        .arg(b.department.trimmed(), percentText(b.shareWithEmployee()), percentText(*limit));
}

} // namespace kavendro
