#include "forms/basis/zoform.h"
#include "domain/startdir.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "widgets/sizer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>

namespace kavendro {

namespace {

// A picture of the runtime's button pictures, null when the file is missing.
QIcon buttonPicture(const QString& name)
{
    const QString file = shippedFile(QStringLiteral("bmps/") + name);
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

} // namespace

void showStatusText(const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w)) {
            main->statusBar()->showMessage(text);
            return;
        }
}

zoform::zoform(QWidget* parent) : QDialog(parent)
{
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QToolButton* zoform::makeHelpButton(const QString& topic)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("helpButton"));
    const QIcon icon = buttonPicture(QStringLiteral("help.svg"));
    if (icon.isNull()) {
        b->setText(QStringLiteral("?"));
    } else {
        b->setIcon(icon);
        b->setIconSize(QSize(24, 24));
    }
    b->setAutoRaise(true);
    setTexts(b, QStringLiteral("Hilfe."), QStringLiteral("Zeigt eine Hilfe an"));
    connect(b, &QToolButton::clicked, this, [this, topic] { fenster().Help(this, topic); });
    return b;
}

QHBoxLayout* zoform::makeButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addWidget(makeHelpButton());
    row->addWidget(makeCaptureButton());
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

QToolButton* zoform::makeCaptureButton()
{
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("captureButton"));
    const QIcon icon = buttonPicture(QStringLiteral("screenshot.svg"));
    if (icon.isNull()) {
        b->setText(QStringLiteral("Bild"));
    } else {
        b->setIcon(icon);
        b->setIconSize(QSize(24, 24));
    }
    b->setAutoRaise(true);
    const QString text = QStringLiteral("hiermit erzeugen Sie eine Bildschirmkopie  auf den Drucker oder in eine Datei");
    setTexts(b, text, text);
    connect(b, &QToolButton::clicked, this, [this] { captureWindow(); });
    return b;
}

bool zoform::captureWindow() { return captureWidget(this); }

bool captureWidget(QWidget* w)
{
    dialoge().message(w, QStringLiteral("Markieren Sie bitte den Bereich"), QStringLiteral("Bereich wählen"));
    fenster().frmscreenshot(w);
    return true;
}

void zoform::setTexts(QWidget* w, const QString& statusText, const QString& toolTip)
{
    w->setStatusTip(statusText);
    if (!toolTip.isEmpty())
        w->setToolTip(toolTip);
}

void zoform::setCancelButton(QAbstractButton* b) { cancel_ = b; }

void zoform::enableResizer(const QSize& designSize) { Sizer::attach(this, designSize); }

void zoform::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && cancel_) {
        cancel_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool zoform::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        showStatusText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QDialog::event(e);
}

} // namespace kavendro
