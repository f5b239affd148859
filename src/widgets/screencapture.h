#pragma once
// The screen-capture control: the user marks a rectangle on the screen, the control keeps the
// picture and draws it, saves it as a BMP file and prints it.
#include <QPixmap>
#include <QRect>
#include <QWidget>

class QPagedPaintDevice;

namespace kavendro {

class ScreenCapture : public QWidget {
    Q_OBJECT
public:
    explicit ScreenCapture(QWidget* parent = nullptr);

    // Takes a picture of the screen and lets the user mark a rectangle on it (drag with the mouse,
    // Esc cancels). The marked part becomes the picture; false (picture kept) when cancelled,
    // when no area was marked or when the screen could not be taken.
    bool captureArea();
    // The part `area` (in screen pixels of `screen`) of a screen picture; the rectangle from two
    // corners, clipped to the picture.
    static QRect markedArea(const QPoint& a, const QPoint& b, const QRect& bounds);

    QPixmap picture() const { return picture_; }
    void setPicture(const QPixmap& p);
    // Writes the picture as a BMP file; false when there is none or the file cannot be written.
    bool saveBmp(const QString& file) const;
    // Prints the picture on `printer`, scaled down to the page when larger; false without a picture.
    bool printPicture(QPagedPaintDevice* printer) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap picture_;
};

} // namespace kavendro
