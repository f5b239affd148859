/*
 * Stands in for the user at every dialog: each call is recorded, then answered at once from a
 * queue or a preset field, so no window waits for input. A queued answer is used up by the call
 * that takes it, so a test must fill the queues before triggering the dialogs, in the order they
 * will appear.
 */
#include "support/scripteddialoge.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace kavendro::test {

namespace {
// Removes the answer it returns: with {A, B} queued, three calls give A, B and the fallback.
template <class T> T takeFirstOr(QList<T>& list, T fallback)
{
    return list.isEmpty() ? fallback : list.takeFirst();
}
} // namespace

ScriptedDialoge::ScriptedDialoge() { installDialoge(this); }
ScriptedDialoge::~ScriptedDialoge() { installDialoge(nullptr); }

MsgAnswer ScriptedDialoge::message(QWidget*, const QString& text, const QString& title, MsgIcon icon,
                                   MsgButtons buttons, MsgAnswer defaultButton)
{
    messages.append({text, title, icon, buttons, defaultButton});
    return takeFirstOr(answers, defaultButton);
}

QString ScriptedDialoge::chooseDirectory(QWidget*, const QString& prompt, const QString&)
{
    ++directoryPrompts;
    prompts << prompt;
    return takeFirstOr(directories, QString());
}

QString ScriptedDialoge::openFile(QWidget*, const QString& caption, const QString&, const QString&)
{
    prompts << caption;
    return takeFirstOr(openFiles, QString());
}

QString ScriptedDialoge::saveFile(QWidget*, const QString& caption, const QString& proposed, const QString&)
{
    prompts << caption;
    proposedFiles << proposed;
    return takeFirstOr(saveFiles, QString());
}

std::optional<int> ScriptedDialoge::chooseColour(QWidget*, int)
{
    return takeFirstOr(colours, std::optional<int>());
}

bool ScriptedDialoge::choosePrinter(QWidget*, QPrinter& printer)
{
    // Without printFile the printer keeps the output it came with, even when accepted.
    if (printerAccepted && !printFile.isEmpty())
        printer.setOutputFileName(printFile);
    return printerAccepted;
}

void ScriptedDialoge::preview(QWidget* parent, QPrinter& printer, const PreviewPages& pages, const QString& pdfName)
{
    ++previews;
    previewPdfName = pdfName;
    // Must live until the pages are painted; the directory and the PDF in it vanish on return.
    QTemporaryDir tmp;
    printer.setOutputFileName(printFile.isEmpty() ? tmp.filePath(QStringLiteral("vorschau.pdf")) : printFile);
    pages.print(&printer);
    // Paints the pages again, now on the printer that pdfSpeichern() passes to the callback.
    if (pdfWaehlen && !pdfName.isEmpty())
        kavendro::pdfSpeichern(parent, printer, [&](QPrinter* p) { pages.print(p); }, pdfName);
}

bool ScriptedDialoge::openUrl(const QUrl& url)
{
    openedUrls << url;
    return openUrlResult;
}

QStringList ScriptedDialoge::texts() const
{
    QStringList t;
    for (const auto& m : messages)
        t << m.text;
    return t;
}

} // namespace kavendro::test
