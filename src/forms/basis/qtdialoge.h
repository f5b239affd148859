/*
 * Lets windows reach the desktop only through the Dialoge interface: an object of this class,
 * handed to installDialoge, is what dialoge() then returns. It adds no fields, so nothing is
 * carried from one call to the next.
 */
#pragma once
// The real Dialoge: Qt's message boxes and system dialogs, the desktop's URL handler, the clipboard.
#include "forms/basis/dialoge.h"

namespace kavendro {

class QtDialoge : public Dialoge {
public:
    MsgAnswer message(QWidget* parent, const QString& text, const QString& title, MsgIcon icon,
                      MsgButtons buttons, MsgAnswer defaultButton) override;
    QString chooseDirectory(QWidget* parent, const QString& prompt, const QString& start) override;
    QString openFile(QWidget* parent, const QString& caption, const QString& dir,
                     const QString& filter) override;
    // An empty result means that no file was chosen, as frmscreenshot::save reads it.
    QString saveFile(QWidget* parent, const QString& caption, const QString& proposed,
                     const QString& filter) override;
    // The optional keeps "no colour" apart from the colour value 0.
    std::optional<int> chooseColour(QWidget* parent, int initial) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    bool openUrl(const QUrl& url) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
};

} // namespace kavendro
