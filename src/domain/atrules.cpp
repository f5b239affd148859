#include "domain/atrules.h"
#include "domain/dates.h"
#include "store/database.h"
#include "store/feiertag.h"

#include <QHash>
#include <QStringList>

namespace kavendro {

bool dayCounts(const QDate& tag, const AtTage& tage, bool istFeiertag)
{
    if (!tag.isValid() || !tage.wochentag[weekday(tag) - 1])
        return false;
    return !istFeiertag || tage.feiertag;
}

QList<QDate> zaehlendeTage(const QDate& von, const QDate& bis, const AtTage& tage,
                           const QSet<QDate>& feiertage)
{
    QList<QDate> days;
    if (!von.isValid() || !bis.isValid() || bis < von)
        return days;
    for (QDate d = von; d <= bis; d = d.addDays(1))
        if (dayCounts(d, tage, feiertage.contains(d)))
            days.append(d);
    return days;
}

QStringList checkRange(const QDate& von, const QDate& bis, int lfdnr)
{
    QStringList fehler;
    if (!von.isValid() || !bis.isValid() || bis < von)
        fehler << QStringLiteral("Bitte korrigieren Sie den Zeitraum.");
    if (lfdnr == 0)
        fehler << QStringLiteral("Bitte wählen Sie einen Mitarbeiter aus.");
    return fehler;
}

QString bereinigeInfo(const QString& info)
{
    QString s = info;
    s.remove(QChar(u'\r'));
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

namespace {
bool istWochenende(const QDate& d) { return weekday(d) >= 6; }
} // namespace

Ergaenzung ermittleErgaenzung(const QDate& datum, const QString& grund,
                              const std::function<std::optional<QString>(const QDate&)>& grundAm,
                              int maxTage)
{
    Ergaenzung e{datum, datum};
    if (!datum.isValid())
        return e;
    const auto passt = [&](const QDate& d) {
        const auto g = grundAm(d);
        return g && *g == grund;
    };
    for (int i = 1; i <= maxTage; ++i) {
        const QDate d = datum.addDays(-i);
        if (istWochenende(d))
            continue;
        if (!passt(d))
            break;
        e.von = d;
    }
    e.bis = e.von;
    for (int i = 1; i <= maxTage; ++i) {
        const QDate d = e.von.addDays(i);
        if (istWochenende(d))
            continue;
        if (!passt(d))
            break;
        e.bis = d;
    }
    return e;
}

Ergaenzung ermittleErgaenzung(store::Database& db, int lfdnr, const QDate& datum, const QString& grund)
{
    if (!datum.isValid())
        return {datum, datum};
    // One read of the employee's days within reach of both walks instead of one per day.
    QHash<QDate, QString> gruende;
    const auto rows = store::Kalender(db).forEmployee(lfdnr, datum.addDays(-9999), datum.addDays(9999));
    for (const auto& r : rows)
        gruende.insert(r.Datum, r.Grund);
    return ermittleErgaenzung(datum, grund, [&](const QDate& d) -> std::optional<QString> {
        const auto it = gruende.constFind(d);
        if (it == gruende.constEnd())
            return std::nullopt;
        return *it;
    });
}

QString SetzeClipText(const AtZusammenfassung& z)
{
    QStringList lines;
    lines << QStringLiteral("Abwesenheit:") << QString()
          << formatDate(z.von) + QStringLiteral(" - ") + formatDate(z.bis)
          << z.nachname.trimmed() + QStringLiteral(", ") + z.vorname.trimmed()
          << QStringLiteral("Grund: ") + z.grund;
    if (z.mitVertreter)
        lines << QStringLiteral("Vertretung:") + z.vNachname.trimmed() + QStringLiteral(", ")
                     + z.vVorname.trimmed() + QStringLiteral(" ") + z.vTel;
    lines << QString() << z.info
          << (z.genehmigt ? QStringLiteral("GENEHMIGT") : QStringLiteral("NICHT GENEHMIGT"));
#ifdef Q_OS_WIN
    return lines.join(QStringLiteral("\r\n"));
#else
    return lines.join(QChar(u'\n'));
#endif
}

QUrl mailtoUrl(const QString& adresse)
{
    // Only the address itself goes into the link: '?', '&', '#', '%' and line breaks are encoded,
    // so that an address field cannot add recipients, a subject, a body or an attachment.
    const QByteArray enc = QUrl::toPercentEncoding(adresse.trimmed(), QByteArrayLiteral("@+"));
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + enc, QUrl::StrictMode);
}

QList<store::KalenderRow> atZeilen(const AtSpeichern& s, const QSet<QDate>& feiertage)
{
    QList<store::KalenderRow> rows;
    store::KalenderRow r = s.vorlage;
    r.id = 0;
    r.Info = bereinigeInfo(r.Info);
    const auto days = zaehlendeTage(s.von, s.bis, s.tage, feiertage);
    rows.reserve(days.size());
    for (const QDate& d : days) {
        r.Datum = d;
        rows.append(r);
    }
    return rows;
}

namespace {
QSet<QDate> feiertageIn(store::Database& db, const QDate& von, const QDate& bis)
{
    QSet<QDate> feiertage;
    for (const auto& f : store::Feiertag(db).between(von, bis))
        feiertage.insert(f.Datum);
    return feiertage;
}
} // namespace

AtSpeichern AbsenceValues::toSave(const QString& user) const
{
    AtSpeichern s;
    s.vorlage.Info = hInfo;
    s.vorlage.GrundNr = hGrundNr;
    s.vorlage.Grund = hGrund;
    s.vorlage.GrundFarbe = hGrundFarbe;
    s.vorlage.Genehmigt = hGenehmigt;
    s.vorlage.UserName = user;
    s.von = hDatum;
    s.bis = hBisDatum;
    s.tage = hTage;
    return s;
}

QList<QDate> atTage(store::Database& db, const AtSpeichern& s)
{
    if (!s.von.isValid() || !s.bis.isValid() || s.bis < s.von)
        return {};
    return zaehlendeTage(s.von, s.bis, s.tage, feiertageIn(db, s.von, s.bis));
}

int saveAbsence(store::Database& db, const AtSpeichern& s)
{
    if (!s.von.isValid() || !s.bis.isValid() || s.bis < s.von)
        return 0;
    const auto rows = atZeilen(s, feiertageIn(db, s.von, s.bis));
    if (rows.isEmpty())
        return 0;
    const bool verschoben = s.bearbeiten && (s.von != s.oldDatum || s.vorlage.LfdNr != s.oldLfdNr);
    db.transaction([&] {
        db.lockEmployees({s.oldLfdNr, s.vorlage.LfdNr});
        store::Kalender kal(db);
        if (verschoben && s.oldDatum.isValid())
            kal.remove(s.oldLfdNr, s.oldDatum);
        kal.upsertMany(rows);
    });
    return int(rows.size());
}

} // namespace kavendro
