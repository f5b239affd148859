// The screen-capture control: marking an area, the BMP file and the printout.
#include "widgets/screencapture.h"

#include <QApplication>
#include <QDialog>
#include <QImageReader>
#include <QTimer>
#include <QWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;

namespace {

// A white 40 x 30 picture with its top left quarter in red, so that both the size and the colour
// at (5, 5) can be checked after a trip through a file.
QPixmap sample()
{
    QPixmap p(40, 30);
    p.fill(Qt::white);
    QPainter g(&p);
    g.fillRect(0, 0, 20, 15, QColor(200, 20, 20));
    return p;
}

} // namespace

class TestScreenCapture : public QObject {
    Q_OBJECT
private slots:
    void markedArea_data()
    {
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("b");
        QTest::addColumn<QRect>("area");
        const QRect bounds(0, 0, 100, 80);
        QTest::newRow("down right") << QPoint(10, 10) << QPoint(30, 20) << QRect(10, 10, 20, 10);
        // The same corners in reverse order must give the same rectangle, so the drag direction
        // does not matter.
        QTest::newRow("up left") << QPoint(30, 20) << QPoint(10, 10) << QRect(10, 10, 20, 10);
        // The second corner lies outside the 100 x 80 bounds and is cut back to them: 100 - 90 and
        // 80 - 70 leave 10 x 10.
        QTest::newRow("past the edge") << QPoint(90, 70) << QPoint(150, 200) << QRect(90, 70, 10, 10);
        QTest::newRow("a click") << QPoint(5, 5) << QPoint(5, 5) << QRect();
        Q_UNUSED(bounds);
    }
    void markedArea()
    {
        QFETCH(QPoint, a);
        QFETCH(QPoint, b);
        QFETCH(QRect, area);
        const QRect r = ScreenCapture::markedArea(a, b, QRect(0, 0, 100, 80));
        // Emptiness is compared first, so a click may yield an empty rectangle at any position;
        // exact coordinates count only for a real area.
        QCOMPARE(r.isEmpty(), area.isEmpty());
        if (!area.isEmpty())
            QCOMPARE(r, area);
    }

    void saveAndPrint()
    {
        QTemporaryDir dir;
        ScreenCapture c;
        const QString bmp = dir.filePath(QStringLiteral("auszug.bmp"));
        QVERIFY(!c.saveBmp(bmp));   // no picture yet
        c.setPicture(sample());
        QVERIFY(c.saveBmp(bmp));
        QImageReader reader(bmp);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage back = reader.read();
        QCOMPARE(back.size(), QSize(40, 30));
        QCOMPARE(back.pixelColor(5, 5), QColor(200, 20, 20));
        // The folder "fehlt" is never created in the temporary directory, so the save has to
        // report failure.
        QVERIFY(!c.saveBmp(dir.filePath(QStringLiteral("fehlt/auszug.bmp"))));

        const QString pdf = dir.filePath(QStringLiteral("auszug.pdf"));
        {
            // The inner block destroys the writer before the file size is read, since the PDF is
            // completed only when the writer is finished with it.
            QPdfWriter writer(pdf);
            QVERIFY(c.printPicture(&writer));
        }
        QVERIFY(QFileInfo(pdf).size() > 0);
    }

    // From a modal window, the marking layer takes the mouse: a dragged rectangle is captured.
    void markFromAModalDialog()
    {
        QDialog d;
        d.resize(300, 200);
        auto* c = new ScreenCapture(&d);
        bool captured = false;
        // Fires once d.exec() runs its event loop. The mouse timer is queued before captureArea()
        // is called, so it can only run from events handled inside that call.
        QTimer::singleShot(0, &d, [&] {
            QTimer::singleShot(0, [] {
                QWidget* overlay = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("Bereichswahl") && w->isVisible())
                        overlay = w;
                QVERIFY(overlay);
                QWindow* window = overlay->windowHandle();
                // Events go to the window handle rather than the widget, so they take the path on
                // which a modal dialog can block input. Dragging from (10, 10) to (60, 50) gives
                // the 50 x 40 picture expected below.
                QTest::mousePress(window, Qt::LeftButton, {}, QPoint(10, 10));
                QTest::mouseMove(window, QPoint(40, 30));
                QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(60, 50));
            });
            // Should the layer take no mouse input, it is closed instead (safety net only).
            QTimer::singleShot(5000, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("Bereichswahl") && w->isVisible())
                        w->close();
            });
            captured = c->captureArea();
            d.accept();
        });
        d.exec();
        QVERIFY(captured);
        QCOMPARE(c->picture().size(), QSize(50, 40));
    }
};

QTEST_MAIN(TestScreenCapture)
#include "test_screencapture.moc"
