#pragma once
// Every message, question, system dialog, shell call and clipboard access of the windows goes
// through this interface. The application installs the real one; tests install a scripted one.
#include <QColor>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;
class QPainter;
class QPrinter;

namespace kavendro {

enum class MsgIcon { None, Information, Question, Warning, Stop };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// What a preview shows and prints. `layout` lays the pages out for a printer as it stands (page
// size, orientation, resolution) and gives their number; `paintPage` paints one page (from 0) of
// the last layout, in the printer's pixels and on a device of the printer's resolution, from the
// top left corner of its printable area; `print` paints the whole document on a printer (to
// print it, or into a PDF file), false when it could not.
struct PreviewPages {
    std::function<int(const QPrinter&)> layout;
    std::function<void(QPainter&, int)> paintPage;
    std::function<bool(QPrinter*)> print;
};

class Dialoge {
public:
    virtual ~Dialoge() = default;

    // A message box; returns the button pressed (Esc gives Cancel, or No without a Cancel button).
    virtual MsgAnswer message(QWidget* parent, const QString& text, const QString& title,
                              MsgIcon icon = MsgIcon::Information, MsgButtons buttons = MsgButtons::Ok,
                              MsgAnswer defaultButton = MsgAnswer::Ok) = 0;
    // Directory chooser; empty when cancelled.
    virtual QString chooseDirectory(QWidget* parent, const QString& prompt, const QString& start) = 0;
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& dir,
                             const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& proposed,
                             const QString& filter) = 0;
    // Colour dialog starting at `initial` (Windows RGB); nullopt when cancelled.
    virtual std::optional<int> chooseColour(QWidget* parent, int initial) = 0;
    // Printer dialog on `printer`; false when cancelled.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Modal screen preview (PreviewWindow) of `pages` on `printer`; returns when the user closes
    // it. With a `pdfName` ("Monatsplan Dezember 2026.pdf") it offers "Als PDF speichern..."
    // (pdfSpeichern) with that name.
    virtual void preview(QWidget* parent, QPrinter& printer, const PreviewPages& pages, const QString& pdfName = {});
    // Hands a mailto:, http(s): or file: address to the desktop; false when it failed.
    virtual bool openUrl(const QUrl& url) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;

    // openUrl, and when the desktop has no program for the address (no mail program, no
    // browser set up), the note that says so; false then.
    bool openLink(QWidget* parent, const QUrl& url);

    // Shorthand: note with the information icon and the title "Hinweis".
    void hinweis(QWidget* parent, const QString& text) { message(parent, text, QStringLiteral("Hinweis")); }
};

// Saves the pages as a PDF file: asks for the file (proposing `pdfName` in the user's documents
// folder), paints the pages there with the page layout of `look`, and replaces an existing
// file only once the new one is complete. False when cancelled or not written (then a message
// naming the file). Work that `paint` stops (WorkProgress::Cancelled) passes on, and leaves
// nothing of the new file.
bool pdfSpeichern(QWidget* parent, const QPrinter& look, const std::function<void(QPrinter*)>& paint,
                  const QString& pdfName);

// Paints a printout with `paint` (false: it could not), under the wait cursor. A printer that
// writes a PDF file (the printer dialog's printing into a file) writes a part file beside it,
// which takes the file's place only once complete: a printout that fails, or that `paint` stops
// (WorkProgress::Cancelled passes on), leaves an existing file as it was and no piece of the new
// one. Empty when printed, else what to tell the user.
QString printSafely(QPrinter& printer, const std::function<bool(QPrinter*)>& paint);

// The installed implementation (the application's, or a test's).
Dialoge& dialoge();
void installDialoge(Dialoge* d);   // not owned

} // namespace kavendro
