#include "domain/mitsuch.h"

namespace kavendro {

QString suchText(const QString& eingabe) { return eingabe.trimmed(); }

namespace {
const QString& fieldOf(const store::MitarbRow& m, SuchArt kind)
{
    switch (kind) {
    case SuchArt::Kuerzel: return m.Kuerzel;
    case SuchArt::PersonalNr: return m.PersonalNr;
    case SuchArt::Telefon: return m.Tel;
    case SuchArt::Name: break;
    }
    return m.Nachname;
}
} // namespace

int findEmployee(const QList<store::MitarbRow>& byNachname, SuchArt kind, const QString& eingabe)
{
    const QString t = suchText(eingabe);
    for (const auto& m : byNachname)
        if (fieldOf(m, kind).startsWith(t, Qt::CaseInsensitive))
            return m.LfdNr;
    return 0;
}

QString nichtGefundenText(const QString& eingabe)
{
    return QStringLiteral("Eintrag: [ ") + suchText(eingabe) + QStringLiteral(" ]\nnicht gefunden.")
        + QString(30, QLatin1Char(' ')) + QLatin1Char('\n');
}

} // namespace kavendro
