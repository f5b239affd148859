#include "domain/dates.h"

#include <algorithm>

#include <QRegularExpression>

namespace kavendro {

QString formatDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

DateInput parseDate(const QString& text, QDate& out)
{
    out = QDate();
    const QString t = text.trimmed();
    // Blank, or the empty input mask ("  .  .    "): no date.
    if (QString(t).remove(QLatin1Char(' ')).remove(QLatin1Char('.')).isEmpty())
        return DateInput::Empty;
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return DateInput::Invalid;
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return DateInput::Invalid;
    out = d;
    return DateInput::Valid;
}

QDate dateFromText(const QString& text)
{
    QDate d;
    parseDate(text, d);
    return d;
}

int weekday(const QDate& d) { return d.dayOfWeek(); }

QString weekdayName(int wd)
{
    static const char* names[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    return wd >= 1 && wd <= 7 ? QString::fromUtf8(names[wd - 1]) : QString();
}

QString weekdayShort(int wd)
{
    static const char* names[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    return wd >= 1 && wd <= 7 ? QString::fromUtf8(names[wd - 1]) : QString();
}

QString monthName(int month)
{
    static const char* names[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                                  "August", "September", "Oktober", "November", "Dezember"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

int letztesPlanjahr(int aktuellesJahr) { return std::max(2020, aktuellesJahr + 5); }

int LastDayOfMonth(int month, int year) { return QDate(year, month, 1).daysInMonth(); }

QString dateKey(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
}

QString numberKey(int n, int places) { return QString::number(n).rightJustified(places, QLatin1Char(' ')); }

} // namespace kavendro
