/*
 * Starts poppler's command line programs and evaluates what they print. Both readers share one
 * helper that turns every failure into an empty string, which then becomes 0 pages or empty text.
 */
#include "support/pdfreader.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace kavendro::test {

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

int pdfPages(const QString& pdf)
{
    // MultilineOption lets ^ and $ match at each line, since the page count is one line among
    // others.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString pdfText(const QString& pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

} // namespace kavendro::test
