#include "domain/abwexport.h"
#include "domain/atrules.h"
#include "domain/dates.h"
#include "domain/filewrite.h"
#include "store/values.h"
#include "store/database.h"
#include "store/feiertag.h"
#include "store/planerqueries.h"
#include "store/staff.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace kavendro {

namespace {

bool sameRun(const store::KalenderRow& a, const store::KalenderRow& b)
{
    const auto same = [](const QString& x, const QString& y) {
        return x == y || store::trimmedRight(x) == store::trimmedRight(y);
    };
    return a.LfdNr == b.LfdNr && a.Genehmigt == b.Genehmigt && a.VertrLfdNr == b.VertrLfdNr && same(a.Grund, b.Grund)
           && same(a.Info, b.Info);
}

// True when every day strictly between the two is one the absence window leaves out by default.
bool onlyFreeDaysBetween(const QDate& a, const QDate& b, const QSet<QDate>& holidays)
{
    static const DayChoice standard;
    for (QDate d = a.addDays(1); d < b; d = d.addDays(1))
        if (dayCounts(d, standard, holidays.contains(d)))
            return false;
    return true;
}

QString fullName(const store::MitarbRow* m)
{
    return m ? store::trimmedRight(m->Nachname) + QStringLiteral(", ") + store::trimmedRight(m->Vorname) : QString();
}

// A number of days with a decimal comma and no needless places: 1, 0,5, 2,25.
QString daysText(double days)
{
    QString s = QString::number(std::round(days * 100.0) / 100.0, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// Digits of v (0 <= v), at least n of them, as QDate::toString writes a year, month or day.
char* putNumber(char* at, int v, int n)
{
    char digits[12];
    int i = 0;
    do {
        digits[i++] = char('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (i < n)
        digits[i++] = '0';
    while (i > 0)
        *at++ = digits[--i];
    return at;
}

// The date's parts when its year has four digits; false otherwise (QDate::toString writes those).
bool plainDate(const QDate& d, int& y, int& m, int& t)
{
    if (!d.isValid())
        return false;
    d.getDate(&y, &m, &t);
    return y >= 1 && y <= 9999;
}

// yyyyMMdd.
void appendIcsDate(QByteArray& out, const QDate& d)
{
    int y, m, t;
    if (!plainDate(d, y, m, t)) {
        out += d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        return;
    }
    char text[3 * 12];    // room for three numbers of any size; a date here takes 8
    putNumber(putNumber(putNumber(text, y, 4), m, 2), t, 2);
    out.append(text, 8);
}

// A German date as a CSV field: dd.MM.yyyy.
void appendCsvDate(QByteArray& out, const QDate& d)
{
    int y, m, t;
    if (!plainDate(d, y, m, t)) {
        out += csvField(formatDate(d)).toUtf8();
        return;
    }
    char text[3 * 12 + 2];    // room for three numbers of any size; a date here takes 10
    char* at = putNumber(text, t, 2);
    *at++ = '.';
    at = putNumber(at, m, 2);
    *at++ = '.';
    putNumber(at, y, 4);
    out.append(text, 10);
}

// The event's UID: the same for a run starting on the same day for the same employee, so a
// calendar updates the event on the next import instead of adding it again.
void appendUid(QByteArray& out, const AbsenceRun& t)
{
    const int nr = t.employee ? t.employee->LfdNr : 0;
    char number[12];
    out += "abwesenheit-";
    if (nr < 0)
        out += '-';
    out.append(number, putNumber(number, nr < 0 ? -nr : nr, 1) - number);
    out += '-';
    appendIcsDate(out, t.from);
    out += "@kavendro";
}

// The fields as one CSV line without its line end.
QByteArray csvLine(const QStringList& felder)
{
    QString z;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        if (i > 0)
            z += QLatin1Char(';');
        z += csvField(felder[i]);
    }
    return z.toUtf8();
}

QByteArray csvStart(const QStringList& kopf)
{
    QByteArray out("\xEF\xBB\xBF");
    out += csvLine(kopf);
    out += "\r\n";
    return out;
}

QStringList personFields(const store::MitarbRow* m)
{
    if (!m)
        return {QString(), QString(), QString(), QString()};
    return {store::trimmedRight(m->PersonalNr), store::trimmedRight(m->Nachname), store::trimmedRight(m->Vorname), store::trimmedRight(m->Abteilung)};
}

// The same text made into the same bytes once per export: reasons, notes, names. The days come
// by employee, so the employee's own fields are kept for the last one only.
class Fields {
public:
    // The employee's four CSV fields, each followed by ';'.
    const QByteArray& person(const store::MitarbRow* m)
    {
        if (!person_.has || person_.m != m)
            person_ = {true, m, csvLine(personFields(m)) + ';'};
        return person_.bytes;
    }
    // A text as a CSV field.
    const QByteArray& csv(const QString& text)
    {
        auto it = csv_.constFind(text);
        if (it == csv_.cend())
            it = csv_.insert(text, csvField(text).toUtf8());
        return *it;
    }
    const QByteArray& csvDays(double days)
    {
        if (!days_.has || days_.value != days)
            days_ = {true, days, csvField(daysText(days)).toUtf8()};
        return days_.bytes;
    }
    // A text escaped for an iCalendar value.
    const QByteArray& ics(const QString& text)
    {
        auto it = ics_.constFind(text);
        if (it == ics_.cend())
            it = ics_.insert(text, icsEscape(text).toUtf8());
        return *it;
    }
    const QByteArray& icsName(const store::MitarbRow* m)
    {
        auto it = names_.constFind(m);
        if (it == names_.cend())
            it = names_.insert(m, icsEscape(fullName(m)).toUtf8());
        return *it;
    }

private:
    struct {
        bool has = false;
        const store::MitarbRow* m = nullptr;
        QByteArray bytes;
    } person_;
    struct {
        bool has = false;
        double value = 0;
        QByteArray bytes;
    } days_;
    QHash<QString, QByteArray> csv_, ics_;
    QHash<const store::MitarbRow*, QByteArray> names_;
};

// Appends one content line folded to lines of at most 75 octets, never inside a UTF-8
// sequence, each line ended by CRLF.
void appendFolded(QByteArray& out, QByteArrayView line)
{
    qsizetype pos = 0;
    qsizetype platz = 75;   // octets on this line; a continuation line begins with a blank
    while (line.size() - pos > platz) {
        qsizetype end = pos + platz;
        while (end > pos && (uchar(line.at(end)) & 0xC0) == 0x80)
            --end;   // never between the bytes of one character
        out.append(line.sliced(pos, end - pos));
        out += "\r\n ";
        pos = end;
        platz = 74;
    }
    out.append(line.sliced(pos));
    out += "\r\n";
}

// The steps a whole export tells its progress. Each part of the work takes its share of them, as
// it takes its share of the time of a large export, and tells how far it is every few thousand
// rows; the progress hears of a step only once.
class Steps {
public:
    static constexpr int Total = 1000;
    Steps() = default;
    explicit Steps(const ExportProgress& progress) : progress_(progress ? &progress : nullptr) {}

    // The next part of the work, taking `share` of the steps; the last one ends at Total.
    void next(int share)
    {
        begin_ = end_;
        end_ = std::min(Total, begin_ + share);
    }
    // True for the rows to tell about: every few thousandth.
    bool due(qsizetype row) const { return progress_ && (row & 4095) == 0; }
    // `done` of `total` of the part.
    void at(qint64 done, qint64 total)
    {
        if (!progress_ || total <= 0)
            return;
        const double part = std::clamp(double(done) / double(total), 0.0, 1.0);
        const int step = begin_ + int(std::floor(part * (end_ - begin_)));
        if (step > told_) {
            told_ = step;
            (*progress_)(step, Total);
        }
    }

private:
    const ExportProgress* progress_ = nullptr;
    int begin_ = 0, end_ = 0, told_ = 0;
};

// The shares of the steps per part, from the time each part takes on a large export: reading,
// sorting, joining into runs, the text; writing the file takes the rest.
struct Shares {
    int read, sort, join, text;
};
constexpr Shares sharesOf(AbsenceFile kind)
{
    switch (kind) {
    case AbsenceFile::Ics: return {330, 70, 170, 230};
    case AbsenceFile::CsvRuns: return {500, 100, 210, 130};
    case AbsenceFile::CsvDays: break;
    }
    return {370, 100, 0, 400};
}

AbsenceData readAbsences(store::Database& db, const AbsenceChoice& a, Steps& steps, const Shares& shares)
{
    AbsenceData d;
    d.staff = db.staff();
    for (const auto& f : store::Feiertag(db).between(a.from, a.to))
        d.holidays.insert(f.Datum);
    const store::StaffSnapshot& staff = *d.staff;

    // Whether each employee takes part, decided once per employee; each reason once.
    std::vector<char> dabei(staff.rows.size());
    for (qsizetype i = 0; i < staff.rows.size(); ++i) {
        const store::MitarbRow& m = staff.rows[i];
        dabei[size_t(i)] = a.lfdnr > 0 ? m.LfdNr == a.lfdnr : FktIs_Abteilung(a.department, a.hDeaktiv, m);
    }
    QHash<QString, bool> grundDabei;
    const auto grundPasst = [&](const QString& reason) {
        if (a.reason.alle)
            return true;
        auto it = grundDabei.constFind(reason);
        if (it == grundDabei.cend())
            it = grundDabei.insert(reason, FktIs_Grund(a.reason, reason));
        return *it;
    };
    // The days with the fields the exports use, by date and employee; the others dropped. The
    // read comes by date: how far it is, is the share of the range's days it has reached.
    steps.next(shares.read);
    const qint64 rangeDays = a.from.daysTo(a.to) + 1;
    d.lines = store::planDaysBetween(db, a.from, a.to, [&](const QDate& reached) { steps.at(a.from.daysTo(reached), rangeDays); });
    steps.at(1, 1);
    steps.next(shares.sort);
    d.lines.removeIf([&](const store::KalenderRow& k) {
        const int i = staff.indexOf(k.LfdNr);
        return i < 0 || !dabei[size_t(i)] || !grundPasst(k.Grund);
    });
    // By employee in department order, then by date: the read's date order kept within each
    // employee, placed by counting the days per department rank.
    const size_t n = size_t(d.lines.size());
    std::vector<int> rang(n);
    std::vector<qsizetype> anfang(staff.rows.size() + 1, 0);
    for (size_t j = 0; j < n; ++j) {
        rang[j] = staff.departmentRank[size_t(staff.indexOf(d.lines[qsizetype(j)].LfdNr))];
        ++anfang[size_t(rang[j]) + 1];
    }
    for (size_t r = 1; r < anfang.size(); ++r)
        anfang[r] += anfang[r - 1];
    d.days.resize(qsizetype(n));
    for (size_t j = 0; j < n; ++j) {
        const store::KalenderRow& k = d.lines[qsizetype(j)];
        d.days[anfang[size_t(rang[j])]++] = {&k, staff.find(k.LfdNr), k.VertrLfdNr > 0 ? staff.find(k.VertrLfdNr) : nullptr};
    }
    steps.at(1, 1);
    return d;
}

QList<AbsenceRun> joinRuns(const QList<AbsentDay>& days, const QSet<QDate>& holidays, Steps& steps)
{
    QList<AbsenceRun> out;
    const store::KalenderRow* last = nullptr;
    for (qsizetype i = 0; i < days.size(); ++i) {
        if (steps.due(i))
            steps.at(i, days.size());
        const AbsentDay& t = days[i];
        const store::KalenderRow& k = *t.day;
        if (last && sameRun(*last, k) && last->Datum < k.Datum
            && onlyFreeDaysBetween(last->Datum, k.Datum, holidays)) {
            out.last().to = k.Datum;
            out.last().days += k.Wert;
        } else {
            out.append({t.employee, t.vertreter, k.Datum, k.Datum, store::trimmedRight(k.Grund), store::trimmedRight(k.Info), k.Genehmigt, k.Wert});
        }
        last = &k;
    }
    steps.at(1, 1);
    return out;
}

QByteArray icsText(const QList<AbsenceRun>& runs, const QDateTime& stempel, Steps& steps)
{
    const QByteArray stamp = stempel.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    QByteArray out;
    out.reserve(runs.size() * 400 + 200);
    Fields f;
    QByteArray line;   // one content line before folding, its memory kept from line to line
    const auto fold = [&] {
        appendFolded(out, line);
        line.resize(0);
    };
    out += "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kavendro//Abwesenheiten//DE\r\n"
           "CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\n";
    line += "X-WR-CALNAME:";
    line += f.ics(QStringLiteral("Abwesenheiten"));
    fold();
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (steps.due(i))
            steps.at(i, runs.size());
        const AbsenceRun& t = runs[i];
        out += "BEGIN:VEVENT\r\n";
        line += "UID:";
        appendUid(line, t);
        fold();
        out += "DTSTAMP:";
        out += stamp;
        out += "\r\n";
        out += "DTSTART;VALUE=DATE:";
        appendIcsDate(out, t.from);
        out += "\r\nDTEND;VALUE=DATE:";
        appendIcsDate(out, t.to.addDays(1));
        out += "\r\n";
        // The parts are escaped one by one: none ends in a line break that the next one's
        // beginning would join.
        const QByteArray& reason = f.ics(t.reason);
        line += "SUMMARY:";
        line += f.icsName(t.employee);
        line += ": ";
        line += reason;
        fold();
        line += "DESCRIPTION:Grund: ";
        line += reason;
        line += t.approved ? "\\nGenehmigt: ja" : "\\nGenehmigt: nein";
        if (t.vertreter) {
            line += "\\nVertretung: ";
            line += f.icsName(t.vertreter);
        }
        if (!t.info.isEmpty()) {
            line += "\\nBemerkung: ";
            line += f.ics(t.info);
        }
        fold();
        line += "CATEGORIES:";
        line += reason;
        fold();
        out += t.approved ? "STATUS:CONFIRMED\r\n" : "STATUS:TENTATIVE\r\n";
        out += "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
    }
    out += "END:VCALENDAR\r\n";
    steps.at(1, 1);
    return out;
}

QByteArray csvDays(const QList<AbsentDay>& days, Steps& steps)
{
    QByteArray out = csvStart({QStringLiteral("Personalnummer"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                                QStringLiteral("Abteilung"), QStringLiteral("Datum"), QStringLiteral("Grund"),
                                QStringLiteral("Genehmigt"), QStringLiteral("Tage")});
    out.reserve(days.size() * 70 + out.size());
    Fields f;
    for (qsizetype i = 0; i < days.size(); ++i) {
        if (steps.due(i))
            steps.at(i, days.size());
        const AbsentDay& t = days[i];
        out += f.person(t.employee);
        appendCsvDate(out, t.day->Datum);
        out += ';';
        out += f.csv(store::trimmedRight(t.day->Grund));
        out += t.day->Genehmigt ? ";ja;" : ";nein;";
        out += f.csvDays(t.day->Wert);
        out += "\r\n";
    }
    steps.at(1, 1);
    return out;
}

QByteArray csvRuns(const QList<AbsenceRun>& runs, Steps& steps)
{
    QByteArray out = csvStart({QStringLiteral("Personalnummer"), QStringLiteral("Nachname"), QStringLiteral("Vorname"),
                                QStringLiteral("Abteilung"), QStringLiteral("Von"), QStringLiteral("Bis"),
                                QStringLiteral("Grund"), QStringLiteral("Genehmigt"), QStringLiteral("Tage")});
    out.reserve(runs.size() * 80 + out.size());
    Fields f;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (steps.due(i))
            steps.at(i, runs.size());
        const AbsenceRun& t = runs[i];
        out += f.person(t.employee);
        appendCsvDate(out, t.from);
        out += ';';
        appendCsvDate(out, t.to);
        out += ';';
        out += f.csv(t.reason);
        out += t.approved ? ";ja;" : ";nein;";
        out += f.csvDays(t.days);
        out += "\r\n";
    }
    steps.at(1, 1);
    return out;
}

} // namespace

AbsenceData loadAbsences(store::Database& db, const AbsenceChoice& a)
{
    Steps none;
    return readAbsences(db, a, none, sharesOf(AbsenceFile::CsvDays));
}

QList<AbsenceRun> joinRuns(const QList<AbsentDay>& days, const QSet<QDate>& holidays)
{
    Steps none;
    return joinRuns(days, holidays, none);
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
    appendFolded(out, line);
    return out;
}

QByteArray icsText(const QList<AbsenceRun>& runs, const QDateTime& stempel)
{
    Steps none;
    return icsText(runs, stempel, none);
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

QByteArray csvDays(const QList<AbsentDay>& days)
{
    Steps none;
    return csvDays(days, none);
}

QByteArray csvRuns(const QList<AbsenceRun>& runs)
{
    Steps none;
    return csvRuns(runs, none);
}

AbsenceExport exportAbsences(store::Database& db, const AbsenceChoice& a, AbsenceFile kind, const QString& path,
                             const QDateTime& stempel, const ExportProgress& progress)
{
    Steps steps(progress);
    const Shares shares = sharesOf(kind);
    AbsenceExport done;
    QByteArray contents;
    {
        const AbsenceData absences = readAbsences(db, a, steps, shares);
        done.days = absences.days.size();
        if (kind == AbsenceFile::CsvDays) {
            steps.next(shares.text);
            contents = csvDays(absences.days, steps);
            done.entries = absences.days.size();
        } else {
            steps.next(shares.join);
            const QList<AbsenceRun> runs = joinRuns(absences.days, absences.holidays, steps);
            steps.next(shares.text);
            contents = kind == AbsenceFile::Ics ? icsText(runs, stempel, steps) : csvRuns(runs, steps);
            done.entries = runs.size();
        }
    }
    // The days and runs are gone before the file is written: only its text stays in memory.
    steps.next(Steps::Total);   // the rest
    done.errors = writeWholeFile(path, contents, [&](qint64 written, qint64 total) { steps.at(written, total); });
    return done;
}

} // namespace kavendro
