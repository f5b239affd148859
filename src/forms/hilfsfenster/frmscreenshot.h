#pragma once
// The capture window "Bildschirmauszug ": the marked part of the screen, printed or saved as a
// BMP file. A window of its own on the desktop, modal, opened maximised; each capture button
// click makes a new one, and the picture lives as long as the window.
#include "forms/basis/zoform.h"

class QPushButton;
class QScrollArea;

namespace kavendro {

class ScreenCapture;

class frmscreenshot : public zoform {
    Q_OBJECT
public:
    explicit frmscreenshot(QWidget* parent = nullptr);

    // Captures an area, then shows the window until it is closed.
    static void showFor(QWidget* parent);

    // "Bereich wählen": hides the window, waits 0.05 seconds for the screen to repaint without it,
    // lets the user mark an area and shows the window again.
    void markArea();
    // "Als Bild speichern": file chosen through the save dialog; false when cancelled or failed.
    bool save();
    // "Drucken": on the printer chosen; false when the choice was cancelled.
    bool printPage();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutCapture();

    ScreenCapture* capture_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

} // namespace kavendro
