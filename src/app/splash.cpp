/*
 * Builds a frameless start window and keeps it up for the rest of a minimum time. The clock starts
 * when construction ends; waitRest() runs a nested event loop for what remains, and the input
 * handlers end it through loop_.
 */
#include "app/splash.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace kavendro {

Splash::Splash(const QString& pictureFile)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("splash"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xFA));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    auto* name = new QLabel(QStringLiteral("Kavendro"), this);
    QFont big = name->font();
    big.setPointSize(30);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QStringLiteral("Version 2020"), this);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    layout->addWidget(version);

    const QSize frame(420, 220);
    QPixmap pic;
    // A missing or unreadable picture only leaves its label out.
    if (QFile::exists(pictureFile) && pic.load(pictureFile)) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("picture"));
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(pic.scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        layout->addWidget(picture);
    }
    // The size must be settled first, as the centring below uses rect().
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    shown_.start();
}

void Splash::waitRest(int ms)
{
    const qint64 rest = ms - shown_.elapsed();
    // An earlier key or click counts too, as skipped_ stays set. With ms 2000 and 1400 elapsed,
    // 600 remain.
    if (rest <= 0 || skipped_)
        return;
    QEventLoop loop;
    loop_ = &loop;
    // With the loop as context, a pending shot dies with it after an early quit.
    QTimer::singleShot(int(rest), &loop, &QEventLoop::quit);
    loop.exec();
    // Later input must not reach the destroyed local loop.
    loop_ = nullptr;
}

void Splash::keyPressEvent(QKeyEvent*)
{
    skipped_ = true;
    if (loop_)
        loop_->quit();
}

void Splash::mousePressEvent(QMouseEvent*)
{
    skipped_ = true;
    if (loop_)
        loop_->quit();
}

} // namespace kavendro
