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
    return QLocale(QLocale::German).toString(p, 'f', p == std::floor(p) ? 0 : 1) + QStringLiteral(" %");
}
} // namespace

bool hasLeft(const store::MitarbRow& m, const QDate& tag)
{
    return m.AusDatum.isValid() ? m.AusDatum < tag : m.deAktiv;
}

bool inService(const store::MitarbRow& m, const QDate& tag)
{
    return !(m.EinDatum.isValid() && m.EinDatum > tag) && !hasLeft(m, tag);
}

DepartmentLoad departmentLoad(store::Database& db, int lfdnr, const QList<QDate>& tage)
{
    DepartmentLoad b;
    const auto staff = db.staff();
    const int self = staff->indexOf(lfdnr);
    if (self < 0 || tage.isEmpty())
        return b;
    b.abteilung = staff->rows[self].Abteilung;
    const QString key = staff->abteilungKeys[self];
    if (key.isEmpty())
        return b;
    QList<int> kollegen;     // positions in the snapshot
    for (int i = 0; i < staff->rows.size(); ++i)
        if (staff->abteilungKeys[i] == key)
            kollegen.append(i);

    const QSet<QDate> zaehlt(tage.begin(), tage.end());
    QHash<QDate, int> abwesend;
    const auto [von, bis] = std::minmax_element(tage.begin(), tage.end());
    for (const auto& k : store::departmentDaysBetween(db, key, *von, *bis)) {
        if (k.LfdNr == lfdnr || !zaehlt.contains(k.Datum))
            continue;
        const store::MitarbRow* m = staff->find(k.LfdNr);
        if (m && inService(*m, k.Datum))
            abwesend[k.Datum] += 1;
    }
    for (const QDate& d : tage) {
        const int n = abwesend.value(d);
        if (n > b.abwesend || (n == b.abwesend && n > 0 && d < b.tag)) {
            b.abwesend = n;
            b.tag = d;
        }
    }
    if (b.tag.isValid()) {
        for (int i : kollegen)
            if (i == self || inService(staff->rows[i], b.tag))
                ++b.mitarbeiter;
    }
    return b;
}

QString departmentLoadText(const DepartmentLoad& b)
{
    if (!b.tag.isValid() || b.abwesend == 0)
        return {};
    return QStringLiteral("Am %1 %2 bereits %3 von %4 Mitarbeitern der Abteilung %5 abwesend.")
        .arg(formatDate(b.tag), b.abwesend == 1 ? QStringLiteral("ist") : QStringLiteral("sind"))
        .arg(b.abwesend)
        .arg(b.mitarbeiter)
        .arg(b.abteilung.trimmed());
}

std::optional<double> maxAbsentPercent(const QString& wert)
{
    QString t = wert.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    t = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double p = t.toDouble(&ok);
    if (!ok || p < 0)
        return std::nullopt;
    return p;
}

QString departmentLoadQuestion(const DepartmentLoad& b, std::optional<double> grenze)
{
    if (!grenze || !b.tag.isValid() || b.mitarbeiter == 0 || b.shareWithEmployee() <= *grenze)
        return {};
    return QStringLiteral("Am %1 wären %2 von %3 Mitarbeitern der Abteilung %4 abwesend (%5); erlaubt sind höchstens %6."
                          "\n\nTrotzdem eintragen?")
        .arg(formatDate(b.tag))
        .arg(b.abwesend + 1)
        .arg(b.mitarbeiter)
        .arg(b.abteilung.trimmed(), percentText(b.shareWithEmployee()), percentText(*grenze));
}

} // namespace kavendro
