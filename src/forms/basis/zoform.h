#pragma once
// Base of every window: help and screen-capture buttons, status-bar texts and tool tips, Esc for
// the cancel button, the German date format, the resizer grip where the window has one.
#include <QDialog>
#include <QSize>
#include <initializer_list>

class QAbstractButton;
class QHBoxLayout;
class QPushButton;
class QToolButton;

namespace kavendro {

class zoform : public QDialog {
    Q_OBJECT
public:
    explicit zoform(QWidget* parent = nullptr);

    // The screen capture: the note "Markieren Sie bitte den Bereich", then the capture window, in
    // which the user marks an area of the screen and prints or saves it.
    bool captureWindow();

protected:
    // The help page of this window: its subsystem's topic ("Abwesenheit", "Kalender", ...),
    // "Autor" for a window without one. Every page leads on to "Autor".
    QString helpTopic() const;
    // The help button: picture only, tool tip "Zeigt eine Hilfe an", status text "Hilfe.";
    // opens the help viewer at `topic` (the window's helpTopic() when empty).
    QToolButton* makeHelpButton(const QString& topic = {});
    // The screen-capture button.
    QToolButton* makeCaptureButton();
    // The one closing button of a window that only shows: "&Abbrechen" named BtnOK (as the
    // programs' documents name it), the button Esc presses; it closes the window.
    QPushButton* makeCloseButton();
    // The dialogs' bottom row: help and capture buttons on the left, `buttons` on the right.
    QHBoxLayout* makeButtonRow(std::initializer_list<QWidget*> buttons);
    // Status-bar text (shown while the pointer is over the widget) and tool tip.
    static void setTexts(QWidget* w, const QString& statusText, const QString& toolTip = {});
    // The button that Esc presses.
    void setCancelButton(QAbstractButton* b);
    // Gives the window the resizer: design size, grip in the corner, minimum half the design size.
    void enableResizer(const QSize& designSize);

    void keyPressEvent(QKeyEvent* e) override;
    // Showing: picture-only buttons get their tool tip as the screen readers' name; Tab follows
    // the layouts (applyKeyboardOrder).
    void showEvent(QShowEvent* e) override;
    // Status-bar texts of the window's widgets go to the main window's status bar; the window
    // keeps the height its wrapped texts need (keepRoomForWrappedTexts).
    bool event(QEvent* e) override;

private:
    // Texts that wrap need more lines the narrower the window is; layouts leave those lines out
    // of a window's minimum size, so the window raises its minimum height itself, and with it its
    // height, when its layout needs more at its present width.
    void keepRoomForWrappedTexts();

    QAbstractButton* cancel_ = nullptr;
};

// The screen capture started from a button of `w` (zoform::captureWindow).
bool captureWidget(QWidget* w);

// Shows `text` in the status bar of the program's main window (if there is one).
void showStatusText(const QString& text);

} // namespace kavendro
