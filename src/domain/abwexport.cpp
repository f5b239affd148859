#include "domain/abwexport.h"
#include "domain/atrules.h"
#include "domain/dates.h"
#include "store/values.h"
#include "store/database.h"
#include "store/feiertag.h"
#include "store/staff.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace kavendro {

namespace {

bool sameRun(const store::KalenderRow& a, const store::KalenderRow& b)
{
    return a.LfdNr == b.LfdNr && a.Genehmigt == b.Genehmigt && a.VertrLfdNr == b.VertrLfdNr
           && store::trimmedRight(a.Grund) == store::trimmedRight(b.Grund) && store::trimmedRight(a.Info) == store::trimmedRight(b.Info);
}

// True when every day strictly between the two is one the absence window leaves out by default.
bool onlyFreeDaysBetween(const QDate& a, const QDate& b, const QSet<QDate>& feiertage)
{
    static const AtTage standard;
    for (QDate d = a.addDays(1); d < b; d = d.addDays(1))
        if (dayCounts(d, standard, feiertage.contains(d)))
            return false;
    return true;
}

QString fullName(const store::MitarbRow* m)
{
    return m ? store::trimmedRight(m->Nachname) + QStringLiteral(", ") + store::trimmedRight(m->Vorname) : QString();
}

QString yesNo(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

// A number of days with a decimal comma and no needless places: 1, 0,5, 2,25.
QString daysText(double tage)
{
    QString s = QString::number(std::round(tage * 100.0) / 100.0, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QByteArray icsDate(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

void appendRow(QByteArray& out, const QStringList& felder)
{
    QString z;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        if (i > 0)
            z += QLatin1Char(';');
        z += csvField(felder[i]);
    }
    out += z.toUtf8();
    out += "\r\n";
}

QByteArray csvStart(const QStringList& kopf)
{
    QByteArray out("\xEF\xBB\xBF");
    appendRow(out, kopf);
    return out;
}

QStringList personFields(const store::MitarbRow* m)
{
    if (!m)
        return {QString(), QString(), QString(), QString()};
    return {store::trimmedRight(m->PersonalNr), store::trimmedRight(m->Nachname), store::trimmedRight(m->Vorname), store::trimmedRight(m->Abteilung)};
}

} // namespace

AbsenceData loadAbsences(store::Database& db, const AbsenceChoice& a)
{
    AbsenceData d;
    d.staff = db.staff();
    for (const auto& f : store::Feiertag(db).between(a.von, a.bis))
        d.feiertage.insert(f.Datum);
    const store::StaffSnapshot& staff = *d.staff;

    // Whether each employee takes part, decided once per employee.
    std::vector<char> dabei(staff.rows.size());
    for (qsizetype i = 0; i < staff.rows.size(); ++i) {
        const store::MitarbRow& m = staff.rows[i];
        dabei[size_t(i)] = a.lfdnr > 0 ? m.LfdNr == a.lfdnr : FktIs_Abteilung(a.abteilung, a.hDeaktiv, m);
    }
    const QList<store::KalenderRow> alle = store::Kalender(db).between(a.von, a.bis);
    d.zeilen.reserve(alle.size());
    for (const store::KalenderRow& k : alle) {
        const int i = staff.indexOf(k.LfdNr);
        if (i >= 0 && dabei[size_t(i)] && FktIs_Grund(a.grund, k.Grund))
            d.zeilen.append(k);
    }
    // By employee in department order, then by date (the read gives date, then employee).
    std::stable_sort(d.zeilen.begin(), d.zeilen.end(), [&](const store::KalenderRow& x, const store::KalenderRow& y) {
        const int rx = staff.departmentRank[size_t(staff.indexOf(x.LfdNr))];
        const int ry = staff.departmentRank[size_t(staff.indexOf(y.LfdNr))];
        return rx != ry ? rx < ry : x.Datum < y.Datum;
    });
    d.tage.reserve(d.zeilen.size());
    for (const store::KalenderRow& k : d.zeilen)
        d.tage.append({&k, staff.find(k.LfdNr), k.VertrLfdNr > 0 ? staff.find(k.VertrLfdNr) : nullptr});
    return d;
}

QList<AbsenceRun> joinRuns(const QList<AbsentDay>& tage, const QSet<QDate>& feiertage)
{
    QList<AbsenceRun> out;
    const store::KalenderRow* letzter = nullptr;
    for (const AbsentDay& t : tage) {
        const store::KalenderRow& k = *t.tag;
        if (letzter && sameRun(*letzter, k) && letzter->Datum < k.Datum
            && onlyFreeDaysBetween(letzter->Datum, k.Datum, feiertage)) {
            out.last().bis = k.Datum;
            out.last().tage += k.Wert;
        } else {
            out.append({t.mitarb, t.vertreter, k.Datum, k.Datum, store::trimmedRight(k.Grund), store::trimmedRight(k.Info), k.Genehmigt, k.Wert});
        }
        letzter = &k;
    }
    return out;
}

QString icsEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(','))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\\n");
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;   // other control characters are not allowed in a TEXT value
        else
            out += c;
    }
    return out;
}

