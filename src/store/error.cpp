/*
 * Builds the store's exception and its texts. The constructor reduces the thrower's full signature
 * to a short routine name and prepares the bytes that what() later hands out.
 */
#include "store/error.h"

#include <QStringList>

namespace kavendro::store {

Error::Error(int number, QString message, QString statement, std::source_location where)
    : number_(number), message_(std::move(message)), statement_(std::move(statement)),
      routine_(routineName(where.function_name())), line_(int(where.line()))
{
    // what() is noexcept and returns a pointer into what_, so the UTF-8 text is built here and
    // lives as long as the error.
    what_ = message_.toUtf8();
    if (!statement_.isEmpty())
        what_ += "\n" + statement_.toUtf8();
}

QString busyNote()
{
    return QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geändert. Es wurde nichts "
                          "gespeichert; bitte versuchen Sie es noch einmal.");
}

QString Error::routineName(const char* functionName)
{
    const QString full = QString::fromUtf8(functionName ? functionName : "");
    // The name ends at the parameter list: the first '(' outside template arguments.
    int depth = 0, end = int(full.size()), start = 0;
    // For "void kavendro::store::Grp::update(const GrpRow&)" start ends up after "void " and end
    // at the '('. Spaces inside template arguments do not move start, because depth is above 0
    // there.
    for (int i = 0; i < full.size(); ++i) {
        const QChar c = full.at(i);
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>') && depth > 0)
            --depth;
        else if (depth == 0 && c == QLatin1Char(' '))
            start = i + 1;   // after the return type
        else if (depth == 0 && c == QLatin1Char('(')) {
            end = i;
            break;
        }
    }
    QStringList parts;
    depth = 0;
    int from = start;
    for (int i = start; i < end; ++i) {
        const QChar c = full.at(i);
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>') && depth > 0)
            --depth;
        else if (depth == 0 && c == QLatin1Char(':') && i + 1 < end && full.at(i + 1) == QLatin1Char(':')) {
            parts << full.mid(from, i - from);
            from = i + 2;
            ++i;
        }
    }
    // The rest after the last "::" is the function: kavendro, store, Grp, update gives
    // "Grp::update", while kavendro, store, busyNote gives "busyNote".
    parts << full.mid(from, end - from);
    QString name = parts.takeLast();
    // Namespaces are written in lower case here, classes with a capital.
    if (!parts.isEmpty() && !parts.last().isEmpty() && parts.last().at(0).isUpper())
        name = parts.last() + QStringLiteral("::") + name;
    return name.isEmpty() ? full : name;
}

QString Error::driverText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\n'), QStringLiteral("; "));
    t = t.simplified();
    // "a\nb\n" has become "a; b;" by now and loses its closing semicolon here.
    while (t.endsWith(QLatin1Char(';')))
        t.chop(1);
    // A blank line between two texts left "a; ; b", which becomes "a; b".
    t.replace(QStringLiteral("; ;"), QStringLiteral(";"));
    return t;
}

} // namespace kavendro::store
