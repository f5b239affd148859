#include "domain/kalsum.h"
#include "domain/mitfilter.h"
#include "store/values.h"

#include <QStringList>
#include <cmath>

namespace kavendro {

namespace {
KalSumZeile& rowFor(QList<KalSumZeile>& zeilen, const QString& grund)
{
    const QString name = store::trimmedRight(grund);
    for (auto& z : zeilen)
        if (z.grund == name)
            return z;
    KalSumZeile neu;
    neu.grund = name;
    zeilen.append(neu);
    return zeilen.last();
}
} // namespace

QList<KalSumZeile> kalSumRechnen(const QList<store::KalenderRow>& tage,
                                 const QList<store::AnspruchRow>& ansprueche, int jahr)
{
    QList<KalSumZeile> zeilen;
    for (const auto& t : tage) {
        if (!t.Datum.isValid() || t.Datum.year() != jahr)
            continue;
        KalSumZeile& z = rowFor(zeilen, t.Grund);
        ++z.zaehler[size_t(t.Datum.month())];
        int summe = 0;
        for (int m = 1; m <= 12; ++m)
            summe += z.zaehler[size_t(m)];
        z.zaehler[13] = summe;
        if (t.Genehmigt)
            ++z.zaehler[14];
    }
    for (const auto& a : ansprueche)
        if (a.Jahr == jahr) {
            KalSumZeile& z = rowFor(zeilen, a.Grund);
            z.zaehler[15] = int(std::lround(a.Anzahl));
            z.hatAnspruch = true;
            z.anspruchSumme += a.Anzahl;
        }
    return zeilen;
}

QString kalSumListText(const KalSumZeile& z)
{
    QStringList teile{z.grund};
    for (int m = 1; m <= 12; ++m)
        teile << QString::number(z.monat(m)).rightJustified(2);
    for (int i = 13; i <= 15; ++i)
        teile << QString::number(z.zaehler[size_t(i)]).rightJustified(3);
    teile << (z.hatAnspruch ? formatTage(z.rest()).rightJustified(5) : QString());
    return teile.join(QLatin1Char(';'));
}

QString formatTage(double tage)
{
    // Entitlements are whole or half days; two places keep a quarter day readable too.
    QString t = QString::number(std::round(tage * 100.0) / 100.0, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString kalSumGraphDaten(const QList<KalSumZeile>& zeilen)
{
    QString text = QStringLiteral("Grund\tnicht genehmigt\tgenehmigt\r\n");
    for (const auto& z : zeilen)
        text += z.grund + QLatin1Char('\t') + QString::number(z.nichtGenehmigt()).rightJustified(10) + QLatin1Char('\t')
                + QString::number(z.genehmigt()).rightJustified(10) + QLatin1Char('\n');
    return text;
}

GraphDaten parseGraphData(const QString& text)
{
    GraphDaten g;
    QStringList zeilen = text.split(QLatin1Char('\n'));
    bool kopf = true;
    for (QString zeile : zeilen) {
        if (zeile.endsWith(QLatin1Char('\r')))
            zeile.chop(1);
        if (zeile.isEmpty())
            continue;
        QStringList teile = zeile.split(QLatin1Char('\t'));
        if (kopf) {
            kopf = false;
            g.spalten = teile.mid(1);
            continue;
        }
        QList<double> werte;
        for (int i = 1; i < teile.size(); ++i)
            werte << teile[i].trimmed().toDouble();
        g.zeilen.append({teile.first(), werte});
    }
    return g;
}

} // namespace kavendro

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kavendro {

GraphVorlage readChartTemplate(const QByteArray& daten)
{
    GraphVorlage v;
    const QJsonDocument doc = QJsonDocument::fromJson(daten);
    if (!doc.isObject())
        return v;
    const QJsonObject o = doc.object();
    const QString typ = o.value(QStringLiteral("typ")).toString();
    if (typ == QLatin1String("gestapelt") || typ == QLatin1String("balken"))
        v.typ = typ;
    v.titel = o.value(QStringLiteral("titel")).toString();
    const QJsonArray farben = o.value(QStringLiteral("farben")).toArray();
    for (int i = 0; i < farben.size() && i < v.farben.size(); ++i)
        if (farben[i].isDouble())
            v.farben[i] = farben[i].toInt();
    v.legende = o.value(QStringLiteral("legende")).toBool(true);
    return v;
}

} // namespace kavendro
