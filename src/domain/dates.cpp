/*
 * Converts dates between QDate, the German notation and sortable keys, and supplies the German
 * names. An empty or impossible date is carried as a null QDate, which the formatting functions
 * turn into empty or blank text, so callers can pass results on without testing them first.
 */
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
    // Cleared first, so that each early return leaves a null date and no older value.
    out = QDate();
    const QString t = text.trimmed();
    // Blank, or the empty input mask ("  .  .    "): no date.
    if (QString(t).remove(QLatin1Char(' ')).remove(QLatin1Char('.')).isEmpty())
        return DateInput::Empty;
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return DateInput::Invalid;
    // The pattern checks the digits alone; QDate decides whether the day exists. "31.04.2021"
    // matches and is refused here, while "1.2.21" already fails the pattern for its short year.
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

MonthDay monthDay(const QDate& d)
{
    // Days since 1 March of the year 0 (the Julian day 1721120), in eras of 400 Gregorian years
    // of 146097 days; a year counted from March ends with February and its leap day.
    const qint64 z = d.toJulianDay() - 1721120;
    // Division in C++ rounds towards zero, so dates before the start are shifted to round down: z
    // = -1 belongs to era -1, and ofEra stays within 0..146096.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 ofEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. For 17.08.2020 ofEra is 7474, and (7474 - 5)
    // / 365 gives year 20 of the era.
    const qint64 yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
    const qint64 ofYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // March to July have 153 days together, and the pattern of month lengths repeats from August.
    // The example has ofYear 169, so fromMarch is 847 / 153 = 5, which is August, and the day is
    // 169 - 153 + 1 = 17.
    const qint64 fromMarch = (5 * ofYear + 2) / 153;
    return {int(fromMarch < 10 ? fromMarch + 3 : fromMarch - 9), int(ofYear - (153 * fromMarch + 2) / 5 + 1)};
}

QString weekdayName(int wd)
{
    static const char* names[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    // weekday() gives 0 for a null date, which ends up as an empty name here.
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

int lastPlanYear(int aktuellesJahr) { return std::max(2020, aktuellesJahr + 5); }

// A month outside 1..12 makes an invalid date, whose daysInMonth() is 0.
int LastDayOfMonth(int month, int year) { return QDate(year, month, 1).daysInMonth(); }

QString dateKey(const QDate& d)
{
    // Keys compare as text in the order of their dates, with the empty date first, as a blank
    // sorts before digits.
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char(' '));
}

QString numberKey(int n, int places)
{
    // Negative numbers take the general way, since their remainders would give no digit characters
    // below.
    if (n < 0 || places > 16)
        return QString::number(n).rightJustified(places, QLatin1Char(' '));
    // The digits from the right into blanks: one allocation (the lists make one per entry).
    char16_t digits[16];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);   // at most ten digits
    // A number longer than `places` is not cut but widens the text. With 12 in 6 places the digits
    // 2 and 1 are written from the end, giving "    12"; 0 gives one digit because the loop above
    // runs at least once.
    QString out(std::max(places, count), QLatin1Char(' '));
    QChar* end = out.data() + out.size();
    for (int i = 0; i < count; ++i)
        *--end = QChar(digits[i]);
    return out;
}

} // namespace kavendro
