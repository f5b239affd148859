/*
 * Lets the user mark a part of the screen and then save or print it. showFor runs the whole
 * course: it marks the area first, then shows the window and waits in its own event loop until the
 * window is finished. ScreenCapture holds the picture that markArea, save and printPage share; the
 * last two refuse to work without one. layoutCapture fits the scrolled widget to the picture after
 * each capture.
 */
#include "forms/hilfsfenster/frmscreenshot.h"
#include "forms/basis/dialoge.h"
#include "widgets/screencapture.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace kavendro {

frmscreenshot::frmscreenshot(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("frmscreenshot"));
    setWindowTitle(QStringLiteral("Bildschirmauszug "));
    // Replaces the dialog flags altogether, so the window can be minimised and maximised like a
    // main window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    // The order matters: the connections below pick the buttons by index, 0 for marking to 3 for
    // closing.
    const struct { const char* name; const char* caption; const char* tip; } defs[] = {
        {"cmdBereich", "&Bereich wählen", "Markieren Sie ein Rechteck für den Screenshot"},
        {"cmdSpeichern", "Al&s Bild speichern", "Speichern als BMP-Datei"},
        {"cmdDrucken", "&Drucken", "Druckausgabe"},
        {"cmdAbbrechen", "&Abbrechen", "Abbrechen"},
    };
    QPushButton* b[4];
    for (int i = 0; i < 4; ++i) {
        b[i] = new QPushButton(QString::fromUtf8(defs[i].caption), this);
        b[i]->setObjectName(QString::fromLatin1(defs[i].name));
        // Keeps Enter from pressing one of these buttons.
        b[i]->setAutoDefault(false);
        setTexts(b[i], QString::fromUtf8(defs[i].tip), QString::fromUtf8(defs[i].tip));
        buttons->addWidget(b[i]);
    }
    buttons->addStretch();
    connect(b[0], &QPushButton::clicked, this, &frmscreenshot::markArea);
    connect(b[1], &QPushButton::clicked, this, &frmscreenshot::save);
    connect(b[2], &QPushButton::clicked, this, &frmscreenshot::printPage);
    connect(b[3], &QPushButton::clicked, this, &frmscreenshot::reject);
    setCancelButton(b[3]);

    scroll_ = new QScrollArea(this);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setAccessibleName(QStringLiteral("Bildschirmauszug"));   // the arrow keys scroll the picture
    capture_ = new ScreenCapture;
    capture_->setObjectName(QStringLiteral("capture"));
    // The scroll area takes ownership of the widget, which was made without a parent.
    scroll_->setWidget(capture_);
    layout->addLayout(buttons);
    layout->addWidget(scroll_, 1);
    layoutCapture();
}

void frmscreenshot::showFor(QWidget* parent)
{
    frmscreenshot w(parent);
    // The window is not visible yet, so markArea leaves it hidden and it first appears maximised,
    // with the picture in it.
    w.markArea();
    w.setWindowState(Qt::WindowMaximized);
    w.show();
    // A loop of its own instead of exec(): "Bereich wählen" hides the window, and hiding a dialog
    // ends its exec(). finished comes only when the window is really closed.
    QEventLoop loop;
    connect(&w, &QDialog::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void frmscreenshot::markArea()
{
    const bool visible = isVisible();
    hide();
    // Waiting in an event loop instead of sleeping lets the hiding take effect before the screen
    // is captured.
    QEventLoop wait;
    QTimer::singleShot(50, &wait, &QEventLoop::quit);
    wait.exec();
    // No note appears when marking fails but a picture is still there, as the window then has
    // something to show.
    if (!capture_->captureArea() && capture_->picture().isNull())
        dialoge().hinweis(this, QStringLiteral("Es wurde kein Bereich markiert."));
    if (visible)
        show();
    layoutCapture();
}

bool frmscreenshot::save()
{
    if (capture_->picture().isNull()) {
        dialoge().hinweis(this, QStringLiteral("Es ist noch kein Bereich aufgenommen."));
        return false;
    }
    QString file = dialoge().saveFile(this, QStringLiteral("Speichern als:"), QString(),
                                      QStringLiteral("BMP-Bilder (*.bmp)"));
    if (file.isEmpty())
        return false;
    // "bild" becomes "bild.bmp"; a name with any suffix, such as "bild.neu", is kept as it is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".bmp");
    if (!capture_->saveBmp(file)) {
        dialoge().hinweis(this, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(file));
        return false;
    }
    return true;
}

bool frmscreenshot::printPage()
{
    if (capture_->picture().isNull()) {
        dialoge().hinweis(this, QStringLiteral("Es ist noch kein Bereich aufgenommen."));
        return false;
    }
    // Lives for this one job; choosePrinter sets it up in place before the picture is printed.
    QPrinter printer;
    if (!dialoge().choosePrinter(this, printer))
        return false;
    if (!capture_->printPicture(&printer)) {
        dialoge().hinweis(this, QStringLiteral("Der Bildschirmauszug konnte nicht gedruckt werden."));
        return false;
    }
    return true;
}

void frmscreenshot::resizeEvent(QResizeEvent* e)
{
    zoform::resizeEvent(e);
    layoutCapture();
}

void frmscreenshot::layoutCapture()
{
    // 1500 × 1500 pixels, larger when a picture of a larger screen needs more.
    const QSize picture = capture_->picture().deviceIndependentSize().toSize();
    // Works in device-independent pixels: a picture of 3840 × 2160 at ratio 2 measures 1920 ×
    // 1080, giving a widget of 1920 × 1500.
    capture_->resize(std::max(1500, picture.width()), std::max(1500, picture.height()));
    // A new picture of the same size causes no resize, so the repaint is asked for explicitly.
    capture_->update();
}

} // namespace kavendro
