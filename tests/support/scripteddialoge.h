#pragma once
// A Dialoge for tests: answers from a queue and records every call.
#include "forms/basis/dialoge.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kavendro::test {

struct RecordedMessage {
    QString text, title;
    MsgIcon icon;
    MsgButtons buttons;
    MsgAnswer defaultButton;
};

class ScriptedDialoge : public Dialoge {
public:
    ScriptedDialoge();            // installs itself
    ~ScriptedDialoge() override;  // uninstalls itself

    // Answers for the next message boxes, in order; when empty, the default button is taken.
    QList<MsgAnswer> answers;
    QStringList directories, openFiles, saveFiles;   // answers for the file/directory dialogs
    QStringList proposedFiles;                       // the names the save dialogs proposed
    QList<std::optional<int>> colours;
    bool printerAccepted = true;
    // When set, an accepted printer dialog and every preview print into this PDF file.
    QString printFile;
    int previews = 0;             // previews shown
    QString previewPdfName;       // the PDF name the last preview offered
    bool pdfWaehlen = false;
    bool openUrlResult = true;

    QList<RecordedMessage> messages;
    QList<QUrl> openedUrls;
    QString clipboard;
    int directoryPrompts = 0;
    QStringList prompts;          // prompts/captions of the file and directory dialogs

    MsgAnswer message(QWidget* parent, const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons, MsgAnswer defaultButton) override;
    QString chooseDirectory(QWidget* parent, const QString& prompt, const QString& start) override;
    QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) override;
    std::optional<int> chooseColour(QWidget* parent, int initial) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    // Paints the pages once (into printFile, or a temporary PDF file) and "closes" at once.
    // With `pdfWaehlen` set it then takes "Als PDF speichern..." as the user would.
    void preview(QWidget* parent, QPrinter& printer, const PreviewPages& pages,
                 const QString& pdfName = {}) override;
    bool openUrl(const QUrl& url) override;
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() override { return clipboard; }

    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    QStringList texts() const;

private:
    Dialoge* previous_ = nullptr;
};

} // namespace kavendro::test
