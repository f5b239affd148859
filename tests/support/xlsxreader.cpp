/*
 * Unpacks the parts of a workbook one by one and turns their XML into lookup tables, all during
 * construction. Shared strings and styles are read before the sheet, because a cell holds only
 * indexes into both and is resolved as soon as it is met. Comments follow last, and only then does
 * the reader report success. Each part is fetched by a separate run of the external unzip program.
 */
#include "support/xlsxreader.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace kavendro::test {

namespace {

// Text of the element the reader stands on, with all nested <t> texts joined.
QString joinedText(QXmlStreamReader& x)
{
    // Copied, because the reader's name changes with the next token. For
    // <si><r><t>Ab</t></r><r><t>teilung</t></r></si> the result is "Abteilung", and the reader is
    // left on </si>.
    const QString end = x.name().toString();
    QString out;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("t"))
            out += x.readElementText();
        else if (x.isEndElement() && x.name() == end)
            break;
    }
    return out;
}

} // namespace

XlsxReader::XlsxReader(const QString& path) : path_(path)
{
    sheetXml = member(QStringLiteral("xl/worksheets/sheet1.xml"));
    workbookXml = member(QStringLiteral("xl/workbook.xml"));
    // Without a sheet ok() stays false and the tables stay empty. A failed unzip ends here too.
    if (sheetXml.isEmpty())
        return;

    QStringList shared;
    {
        QXmlStreamReader x(member(QStringLiteral("xl/sharedStrings.xml")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
                shared.append(joinedText(x));
    }
    {
        // A fill gets an empty entry first, so one without a foreground colour still takes up its
        // index. Of an eight-digit colour the last six digits are kept: "FFFFCC00" becomes
        // "FFCC00".
        QList<QString> fillColours;
        QHash<int, QString> formatCodes;
        QXmlStreamReader x(member(QStringLiteral("xl/styles.xml")));
        // The flags tell apart elements of the same name: xf also occurs under cellStyleXfs, but a
        // cell's style index counts only those under cellXfs.
        bool inFills = false, inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == QLatin1String("fills"))
                    inFills = true;
                else if (x.name() == QLatin1String("cellXfs"))
                    inXfs = true;
                else if (inFills && x.name() == QLatin1String("fill"))
                    fillColours.append(QString());
                else if (inFills && x.name() == QLatin1String("fgColor") && !fillColours.isEmpty())
                    fillColours.last() = x.attributes().value("rgb").toString().right(6);
                else if (x.name() == QLatin1String("numFmt"))
                    formatCodes.insert(x.attributes().value("numFmtId").toInt(), x.attributes().value("formatCode").toString());
                else if (inXfs && x.name() == QLatin1String("xf")) {
                    // Fills must be complete by now; they precede cellXfs in a style sheet. fills_
                    // and formats_ grow together, so one style index serves both.
                    fills_.append(fillColours.value(x.attributes().value("fillId").toInt()));
                    const int id = x.attributes().value("numFmtId").toInt();
                    formats_.append(id == 9 ? QStringLiteral("0%") : formatCodes.value(id));   // 9: built in
                }
            } else if (x.isEndElement()) {
                if (x.name() == QLatin1String("fills"))
                    inFills = false;
                else if (x.name() == QLatin1String("cellXfs"))
                    inXfs = false;
            }
        }
    }
    {
        QXmlStreamReader x(sheetXml);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement())
                continue;
            if (x.name() == QLatin1String("col")) {
                const auto a = x.attributes();
                // One entry can cover a range: min 2, max 4, style 3 gives columns 2, 3 and 4 the
                // style 3.
                for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                    colStyle_.insert(c, a.value("style").toInt());
            } else if (x.name() == QLatin1String("c")) {
                const auto a = x.attributes();
                const QString ref = a.value("r").toString();
                const QString type = a.value("t").toString();
                const bool isShared = type == QLatin1String("s");
                XlsxCell cell;
                // A cell without a style attribute reads as 0 and so gets the first style.
                cell.fill = fills_.value(a.value("s").toInt());
                cell.format = formats_.value(a.value("s").toInt());
                QString v;
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")))
                        v += x.readElementText();   // <t>: the text of an inline string
                    else if (x.isEndElement() && x.name() == QLatin1String("c"))
                        break;
                }
                // A missing type means a number, but a cell that carries only a style has no value
                // and is not one.
                cell.number = (type.isEmpty() || type == QLatin1String("n")) && !v.isEmpty();
                // For a shared string the value is an index into `shared`; one out of range gives
                // an empty text.
                cell.value = isShared ? shared.value(v.toInt()) : v;
                cells.insert(ref, cell);
            }
        }
    }
    {
        // A workbook without comments gives the reader empty input, which ends the loop and leaves
        // `comments` empty.
        QXmlStreamReader x(member(QStringLiteral("xl/comments1.xml")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("comment")) {
                const QString ref = x.attributes().value("ref").toString();
                comments.insert(ref, joinedText(x));
            }
    }
    ok_ = true;
}

QString unzip(const QString& zip, const QString& member)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    // A program that cannot be started, one still running after 60 seconds and a non-zero exit
    // code all give an empty text.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString XlsxReader::member(const QString& name) const { return unzip(path_, name); }

QString XlsxReader::columnFill(int column) const
{
    // A column without an entry falls back to style 0, as a cell without a style does.
    return fills_.value(colStyle_.value(column, 0));
}

} // namespace kavendro::test
