#include "domain/stammdaten.h"
#include "domain/startdir.h"
#include "domain/programstate.h"
#include "domain/dates.h"
#include "domain/settings.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/mitarb.h"
#include "store/values.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace kavendro::stamm {

bool gleicherGrund(const QString& a, const QString& b) { return store::trimmedRight(a) == store::trimmedRight(b); }

bool beginntMit(const QString& name, const QString& antwort)
{
    return name.toUpper().startsWith(store::trimmedRight(antwort).toUpper());
}

QString anzahlText(double tage)
{
    return QLocale(QLocale::German).toString(tage, 'f', std::round(tage) == tage ? 0 : 1);
}

QString karteName(const store::MitarbRow* row)
{
    if (!row)
        return QStringLiteral(",   ()");
    return row->Nachname.trimmed() + QStringLiteral(", ") + row->Vorname.trimmed() + QStringLiteral("  (")
        + row->Kuerzel.trimmed() + QStringLiteral(")");
}

QString nameZeile(const QString& nachname, const QString& vorname)
{
    return store::trimmedRight(nachname) + QLatin1Char(' ') + store::trimmedRight(vorname);
}

QString bildSpeichern(const QString& gewaehlt, const QString& startDir)
{
    if (gewaehlt.isEmpty())
        return {};
    const QString datei = QDir::cleanPath(slashed(gewaehlt));
    QString basis = QDir::cleanPath(slashed(startDir));
    if (!basis.endsWith(QLatin1Char('/')))
        basis += QLatin1Char('/');
    if (!startDir.isEmpty() && datei.startsWith(basis) && datei.size() > basis.size())
        return datei.mid(basis.size()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // One of the shipped pictures is kept relative as well: it is found wherever the program lies.
    if (!state().sharedDir.isEmpty() && startDir != state().sharedDir)
        return bildSpeichern(gewaehlt, state().sharedDir);
    return gewaehlt;
}

QString bildDatei(const QString& bild, const QString& startDir)
{
    const QString b = store::trimmedRight(bild).trimmed();
    if (b.isEmpty())
        return {};
    const QString pfad = slashed(b);
    const bool absolut = pfad.startsWith(QLatin1Char('/')) || (pfad.size() > 1 && pfad.at(1) == QLatin1Char(':'));
    if (absolut)
        return QDir::cleanPath(pfad);
    return shippedFile(pfad, startDir, state().sharedDir);
}

QString anspruchKey(int lfdnr, int jahr, const QString& grund)
{
    return numberKey(lfdnr, store::width::LfdNrDigits) + numberKey(jahr, store::width::JahrDigits) + grund;
}

QString einfaerbenFrage(const QString& grund)
{
    return QStringLiteral("Sie haben die Farbe gewechselt.\n"
                          "Möchten Sie im Kalender alle Abwesenheiten\n"
                          "mit dem Grund [  ")
        + store::padded(store::trimmedRight(grund), store::width::Grund)
        + QStringLiteral("  ] neu einfärben?\n"
                         "\n"
                         "Es werden nur die Abwesenheiten eingefärbt\n"
                         "deren Standardfarbe nicht geändert wurde.\n"
                         "Neu einfärben?\n"
                         "\n");
}

QString umbenennenFrage(const QString& was, const QString& alt, const QString& neu, int anzahl)
{
    const QString eintraege = anzahl == 1 ? QStringLiteral("1 Eintrag trägt") : QStringLiteral("%1 Einträge tragen").arg(anzahl);
    return QStringLiteral("Sie haben den Namen geändert.\n")
        + eintraege + QStringLiteral(" noch den alten Namen:\n")
        + was + QStringLiteral(" [  ") + store::trimmedRight(alt) + QStringLiteral("  ]\n")
        + QStringLiteral("Sollen diese Einträge den neuen Namen\n[  ") + store::trimmedRight(neu)
        + QStringLiteral("  ] erhalten?\n"
                         "\n"
                         "Sonst behalten sie den alten Namen.\n"
                         "Neuen Namen übernehmen?\n"
                         "\n");
}

bool mutterUngueltig(const QString& abteilung, const QString& mutter)
{
    const QString m = store::trimmedRight(mutter).trimmed();
    if (m.isEmpty())
        return false;
    return store::trimmedRight(abteilung) == store::trimmedRight(mutter);
}

} // namespace kavendro::stamm