QByteArray icsFold(const QByteArray& line)
{
    QByteArray out;
    out.reserve(line.size() + line.size() / 70 * 3 + 2);
    qsizetype pos = 0;
    qsizetype platz = 75;   // octets on this line; a continuation line begins with a blank
    while (line.size() - pos > platz) {
        qsizetype ende = pos + platz;
        while (ende > pos && (uchar(line.at(ende)) & 0xC0) == 0x80)
            --ende;   // never between the bytes of one character
        out += line.mid(pos, ende - pos);
        out += "\r\n ";
        pos = ende;
        platz = 74;
    }
    out += line.mid(pos);
    out += "\r\n";
    return out;
}

QByteArray icsUid(const AbsenceRun& t)
{
    return "abwesenheit-" + QByteArray::number(t.mitarb ? t.mitarb->LfdNr : 0) + '-' + icsDate(t.von)
           + "@kavendro";
}

QByteArray icsText(const QList<AbsenceRun>& termine, const QDateTime& stempel)
{
    const QByteArray stamp = stempel.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    QByteArray out;
    out.reserve(termine.size() * 400 + 200);
    auto text = [&](const char* name, const QString& wert) {
        out += icsFold(QByteArray(name) + ':' + icsEscape(wert).toUtf8());
    };
    out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kavendro//Abwesenheiten//DE\r\n"
           "CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\n";
    text("X-WR-CALNAME", QStringLiteral("Abwesenheiten"));
    for (const AbsenceRun& t : termine) {
        out += "BEGIN:VEVENT\r\n";
        out += icsFold("UID:" + icsUid(t));
        out += "DTSTAMP:" + stamp + "\r\n";
        out += "DTSTART;VALUE=DATE:" + icsDate(t.von) + "\r\n";
        out += "DTEND;VALUE=DATE:" + icsDate(t.bis.addDays(1)) + "\r\n";
        text("SUMMARY", fullName(t.mitarb) + QStringLiteral(": ") + t.grund);
        QString beschreibung = QStringLiteral("Grund: ") + t.grund + QStringLiteral("\nGenehmigt: ") + yesNo(t.genehmigt);
        if (t.vertreter)
            beschreibung += QStringLiteral("\nVertretung: ") + fullName(t.vertreter);
        if (!t.info.isEmpty())
            beschreibung += QStringLiteral("\nBemerkung: ") + t.info;
        text("DESCRIPTION", beschreibung);
        text("CATEGORIES", t.grund);
        out += t.genehmigt ? "STATUS:CONFIRMED\r\n" : "STATUS:TENTATIVE\r\n";
        out += "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
    }
    out += "END:VCALENDAR\r\n";
    return out;
}

QString csvField(const QString& text)
{
    QString f = text;
    if (!f.isEmpty() && QStringLiteral("=+-@").contains(f.at(0)))
        f.prepend(QLatin1Char('\''));
    if (!f.contains(QLatin1Char(';')) && !f.contains(QLatin1Char('"')) && !f.contains(QLatin1Char('\n'))
        && !f.contains(QLatin1Char('\r')))
        return f;
    f.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + f + QLatin1Char('"');
}

QByteArray csvDays(const QList<AbsentDay>& tage)
{
    QByteArray out = csvStart({QStringLiteral("Personalnummer"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                                QStringLiteral("Abteilung"), QStringLiteral("Datum"), QStringLiteral("Grund"),
                                QStringLiteral("Genehmigt"), QStringLiteral("Tage")});
    out.reserve(tage.size() * 70 + out.size());
    for (const AbsentDay& t : tage)
        appendRow(out, personFields(t.mitarb) + QStringList{formatDate(t.tag->Datum), store::trimmedRight(t.tag->Grund),
                                                        yesNo(t.tag->Genehmigt), daysText(t.tag->Wert)});
    return out;
}

QByteArray csvRuns(const QList<AbsenceRun>& termine)
{
    QByteArray out = csvStart({QStringLiteral("Personalnummer"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                                QStringLiteral("Abteilung"), QStringLiteral("Von"), QStringLiteral("Bis"),
                                QStringLiteral("Grund"), QStringLiteral("Genehmigt"), QStringLiteral("Tage")});
    for (const AbsenceRun& t : termine)
        appendRow(out, personFields(t.mitarb) + QStringList{formatDate(t.von), formatDate(t.bis), t.grund,
                                                        yesNo(t.genehmigt), daysText(t.tage)});
    return out;
}

} // namespace kavendro
