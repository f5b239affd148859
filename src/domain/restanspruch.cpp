#include "domain/restanspruch.h"
#include "store/values.h"
#include "store/anspruch.h"
#include "store/kalender.h"

#include <QMap>
#include <QSet>
#include <QStringList>

namespace kavendro {

namespace {

KalSumZeile rowFor(const QList<KalSumZeile>& zeilen, const QString& grund)
{
    const QString name = store::trimmedRight(grund);
    for (const auto& z : zeilen)
        if (z.grund == name)
            return z;
    KalSumZeile leer;
    leer.grund = name;
    return leer;
}

QString tageText(double n)
{
    return formatTage(n) + (n == 1.0 ? QStringLiteral(" Tag") : QStringLiteral(" Tage"));
}

QString ofDaysText(const KalSumZeile& z)
{
    return formatTage(z.anspruchSumme) + (z.anspruchSumme == 1.0 ? QStringLiteral(" Tag") : QStringLiteral(" Tagen"));
}

} // namespace

KalSumZeile reasonSummary(store::Database& db, int lfdnr, int jahr, const QString& grund)
{
    const auto tage = store::Kalender(db).forEmployee(lfdnr, QDate(jahr, 1, 1), QDate(jahr, 12, 31));
    return rowFor(kalSumRechnen(tage, store::Anspruch(db).forEmployee(lfdnr), jahr), grund);
}

QString remainderText(const KalSumZeile& z, int jahr)
{
    if (!z.hatAnspruch)
        return {};
    QString t = QStringLiteral("Rest%1 %2: %3 von %4")
                    .arg(z.grund.compare(QLatin1String("Urlaub"), Qt::CaseInsensitive) == 0 ? QStringLiteral("urlaub")
                                                                                              : QLatin1Char(' ') + z.grund)
                    .arg(jahr)
                    .arg(formatTage(z.rest()), ofDaysText(z));
    if (z.nichtGenehmigt() > 0)
        t += QStringLiteral(" (%1 nicht genehmigt)").arg(z.nichtGenehmigt());
    return t;
}

QList<EntitlementUse> entitlementUse(store::Database& db, const AtSpeichern& s, const QList<QDate>& tage)
{
    QList<EntitlementUse> out;
    if (tage.isEmpty())
        return out;
    const int lfdnr = s.vorlage.LfdNr;
    const QString grund = store::trimmedRight(s.vorlage.Grund);
    const QSet<QDate> geschrieben(tage.begin(), tage.end());
    QMap<int, int> neuProJahr;
    for (const QDate& d : tage)
        neuProJahr[d.year()] += 1;
    // One read over the years the range touches: the days there, and whether they carry the reason.
    const QDate erster(tage.first().year(), 1, 1), letzter(tage.last().year(), 12, 31);
    const auto vorhanden = store::Kalender(db).forEmployee(lfdnr, erster, letzter);
    for (const auto& k : vorhanden)
        if (geschrieben.contains(k.Datum) && store::trimmedRight(k.Grund) == grund)
            neuProJahr[k.Datum.year()] -= 1;
    const bool verschoben = s.bearbeiten && s.oldLfdNr == lfdnr && s.oldDatum.isValid() && s.von != s.oldDatum
                            && !geschrieben.contains(s.oldDatum);
    if (verschoben) {
        for (const auto& k : vorhanden)
            if (k.Datum == s.oldDatum && store::trimmedRight(k.Grund) == grund && neuProJahr.contains(k.Datum.year()))
                neuProJahr[k.Datum.year()] -= 1;
    }
    const auto ansprueche = store::Anspruch(db).forEmployee(lfdnr);
    for (auto it = neuProJahr.cbegin(); it != neuProJahr.cend(); ++it) {
        EntitlementUse v;
        v.jahr = it.key();
        v.neueTage = it.value();
        v.vorher = rowFor(kalSumRechnen(vorhanden, ansprueche, v.jahr), grund);
        if (v.vorher.hatAnspruch)
            out.append(v);
    }
    return out;
}

QString entitlementUseText(const QList<EntitlementUse>& verbrauch, int tageImZeitraum)
{
    QStringList teile{QStringLiteral("Der Zeitraum belegt %1.").arg(tageText(tageImZeitraum))};
    for (const EntitlementUse& v : verbrauch)
        teile << QStringLiteral("Rest %1: %2 von %3, danach %4.")
                     .arg(v.jahr)
                     .arg(formatTage(v.vorher.rest()), ofDaysText(v.vorher), formatTage(v.remainderAfter()));
    return teile.join(QLatin1Char(' '));
}

QString overdrawnQuestion(const QList<EntitlementUse>& verbrauch, const QString& grund)
{
    QStringList zeilen;
    for (const EntitlementUse& v : verbrauch)
        if (v.neueTage > 0 && v.remainderAfter() < 0)
            zeilen << QStringLiteral("%1: Der Zeitraum belegt %2 %3, es bleiben aber nur %4 von %5.")
                          .arg(v.jahr)
                          .arg(tageText(v.neueTage), store::trimmedRight(grund), formatTage(v.vorher.rest()), ofDaysText(v.vorher));
    if (zeilen.isEmpty())
        return {};
    return zeilen.join(QLatin1Char('\n')) + QStringLiteral("\n\nTrotzdem eintragen?");
}

} // namespace kavendro
