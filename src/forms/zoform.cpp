/*
 * Gives dialogs a shared base: German locale, ready-made help and capture buttons, status and
 * tooltip texts, and an Escape key routed to a button the dialog names.
 */
#include "forms/zoform.h"
#include "forms/fenster.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QToolButton>

namespace kavendro {

zoform::zoform(QWidget* parent) : QDialog(parent)
{
    setLocale(QLocale(QLocale::German, QLocale::Germany));
}

QToolButton* zoform::makeHelpButton(const QString& topic)
{
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("?"));
    setTexts(b, QStringLiteral("Hilfe."), QStringLiteral("Zeigt eine Hilfe an"));
    connect(b, &QToolButton::clicked, this, [this, topic] { fenster().Help(this, topic); });
    return b;
}

QToolButton* zoform::makeCaptureButton()
{
    auto* b = new QToolButton(this);
    b->setText(QStringLiteral("Bild"));
    setTexts(b, QStringLiteral("Bildschirmfoto"), QStringLiteral("Bildschirmfoto"));
    return b;
}

void zoform::setTexts(QWidget* w, const QString& statusText, const QString& toolTip)
{
    w->setStatusTip(statusText);
    // Without a tooltip text, the widget's present tooltip stays.
    if (!toolTip.isEmpty())
        w->setToolTip(toolTip);
}

void zoform::setCancelButton(QAbstractButton* b) { cancel_ = b; }

// A design size of 800 by 600 gives a minimum of 400 by 300.
void zoform::enableResizer(const QSize& designSize)
{
    resize(designSize);
    setMinimumSize(designSize / 2);
}

void zoform::keyPressEvent(QKeyEvent* e)
{
    // Clicking runs the button's own slots, and a disabled button swallows the key; with no button
    // set, QDialog handles Escape.
    if (e->key() == Qt::Key_Escape && cancel_) {
        cancel_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kavendro
