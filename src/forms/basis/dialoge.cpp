/*
 * Holds the installed Dialoge object and the parts of the interface that are the same for each
 * implementation: link notes, the preview window and writing PDF files. pdfSpeichern asks for a
 * file name and sets up a PDF printer, then leaves the painting to printSafely. printSafely
 * reports by text, where an empty string means success. An implementation must be installed before
 * dialoge() is first called.
 */
#include "forms/basis/dialoge.h"
#include "domain/filewrite.h"
#include "forms/basis/previewwindow.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QPrinter>
#include <stdexcept>

namespace kavendro {

namespace {
// Not owned: whoever installs the object must keep it alive while windows use it.
Dialoge* g_dialoge = nullptr;
}

Dialoge& dialoge()
{
    // Throws rather than returning null, so callers use the reference without a check.
    if (!g_dialoge)
        throw std::logic_error("no Dialoge installed");
    return *g_dialoge;
}

void installDialoge(Dialoge* d) { g_dialoge = d; }

// The note depends on the kind of address: mail program, local file with its native path, or
// browser for the rest.
bool Dialoge::openLink(QWidget* parent, const QUrl& url)
{
    if (openUrl(url))
        return true;
    if (url.scheme() == QLatin1String("mailto"))
        hinweis(parent, QStringLiteral("Das E-Mail-Programm konnte nicht geöffnet werden."));
    else if (url.isLocalFile())
        hinweis(parent, QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden.").arg(QDir::toNativeSeparators(url.toLocalFile())));
    else
        hinweis(parent, QStringLiteral("Die Adresse %1 konnte nicht geöffnet werden: auf diesem Rechner ist kein "
                                       "Browser eingerichtet.").arg(url.toDisplayString()));
    return false;
}

void Dialoge::preview(QWidget* parent, QPrinter& printer, const PreviewPages& pages, const QString& pdfName)
{
    // Without a parent the active window takes its place, so that the modal preview still has a
    // window to lie over.
    PreviewWindow window(parent ? parent : QApplication::activeWindow(), printer, pages, pdfName);
    window.exec();
}

bool pdfSpeichern(QWidget* parent, const QPrinter& look, const std::function<void(QPrinter*)>& paint,
                  const QString& pdfName)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder can be unnamed or not exist on disk; the home directory is proposed
    // then.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    // The name stays a name in that folder, also when an employee's name in it holds a slash or backslash.
    QString name = pdfName;
    // For example "Plan A/B.pdf" becomes "Plan A-B.pdf"; left as it is, "Plan A" would be read as
    // a folder.
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    QString path = dialoge().saveFile(parent, QStringLiteral("Als PDF speichern"), dir + QLatin1Char('/') + name,
                                      QStringLiteral("PDF-Datei (*.pdf)"));
    if (path.isEmpty())
        return false;
    // "Plan.PDF" stays as it is, while "Plan.2026" has the suffix "2026" and becomes
    // "Plan.2026.pdf".
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");

    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setPageLayout(look.pageLayout());
    pdf.setDocName(look.docName());
    pdf.setCreator(QStringLiteral("Kavendro"));
    // This `paint` returns nothing, so the wrapper answers true; an error text can only come from
    // completing the file, and an exception passes through.
    const QString errors = printSafely(pdf, [&paint](QPrinter* p) {
        paint(p);
        return true;
    });
    if (!errors.isEmpty()) {
        dialoge().message(parent, errors, QStringLiteral("Hinweis"), MsgIcon::Stop);
        return false;
    }
    return true;
}

QString printSafely(QPrinter& printer, const std::function<bool(QPrinter*)>& paint)
{
    // The wait cursor goes also when the work is stopped.
    struct WaitCursor {
        // Qt stacks override cursors, so each set needs exactly one restore; the destructor does
        // it on return and on an exception.
        WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    } waiting;
    const QString target = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || target.isEmpty())
        return paint(&printer) ? QString() : QStringLiteral("Die Seiten konnten nicht gedruckt werden.");

    // Painted into a part file beside the target, which takes the target's place once complete;
    // the printer names the target again afterwards, however the painting ends.
    PartFile part(target);
    // Declared after `part` and so destroyed before it: the printer has its own file name back
    // before the part file object goes.
    struct Named {
        QPrinter& printer;
        QString name;
        ~Named() { printer.setOutputFileName(name); }
    } named{printer, target};
    printer.setOutputFileName(part.path());
    if (!paint(&printer))
        return QStringLiteral("Die Seiten konnten nicht gedruckt werden.");
    // "%%EOF" ends a complete PDF; a file cut short lacks it at its end and must not replace the
    // target.
    return part.commit([](const QByteArray& tail) { return tail.contains("%%EOF"); });
}

} // namespace kavendro
