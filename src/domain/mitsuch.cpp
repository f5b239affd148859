/*
 * Finds an employee by the beginning of a chosen field, comparing the trimmed input with each row
 * in list order, and words the message for a failed search.
 */
#include "domain/mitsuch.h"

namespace kavendro {

QString suchText(const QString& eingabe) { return eingabe.trimmed(); }

namespace {
const QString& fieldOf(const store::MitarbRow& m, SearchKind kind)
{
    switch (kind) {
    case SearchKind::Kuerzel: return m.Kuerzel;
    case SearchKind::PersonalNr: return m.PersonalNr;
    case SearchKind::Telefon: return m.Tel;
    case SearchKind::Name: break;
    }
    return m.Nachname;
}
} // namespace

int findEmployee(const QList<store::MitarbRow>& byNachname, SearchKind kind, const QString& eingabe)
{
    const QString t = suchText(eingabe);
    // List order decides, not the closest match: for PersonalNr and the input 1, a row numbered 17
    // wins over a later one numbered 1.
    for (const auto& m : byNachname)
        if (fieldOf(m, kind).startsWith(t, Qt::CaseInsensitive))
            return m.LfdNr;
    return 0;
}

QString notFoundText(const QString& eingabe)
{
    return QStringLiteral("Eintrag: [ ") + suchText(eingabe) + QStringLiteral(" ]\nnicht gefunden.")
        + QString(30, QLatin1Char(' ')) + QLatin1Char('\n');
}

} // namespace kavendro
