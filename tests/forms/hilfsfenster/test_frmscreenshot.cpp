// The screen capture from a window's button: the note, the capture window, marking an area,
// saving and printing.
#include "forms/hilfsfenster/frmscreenshot.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "widgets/screencapture.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::ScriptedFenster;

namespace {

// Each part of the capture is tested by itself. CaptureFenster only notes that the capture window
// was asked for, and Window is a bare form holding nothing but the button, so the button's steps
// can be checked without a real capture. The other tests create frmscreenshot directly, and
// markSoon plays the user who drags the mouse while markArea is waiting.
class CaptureFenster : public ScriptedFenster {
public:
    void frmscreenshot(QWidget*) override { opened << QStringLiteral("frmscreenshot"); }
};

class Window : public zoform {
public:
    Window() { button = makeCaptureButton(); }
    QToolButton* button;
};

// Marks the rectangle from `a` to `b` on the area chooser as soon as it shows.
void markSoon(QObject* owner, QPoint a, QPoint b)
{
    // Owned by the given object, so the timer goes away with it even if the chooser never appears.
    auto* poll = new QTimer(owner);
    poll->setInterval(10);
    // The points are copied because the function has long returned when the timer fires.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, a, b] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Bereichswahl") && w->isVisible()) {
                // Stopped before the mouse events, which may process further events and would
                // otherwise let the timer start a second drag. It is deleted later because it is
                // still running this very function.
                poll->stop();
                poll->deleteLater();
                QTest::mousePress(w, Qt::LeftButton, {}, a);
                QTest::mouseRelease(w, Qt::LeftButton, {}, b);
                // Releasing the button can close the chooser, so neither it nor the widget list is
                // used any more.
                return;
            }
    });
    poll->start();
}

// At 60 by 40 it differs from the 100 by 50 area marked in captureAgain, so an unchanged picture
// can't pass for a new one.
QPixmap sample()
{
    QPixmap p(60, 40);
    p.fill(Qt::blue);
    return p;
}

} // namespace

class TestFrmScreenshot : public QObject {
    Q_OBJECT
private slots:
    void button()
    {
        ScriptedDialoge dlg;
        CaptureFenster fen;
        Window w;
        // The two blanks after "Bildschirmkopie" belong to the expected text.
        const QString text = QStringLiteral("hiermit erzeugen Sie eine Bildschirmkopie  auf den Drucker oder in eine Datei");
        QCOMPARE(w.button->toolTip(), text);
        QCOMPARE(w.button->statusTip(), text);
        w.button->click();
        // The note comes through the scripted dialogs, so the click doesn't wait for anyone to
        // confirm it.
        QCOMPARE(dlg.messages.size(), 1);
        QCOMPARE(dlg.messages.at(0).text, QStringLiteral("Markieren Sie bitte den Bereich"));
        QCOMPARE(dlg.messages.at(0).title, QStringLiteral("Bereich wählen"));
        QCOMPARE(dlg.messages.at(0).icon, MsgIcon::Information);
        QCOMPARE(fen.opened, QStringList{QStringLiteral("frmscreenshot")});
    }

    void window()
    {
        ScriptedDialoge dlg;
        frmscreenshot w;
        // The title ends in a blank, which is part of the comparison.
        QCOMPARE(w.windowTitle(), QStringLiteral("Bildschirmauszug "));
        // The ampersand marks the shortcut letter and is returned by text(), so "Al&s" has to be
        // written with it.
        const struct { const char* name; const char* caption; const char* tip; } buttons[] = {
            {"cmdBereich", "&Bereich wählen", "Markieren Sie ein Rechteck für den Screenshot"},
            {"cmdSpeichern", "Al&s Bild speichern", "Speichern als BMP-Datei"},
            {"cmdDrucken", "&Drucken", "Druckausgabe"},
            {"cmdAbbrechen", "&Abbrechen", "Abbrechen"},
        };
        for (const auto& b : buttons) {
            auto* p = w.findChild<QPushButton*>(QString::fromLatin1(b.name));
            QVERIFY(p);
            QCOMPARE(p->text(), QString::fromUtf8(b.caption));
            QCOMPARE(p->toolTip(), QString::fromUtf8(b.tip));
        }
        QCOMPARE(child<ScreenCapture>(w, "capture")->size(), QSize(1500, 1500));
    }

    // "Bereich wählen" replaces the picture with the newly marked area.
    void captureAgain()
    {
        ScriptedDialoge dlg;
        frmscreenshot w;
        child<ScreenCapture>(w, "capture")->setPicture(sample());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Must come before markArea, which doesn't return until an area is marked; the timer fires
        // while it waits. The corners give 110 - 10 = 100 wide and 70 - 20 = 50 high.
        markSoon(&w, QPoint(10, 20), QPoint(110, 70));
        w.markArea();
        // Compared in logical units: on a screen with a scale of 2 the same picture has 200 by 100
        // pixels.
        QCOMPARE(child<ScreenCapture>(w, "capture")->picture().deviceIndependentSize().toSize(), QSize(100, 50));
        // Whatever happens to the window during the capture, it has to be on screen again
        // afterwards.
        QVERIFY(w.isVisible());
        QVERIFY(dlg.messages.isEmpty());
    }

    // Saving: a cancelled dialog saves nothing and keeps the window; a name without extension
    // gets ".bmp"; printing only on a chosen printer.
    void saveAndPrint()
    {
        QTemporaryDir dir;
        ScriptedDialoge dlg;
        frmscreenshot w;
        w.show();
        child<ScreenCapture>(w, "capture")->setPicture(sample());

        // An empty file name stands for a cancelled dialog.
        dlg.saveFiles << QString();
        QVERIFY(!w.save());
        QVERIFY(w.isVisible());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(dlg.prompts.value(0), QStringLiteral("Speichern als:"));

        dlg.saveFiles << dir.filePath(QStringLiteral("auszug"));
        QVERIFY(w.save());
        // Reading the format back proves both the added extension and that the content is a
        // readable BMP.
        QCOMPARE(QImageReader(dir.filePath(QStringLiteral("auszug.bmp"))).format(), QByteArray("bmp"));

        dlg.printFile = dir.filePath(QStringLiteral("druck.pdf"));
        // The refused printer comes first, because a successful print leaves the file behind and
        // the check for its absence would then mean nothing.
        dlg.printerAccepted = false;
        QVERIFY(!w.printPage());
        QVERIFY(!QFile::exists(dlg.printFile));
        dlg.printerAccepted = true;
        QVERIFY(w.printPage());
        QVERIFY(QFileInfo(dlg.printFile).size() > 0);
        // Cancelling, saving and printing have all passed without a message.
        QVERIFY(dlg.messages.isEmpty());
    }
};

QTEST_MAIN(TestFrmScreenshot)
#include "test_frmscreenshot.moc"
