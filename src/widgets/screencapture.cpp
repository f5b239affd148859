/*
 * Lets the user cut a rectangle out of the screen, then keeps, draws, saves and prints it.
 * captureArea photographs the whole screen first and shows that still picture in a full-screen
 * AreaChooser, whose nested event loop holds the caller until a drag ends, Esc is pressed or the
 * layer is closed. The rectangle comes back in widget pixels and is multiplied by the device pixel
 * ratio before the part is copied. The result lands in picture_, from which painting, saving and
 * printing read.
 */
#include "widgets/screencapture.h"

#include "domain/filewrite.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>

namespace kavendro {

namespace {

// The full-screen layer on which the user marks the rectangle: the screen picture, dimmed
// outside the marked part.
class AreaChooser : public QWidget {
public:
    AreaChooser(const QPixmap& screenPicture, const QRect& geometry)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), screen_(screenPicture)
    {
        setObjectName(QStringLiteral("Bereichswahl"));
        // The chooser lives on the stack of captureArea, so closing it must not delete it.
        setAttribute(Qt::WA_DeleteOnClose, false);
        setCursor(Qt::CrossCursor);
        setGeometry(geometry);
        // Modal itself: above a modal window (the print dialog, the Excel calendar) a window that
        // is not modal gets no mouse input.
        setWindowModality(Qt::ApplicationModal);
        setMouseTracking(true);
    }

    // Runs until the rectangle is marked or Esc is pressed; the rectangle in widget pixels.
    QRect choose()
    {
        show();
        raise();
        activateWindow();
        setFocus();
        // Sends key presses here so that Esc arrives; the grab has to be released once the loop
        // ends.
        grabKeyboard();
        loop_.exec();
        releaseKeyboard();
        hide();
        return result_;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(rect(), screen_);
        p.fillRect(rect(), QColor(0, 0, 0, 90));
        if (dragging_) {
            const QRect r = ScreenCapture::markedArea(start_, end_, rect());
            // Draws the marked part again without the dimming. The source rectangle counts in the
            // pixmap's own pixels: at a ratio of 1.5 a mark at (100, 40) is read from (150, 60).
            p.drawPixmap(r, screen_, QRectF(r.topLeft() * screen_.devicePixelRatio(), r.size() * screen_.devicePixelRatio()).toRect());
            p.setPen(QPen(Qt::red, 1, Qt::DashLine));
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence
            // the -1 to stay inside the mark.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        dragging_ = true;
        start_ = end_ = e->position().toPoint();
        update();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (dragging_) {
            end_ = e->position().toPoint();
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!dragging_ || e->button() != Qt::LeftButton)
            return;
        dragging_ = false;
        // A click without a drag gives two equal corners and so an empty rectangle, which
        // captureArea treats as cancelled.
        result_ = ScreenCapture::markedArea(start_, e->position().toPoint(), rect());
        loop_.quit();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            result_ = QRect();
            loop_.quit();
        }
    }
    void closeEvent(QCloseEvent*) override { loop_.quit(); }

private:
    QPixmap screen_;
    QEventLoop loop_;
    bool dragging_ = false;
    QPoint start_, end_;
    QRect result_;
};

} // namespace

ScreenCapture::ScreenCapture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Bildschirmauszug"));
}

QRect ScreenCapture::markedArea(const QPoint& a, const QPoint& b, const QRect& bounds)
{
    // The corners may come in any order. QRect's second corner belongs to the rectangle, so the -1
    // leaves the larger one out: (10, 10) and (30, 25) give 20 by 15.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1))
        .intersected(bounds);
}

bool ScreenCapture::captureArea()
{
    QScreen* screen = window()->screen() ? window()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // Taken before the chooser shows, so the dimmed layer is not in the picture.
    const QPixmap full = screen->grabWindow(0);
    if (full.isNull())
        return false;
    AreaChooser chooser(full, screen->geometry());
    const QRect area = chooser.choose();
    if (area.isEmpty())
        return false;
    const qreal dpr = full.devicePixelRatio();
    QPixmap part = full.copy(QRectF(area.topLeft() * dpr, area.size() * dpr).toRect());
    part.setDevicePixelRatio(dpr);
    setPicture(part);
    return true;
}

void ScreenCapture::setPicture(const QPixmap& p)
{
    picture_ = p;
    update();
}

bool ScreenCapture::saveBmp(const QString& file) const
{
    if (picture_.isNull())
        return false;
    // The BMP is encoded in memory first, so a failed encoding never touches the file. An empty
    // text from writeWholeFile counts as success.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QImageWriter writer(&bytes, "bmp");
    return writer.write(picture_.toImage()) && writeWholeFile(file, bytes.data()).isEmpty();
}

bool ScreenCapture::printPicture(QPagedPaintDevice* printer) const
{
    if (picture_.isNull())
        return false;
    QPainter p;
    if (!p.begin(printer))
        return false;
    const QRect page = p.viewport();
    // Screen pixels at the screen's usual 96 per inch, reduced to the page when larger.
    const qreal scale = printer->logicalDpiX() / 96.0;
    // At 600 dots per inch the scale is 6.25, so a picture 400 wide takes 2500 dots.
    QSize size = (QSizeF(picture_.deviceIndependentSize()) * scale).toSize();
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page.size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint(0, 0), size), picture_);
    return p.end();
}

void ScreenCapture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!picture_.isNull())
        p.drawPixmap(QPoint(0, 0), picture_);
}

} // namespace kavendro
