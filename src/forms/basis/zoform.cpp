/*
 * Gives the windows derived from it their shared buttons, keyboard handling and status texts. A
 * derived constructor builds its controls with the make functions and names its Esc button through
 * setCancelButton; keyPressEvent later clicks that button, so Esc runs the same code as the mouse.
 * Showing the window names the controls and sets the Tab order, which is why both see the finished
 * layout. Help and capture clicks leave through fenster() and dialoge().
 */
#include "forms/basis/zoform.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/basis/fensterteile.h"
#include "forms/basis/keyboard.h"
#include "widgets/pictures.h"
#include "widgets/screenreader.h"
#include "widgets/sizer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>

namespace kavendro {

// Takes the first QMainWindow among the top-level widgets; without one the text is dropped. An
// empty text clears the message, which is how a tip disappears when the pointer leaves its widget.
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
    // Number entry in derived windows depends on this locale: AllgSuch writes and reads 2.5 as
    // "2,5" through it.
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QString zoform::helpTopic() const
{
    // Keyed by class name, so renaming a window class without changing its entry here sends its
    // help to "Autor". The table is built once, at the first call.
    static const QHash<QString, QString> topics = {
        {QStringLiteral("AtBea"), QStringLiteral("Abwesenheit")},
        {QStringLiteral("AtDelZR"), QStringLiteral("Abwesenheit")},
        {QStringLiteral("wDatum"), QStringLiteral("Abwesenheit")},
        {QStringLiteral("KalMonat"), QStringLiteral("Kalender")},
        {QStringLiteral("KalJahr"), QStringLiteral("Kalender")},
        {QStringLiteral("KalSum"), QStringLiteral("Kalender")},
        {QStringLiteral("Druck"), QStringLiteral("Ausgabe")},
        {QStringLiteral("ExcelKalender"), QStringLiteral("Ausgabe")},
        {QStringLiteral("frmscreenshot"), QStringLiteral("Ausgabe")},
        {QStringLiteral("Vorschau"), QStringLiteral("Planer")},
        {QStringLiteral("MitFilt"), QStringLiteral("Planer")},
        {QStringLiteral("MitSuch"), QStringLiteral("Planer")},
        {QStringLiteral("MitBea"), QStringLiteral("Stammdaten")},
        {QStringLiteral("AbtBea"), QStringLiteral("Stammdaten")},
        {QStringLiteral("GrundBea"), QStringLiteral("Stammdaten")},
        {QStringLiteral("GrpBea"), QStringLiteral("Stammdaten")},
        {QStringLiteral("FeierBea"), QStringLiteral("Stammdaten")},
        {QStringLiteral("AnsprBea"), QStringLiteral("Stammdaten")},
        {QStringLiteral("Mit2Grp"), QStringLiteral("Stammdaten")},
        {QStringLiteral("Grp2Mit"), QStringLiteral("Stammdaten")},
        {QStringLiteral("AllgSuch"), QStringLiteral("Stammdaten")},
        {QStringLiteral("DelData"), QStringLiteral("Wartung")},
        {QStringLiteral("Reorgan"), QStringLiteral("Wartung")},
        {QStringLiteral("UserBea"), QStringLiteral("Benutzer")},
    };
    // "kavendro::AtBea" has its last colon at 9, so the name starts at 10: "AtBea". Without a
    // colon lastIndexOf gives -1 and the whole name stays. A derived class needs Q_OBJECT, or the
    // name of its base class arrives here.
    QString name = QString::fromLatin1(metaObject()->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    return topics.value(name, QStringLiteral("Autor"));
}

QToolButton* zoform::makeHelpButton(const QString& topic)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("helpButton"));
    b->setIcon(picture(QStringLiteral("help")));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    setTexts(b, QStringLiteral("Hilfe."), QStringLiteral("Zeigt eine Hilfe an"));
    // helpTopic() is asked at the click, not here: while a base constructor runs, metaObject()
    // does not yet know the derived class.
    connect(b, &QToolButton::clicked, this, [this, topic] { fenster().Help(this, topic.isEmpty() ? helpTopic() : topic); });
    return b;
}

QHBoxLayout* zoform::makeButtonRow(std::initializer_list<QWidget*> buttons)
{
    // The row has no parent yet; the caller must add it to a layout of the window, which then owns
    // it.
    auto* row = new QHBoxLayout;
    row->addWidget(makeHelpButton());
    row->addWidget(makeCaptureButton());
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

QPushButton* zoform::makeCloseButton()
{
    QPushButton* b = makeCancelButton(this);
    b->setObjectName(QStringLiteral("BtnOK"));
    setCancelButton(b);
    connect(b, &QPushButton::clicked, this, &QDialog::reject);
    return b;
}

QToolButton* zoform::makeCaptureButton()
{
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("captureButton"));
    b->setIcon(picture(QStringLiteral("screenshot")));
    b->setIconSize(QSize(24, 24));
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
    // An empty status text clears the old one, while an empty tool tip leaves the present one in
    // place.
    w->setStatusTip(statusText);
    if (!toolTip.isEmpty())
        w->setToolTip(toolTip);
}

void zoform::setCancelButton(QAbstractButton* b) { cancel_ = b; }

void zoform::enableResizer(const QSize& designSize) { Sizer::attach(this, designSize); }

void zoform::keyPressEvent(QKeyEvent* e)
{
    // Only Esc without modifiers counts. A disabled cancel button ignores click(), and Esc then
    // does nothing, as the event goes no further. Without a cancel button QDialog handles Esc
    // itself and rejects.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && cancel_) {
        cancel_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void zoform::showEvent(QShowEvent* e)
{
    // Runs at each showing, so also when frmscreenshot comes back after marking an area.
    nameControls(this);
    applyKeyboardOrder(this);
    QDialog::showEvent(e);
}

bool zoform::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        showStatusText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    const bool done = QDialog::event(e);
    if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Resize)
        keepRoomForWrappedTexts();
    return done;
}

// The minimum height only grows: if the layout needs 300 at width 400, the minimum rises from 250
// to 300 and stays there when 260 would do at width 600. Raising it can resize the window and lead
// back here, but the width is unchanged, so the second pass finds nothing to raise.
void zoform::keepRoomForWrappedTexts()
{
    const QLayout* l = layout();
    if (!l || !l->hasHeightForWidth())
        return;
    // The cap respects a window of limited height: with a maximum of 280 a need of 300 becomes
    // 280.
    const int need = std::min(std::max(l->totalMinimumSize().height(), l->totalMinimumHeightForWidth(width())),
                              maximumHeight());
    if (need > minimumHeight())
        setMinimumHeight(need);
}

} // namespace kavendro
