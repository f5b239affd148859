/*
 * Brings texts and dates into the form the database keeps and back, and builds the keys by which
 * names are compared and sorted. The name functions and the width check all go through
 * trimmedRight, so they agree on what counts as a trailing blank. Reading a date tries fixed
 * character positions first and leaves other text to Qt's parser.
 */
#include "store/values.h"
#include "store/error.h"

namespace kavendro::store {

QString trimmedRight(const QString& s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1).isSpace())
        --end;
    return end == s.size() ? s : s.left(end);
}

bool sameName(const QString& a, const QString& b)
{
    return trimmedRight(a).compare(trimmedRight(b), Qt::CaseInsensitive) == 0;
}

QString nameKey(const QString& name) { return trimmedRight(name).toCaseFolded(); }

QString padded(const QString& s, int width) { return s.left(width).leftJustified(width, QLatin1Char(' ')); }

QString checkedText(const QString& value, int width, const char* field)
{
    const QString text = trimmedRight(value);
    // Measured after trimming, so "abc" followed by two blanks still fits a width of 3.
    if (text.size() > width)
        throw Error(ErrTooLong, QString("Der Text für das Feld %1 ist zu lang (höchstens %2 Zeichen).")
                                    .arg(QString::fromUtf8(field)).arg(width));
    return text.isNull() ? QStringLiteral("") : text;     // an empty text is '', never NULL
}

QVariant dateValue(const QDate& d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

QDate dateFrom(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    // SQLite hands back ISO text; read "yyyy-mm-dd" directly, it is on every hot path.
    const QString t = v.toString();
    // Neither lambda checks the length, so the size test has to stay first in the condition below.
    const auto digit = [&t](int i) { return t.at(i).unicode() - '0'; };
    const auto isDigit = [&t](int i) { return t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9'; };
    if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-') && isDigit(0) && isDigit(1)
        && isDigit(2) && isDigit(3) && isDigit(5) && isDigit(6) && isDigit(8) && isDigit(9))
        return QDate(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3), digit(5) * 10 + digit(6),
                     digit(8) * 10 + digit(9));
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QString sortKey(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QChar(0x00DF) || c == QChar(0x1E9E)) {      // ß, capital ß
            out += "SS";
            continue;
        }
        if (c.unicode() < 0x80) {
            out += c.toUpper();
            continue;
        }
        // Form D splits Ä into A and a combining mark, and the mark is dropped. A letter without a
        // decomposition, such as Ø, stays as it is.
        for (const QChar p : QString(c).normalized(QString::NormalizationForm_D))
            if (p.category() != QChar::Mark_NonSpacing)
                out += p.toUpper();
    }
    return trimmedRight(out);
}

} // namespace kavendro::store
