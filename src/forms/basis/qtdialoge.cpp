/*
 * Carries out the program's requests for messages, files, colours and printers with Qt's own
 * dialogs, and passes links and clipboard text to the desktop. The dialogs are modal: a call
 * returns once the user has closed the dialog, and dismissing it comes back as an empty string, no
 * value, false or the mildest answer on offer. message does the most, translating the program's
 * buttons into Qt's and the clicked one back. Nothing is kept between calls.
 */
#include "forms/basis/qtdialoge.h"
#include "output/wincolour.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace kavendro {

namespace {

// Without a parent the dialog belongs to the active window and stays in front of it; if no window
// is active, it stands alone.
QWidget* parentOr(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Stop: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MsgAnswer QtDialoge::message(QWidget* parent, const QString& text, const QString& title, MsgIcon icon,
                             MsgButtons buttons, MsgAnswer defaultButton)
{
    // No standard buttons: the ones added below carry German texts, and their roles let Qt arrange
    // them as the platform does.
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, parentOr(parent));
    struct Btn { MsgAnswer answer; const char* text; QMessageBox::ButtonRole role; };
    QList<Btn> wanted;
    switch (buttons) {
    case MsgButtons::Ok: wanted = {{MsgAnswer::Ok, "OK", QMessageBox::AcceptRole}}; break;
    case MsgButtons::OkCancel:
        wanted = {{MsgAnswer::Ok, "OK", QMessageBox::AcceptRole},
                  {MsgAnswer::Cancel, "Abbrechen", QMessageBox::RejectRole}};
        break;
    case MsgButtons::YesNo:
        wanted = {{MsgAnswer::Yes, "&Ja", QMessageBox::YesRole}, {MsgAnswer::No, "&Nein", QMessageBox::NoRole}};
        break;
    case MsgButtons::YesNoCancel:
        wanted = {{MsgAnswer::Yes, "&Ja", QMessageBox::YesRole},
                  {MsgAnswer::No, "&Nein", QMessageBox::NoRole},
                  {MsgAnswer::Cancel, "Abbrechen", QMessageBox::RejectRole}};
        break;
    }
    QHash<QAbstractButton*, MsgAnswer> answers;
    QPushButton* escapeButton = nullptr;
    for (const Btn& b : wanted) {
        QPushButton* pb = box.addButton(QString::fromUtf8(b.text), b.role);
        answers.insert(pb, b.answer);
        // A default that is not among the buttons is passed over, and Qt chooses one.
        if (b.answer == defaultButton)
            box.setDefaultButton(pb);
        // Escape means Cancel where there is one, No for a plain yes-or-no question, and OK when
        // that is the only button. With YesNoCancel, No is therefore not the way out.
        if (b.answer == MsgAnswer::Cancel || (b.answer == MsgAnswer::No && buttons == MsgButtons::YesNo)
            || (buttons == MsgButtons::Ok))
            escapeButton = pb;
    }
    if (escapeButton)
        box.setEscapeButton(escapeButton);
    box.exec();
    // If no button of the list was clicked, the answer is the same one that Escape stands for.
    return answers.value(box.clickedButton(), buttons == MsgButtons::YesNo ? MsgAnswer::No
                                             : buttons == MsgButtons::Ok ? MsgAnswer::Ok
                                                                         : MsgAnswer::Cancel);
}

QString QtDialoge::chooseDirectory(QWidget* parent, const QString& prompt, const QString& start)
{
    return QFileDialog::getExistingDirectory(parentOr(parent), prompt, start);
}

QString QtDialoge::openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(parentOr(parent), caption, dir, filter);
}

QString QtDialoge::saveFile(QWidget* parent, const QString& caption, const QString& proposed,
                            const QString& filter)
{
    // The program overwrites files without asking (its common environment).
    return QFileDialog::getSaveFileName(parentOr(parent), caption, proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

std::optional<int> QtDialoge::chooseColour(QWidget* parent, int initial)
{
    const QColor c = QColorDialog::getColor(output::fromWinRgb(initial), parentOr(parent), QStringLiteral("Farbe"));
    // Cancelling gives an invalid colour; converted to a number, it would pass for a chosen one.
    if (!c.isValid())
        return std::nullopt;
    return output::toWinRgb(c);
}

bool QtDialoge::choosePrinter(QWidget* parent, QPrinter& printer)
{
    // The dialog works on the caller's printer, so the accepted settings are in it for the
    // printing that follows.
    QPrintDialog dlg(&printer, parentOr(parent));
    dlg.setWindowTitle(QStringLiteral("Drucken"));
    return dlg.exec() == QDialog::Accepted;
}

// True says that the desktop took the request, not that the page was shown.
bool QtDialoge::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void QtDialoge::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString QtDialoge::clipboardText() { return QGuiApplication::clipboard()->text(); }

} // namespace kavendro
