/*
 * Lays out a day-by-day preview as rows of text, one for each absence or birthday, and counts both
 * kinds. readVorschau fetches the absences, the staff and the filter and hands them to
 * buildVorschau, which does no reading of its own. That builder walks the days once while a single
 * cursor moves through the absences, so these must come in date order.
 */
#include "domain/vorschau.h"
#include "domain/dates.h"
#include "domain/planviews.h"
#include "store/fields.h"
#include "store/planerqueries.h"
#include "store/values.h"
#include "store/vorschauqueries.h"

#include <QHash>

namespace kavendro {

namespace {
const QChar kSep = QLatin1Char(';');

QString keyColumn(int lfdnr) { return numberKey(lfdnr, store::width::LfdNrDigits); }

// Drops the year, so a birth date and a day of the preview meet on the same key: 7 March gives
// 307, 24 December gives 1224.
int birthdayKey(const QDate& d) { return d.month() * 100 + d.day(); }
} // namespace

QString vorschauName(const QString& lastName, const QString& firstName)
{
    return store::trimmedRight(lastName) + QLatin1Char(',') + firstName.left(1) + QLatin1Char('.');
}

QString previewCount(int n) { return QString::number(n).rightJustified(6, QLatin1Char(' ')); }

VorschauListe buildVorschau(const QDate& currentDay, int days, const QString& name,
                       const QList<store::AbsenceRow>& absences, const QList<store::MitarbRow>& staff,
                       const MitInFilt& filt)
{
    VorschauListe v;
    if (!currentDay.isValid() || days <= 0)
        return v;
    // The range includes both ends: with `days` 1 the last day is `currentDay` itself.
    const QDate last = currentDay.addDays(days - 1);
    const QString n = store::trimmedRight(name);

    // Substitutes among all employees; birthdays of the employees that pass the filter, by day
    // and month, each day's list in number order.
    QHash<int, const store::MitarbRow*> byNr;
    QHash<int, QList<const store::MitarbRow*>> born;
    byNr.reserve(staff.size());
    for (const auto& m : staff) {
        // Entered before the filter is asked, so a substitute is found even when the filter hides
        // him. The pointers refer into `staff`, which must stay unchanged during the call.
        byNr.insert(m.LfdNr, &m);
        if (m.GebDatum.isValid() && filt(m))
            born[birthdayKey(m.GebDatum)].append(&m);
    }

    qsizetype a = 0;
    while (a < absences.size() && absences[a].day.Datum < currentDay)
        ++a;
    for (QDate d = currentDay; d <= last; d = d.addDays(1)) {
        const QString datum = formatDate(d);
        // The cursor goes on from where the day before stopped. Testing with <= rather than ==
        // lets it pass a row that is out of order instead of stopping there for good.
        for (; a < absences.size() && absences[a].day.Datum <= d; ++a) {
            const auto& r = absences[a];
            if (r.day.Datum != d || r.employee->id == 0 || !filt(*r.employee))
                continue;
            // Finds the text anywhere in the last name, in either case: "mann" also finds
            // "Hoffmann".
            if (!n.isEmpty() && !r.employee->Nachname.contains(n, Qt::CaseInsensitive))
                continue;
            QString substitute;
            if (r.day.VertrLfdNr != 0)
                if (const auto* s = byNr.value(r.day.VertrLfdNr))
                    substitute = store::trimmedRight(s->Nachname) + QLatin1Char(' ') + s->Tel;
            VorschauEntry e;
            // Five separators after the date leave columns 2 to 5 empty, so the name stands in
            // column 6. The birthday row below keeps the same places, with "!" in column 2.
            e.text = datum + QString(5, kSep) + vorschauName(r.employee->Nachname, r.employee->Vorname) + kSep
                + store::trimmedRight(r.day.Grund) + kSep + substitute + kSep + r.employee->Abteilung.trimmed() + kSep
                + keyColumn(r.employee->LfdNr);
            e.picture = r.day.Genehmigt ? PicApproved : PicNotApproved;
            e.subText = r.day.Info.trimmed();
            if (!e.subText.isEmpty()) {
                e.notePicture = PicNote;
                e.subHeight = 15;
            }
            ++(r.day.Genehmigt ? v.approved : v.notApproved);
            v.entries.append(std::move(e));
        }
        const auto it = born.constFind(birthdayKey(d));
        if (it == born.cend())
            continue;
        for (const auto* m : *it) {
            VorschauEntry e;
            e.text = datum + QStringLiteral(";!;;;;") + vorschauName(m->Nachname, m->Vorname)
                + QStringLiteral(";Geburtstag;;") + m->Abteilung.trimmed() + kSep + keyColumn(0);
            e.picture = PicBirthday;
            e.birthday = true;
            ++v.birthdays;
            v.entries.append(std::move(e));
        }
    }
    return v;
}

VorschauListe readVorschau(store::Database& db, const QDate& currentDay, int days, const QString& name,
                      const MitFilter& filter)
{
    // Checked here as well, so that nothing is read from the database for an empty range.
    if (!currentDay.isValid() || days <= 0)
        return {};
    const auto absences = store::planAbsencesBetween(db, currentDay, currentDay.addDays(days - 1));
    const auto staff = store::vorschauStaff(db);
    return buildVorschau(currentDay, days, name, absences, staff, MitInFilt::load(db, filter));
}

} // namespace kavendro
