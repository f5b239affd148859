/*
 * Shows a web page in a window with its own toolbar, address row and status row, and watches how
 * long the page takes to arrive. load() notes the clock, starts the watch timer and sends the view
 * to the address; afterNavigation() stops the timer when the page has come, while watchTick()
 * either shows the progress or switches to the local page. StartSeconds, lOnline, the lamp and the
 * timer are shared by these steps, so the order in which they are set matters. The child widgets
 * are placed by hand in layoutWindow().
 */
#include "forms/hilfsfenster/onlinenews.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/keyboard.h"
#include "widgets/browserview.h"
#include "widgets/pictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QResizeEvent>
#include <QToolBar>

namespace kavendro {

namespace {

const QColor Grau(128, 128, 128), Gruen(0, 255, 0), Rot(255, 0, 0);
const int StatusHoehe = 22;

// The timer starts on the first call, so the value counts from there and not from any calendar
// time; only the difference of two readings means anything. 2500000000 ns, for example, give 2.5.
double monotonicSeconds()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return double(clock.nsecsElapsed()) / 1e9;
}

// PreferLocalFile turns a file URL into a plain path, so the local page appears in the address and
// status rows as a file name.
QString shown(const QUrl& url) { return url.toDisplayString(QUrl::PreferLocalFile); }

} // namespace

OnlineNews::OnlineNews(QWidget* parent) : zoform(parent), clock_(monotonicSeconds)
{
    setObjectName(QStringLiteral("OnlineNews"));
    setWindowTitle(QStringLiteral("Online-News"));
    setWindowIcon(picture(QStringLiteral("kov")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setModal(false);
    // The window is not shown yet, so the resize event is held back until it is. resizeEvent()
    // calls layoutWindow(), which needs the child widgets created below.
    resize(800, 600);

    addresses_ = readNewsAdressen(state().inidatei_app);
    cStartseiteLocal = localNewsPage(state().startDir);
    cStartseite = addresses_.homePage;

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    // The pictures come with the program (bmps/), so the bar looks the same on every desktop.
    // Tab reaches every button; back, forward and reload also have the browsers' keys.
    const struct { const char* text; const char* bild; void (OnlineNews::*fkt)(); QKeySequence key; } tools[] = {
        {"Zurück", "zurueck", &OnlineNews::back, QKeySequence::Back},
        {"Vorwärts", "vorwaerts", &OnlineNews::forward, QKeySequence::Forward},
        {"Anhalten", "anhalten", &OnlineNews::stop, {}},
        {"Aktualisieren", "aktualisieren", &OnlineNews::reload, QKeySequence::Refresh},
        {"Startseite", "startseite", &OnlineNews::goHome, {}},
        {"Drucken", "print", &OnlineNews::printPage, {}},
        {"E-Mail", "email", &OnlineNews::sendMail, {}},
    };
    for (const auto& t : tools) {
        QAction* a = toolbar_->addAction(picture(QString::fromLatin1(t.bild)), QString::fromUtf8(t.text));
        a->setStatusTip(QString::fromUtf8(t.text));
        // An empty key sequence leaves the action without a shortcut.
        a->setShortcut(t.key);
        connect(a, &QAction::triggered, this, t.fkt);
    }
    tabToToolButtons(toolbar_);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    addressRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(addressRow_);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(QStringLiteral("Adresse:"), addressRow_);
    address_ = new QComboBox(addressRow_);
    address_->setObjectName(QStringLiteral("adresse"));
    address_->setEditable(true);
    // An address typed and confirmed with Enter joins the end of the list for as long as this
    // window lives.
    address_->setInsertPolicy(QComboBox::InsertAtBottom);
    address_->addItems(addresses_.list());
    address_->setEditText(cStartseite);
    label->setBuddy(address_);
    row->addWidget(label);
    row->addWidget(address_, 1);
    // textActivated comes only from the user's choice or Enter. setEditText() does not raise it,
    // so the code can write the address field without starting another load.
    connect(address_, &QComboBox::textActivated, this, [this](const QString& text) { load(text); });

    view_ = new BrowserView(this);
    view_->setObjectName(QStringLiteral("browser"));
    view_->setAccessibleName(QStringLiteral("Seite"));
    // The view stays hidden until the window is first activated; event() then shows it.
    view_->setVisible(false);
    connect(view_, &BrowserView::beforeNavigate, this, [this] { beforeNavigation(); });
    connect(view_, &BrowserView::navigateComplete, this, &OnlineNews::afterNavigation);
    connect(view_, &BrowserView::linkOutside, this, [this](const QUrl& url) { dialoge().openLink(this, url); });

    statusRow_ = new QWidget(this);
    statusRow_->setObjectName(QStringLiteral("statuszeile"));
    lampLabel_ = new QLabel(statusRow_);
    lampLabel_->setObjectName(QStringLiteral("lampe"));
    lampLabel_->setFixedSize(12, 12);
    status_ = new QLabel(QStringLiteral("..."), statusRow_);
    status_->setObjectName(QStringLiteral("status"));
    setLampe(Grau);

    watch_.setInterval(100);
    connect(&watch_, &QTimer::timeout, this, &OnlineNews::watchTick);
    // The first load waits for the event loop, so the constructor has finished and the caller can
    // still set up the window or replace the clock. The address is read when the timer fires, and
    // a window destroyed earlier cancels the call.
    QTimer::singleShot(1, this, [this] { load(cStartseite); });
    layoutWindow();
}

// The search goes over the application's top-level widgets, so no pointer to the open window has
// to be kept. When one is found, `parent` is not used. A new window deletes itself on closing, so
// a caller must not hold on to the returned pointer beyond that.
OnlineNews* OnlineNews::showFor(QWidget* parent)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<OnlineNews*>(w)) {
            open->showNormal();
            open->raise();
            open->activateWindow();
            return open;
        }
    auto* w = new OnlineNews(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

QString OnlineNews::statusText() const { return status_->text(); }

void OnlineNews::setLampe(const QColor& c)
{
    lamp_ = c;
    // The pixmap is sized in device pixels: at a ratio of 2 the 12 x 12 label gets 24 x 24 pixels,
    // while the drawing below still counts in label units.
    QPixmap pm(lampLabel_->size() * lampLabel_->devicePixelRatioF());
    pm.setDevicePixelRatio(lampLabel_->devicePixelRatioF());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(c.darker(150));
    p.setBrush(c);
    // The half-unit inset leaves room for the outline: a pen one unit wide around 0.5 to 11.5
    // covers 0 to 12, exactly the label.
    p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    p.end();
    lampLabel_->setPixmap(pm);
}

// The time and lOnline are set before navigate(), because the view may signal while that call is
// still running. ownNavigation_ tells beforeNavigation() that such a signal belongs to this load;
// it is cleared afterwards in case no signal came, or the next followed link would be taken for a
// load of our own.
void OnlineNews::load(const QString& address)
{
    cURL = address;
    StartSeconds = clock_();
    lOnline = true;
    setLampe(Grau);
    watch_.start();
    ownNavigation_ = true;
    view_->navigate(newsUrl(address));
    ownNavigation_ = false;
}

// For a navigation that load() did not start, such as a followed link, the ten seconds begin anew.
// lOnline goes false, so afterNavigation() leaves the lamp grey for these pages. The flag is used
// up by the first signal.
void OnlineNews::beforeNavigation()
{
    if (ownNavigation_) {
        ownNavigation_ = false;
        return;
    }
    watch_.start();
    StartSeconds = clock_();
    lOnline = false;
    setLampe(Grau);
}

void OnlineNews::afterNavigation(const QUrl& url, bool ok)
{
    // A page that could not be loaded leaves the watch running: it falls back after ten seconds.
    if (!ok)
        return;
    status_->setText(shown(url));
    // The label is in no layout, so it must be fitted to each new text; otherwise a longer one
    // would be cut off at the old width.
    status_->adjustSize();
    watch_.stop();
    if (lOnline)
        setLampe(Gruen);
}

// newsWatch() gets the seconds since the load began: started at 5.0 and ticking at 7.5, it is
// asked about 2.5. It answers with a status text or with the order to fall back.
void OnlineNews::watchTick()
{
    const NewsWatchStep step = newsWatch(clock_() - StartSeconds);
    if (!step.fallback) {
        status_->setText(step.text);
        status_->adjustSize();
        return;
    }
    view_->stopLoading();
    // From here on the "Startseite" button also leads to the local page, for the rest of this
    // window's life.
    cStartseite = cStartseiteLocal;
    if (QFile::exists(cStartseiteLocal)) {
        load(cStartseiteLocal);
        address_->setEditText(cStartseiteLocal);
    } else {
        status_->setText(cStartseiteLocal + QStringLiteral(" ->nicht gefunden"));
        status_->adjustSize();
    }
    // These three lines must follow load(), which sets the lamp grey, lOnline true and the timer
    // running. With lOnline false the arriving local page cannot turn the lamp green, and with the
    // timer stopped the fallback is not repeated, even when the local file is missing.
    setLampe(Rot);
    lOnline = false;
    watch_.stop();
}

void OnlineNews::showAddress() { address_->setEditText(shown(view_->currentAddress())); }

void OnlineNews::back()
{
    view_->goBack();
    showAddress();
}

void OnlineNews::forward()
{
    view_->goForward();
    showAddress();
}

void OnlineNews::stop() { view_->stopLoading(); }

void OnlineNews::reload() { view_->reloadPage(); }

void OnlineNews::goHome()
{
    load(cStartseite);
    showAddress();
}

void OnlineNews::printPage()
{
    QPrinter printer;
    if (dialoge().choosePrinter(this, printer))
        view_->printPage(&printer);
}

void OnlineNews::sendMail() { dialoge().openLink(this, newsMailUrl(addresses_.contact, state().m_firma)); }

bool OnlineNews::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        view_->setVisible(true);
        // Only the maximised bit is added, so the other window states are kept.
        if (!(windowState() & Qt::WindowMaximized))
            setWindowState(windowState() | Qt::WindowMaximized);
        layoutWindow();
    }
    return zoform::event(e);
}

void OnlineNews::resizeEvent(QResizeEvent* e)
{
    zoform::resizeEvent(e);
    layoutWindow();
}

// No layout manager is at work here, so this must run after every change of size. With a toolbar
// 50 high and an address row 30 high, a window of 800 x 600 puts the view at y = 80 with a height
// of 600 - 22 - 80 = 498, and the status row at y = 578.
void OnlineNews::layoutWindow()
{
    const int w = width(), h = height();
    const int tb = toolbar_->sizeHint().height();
    const int ar = addressRow_->sizeHint().height();
    toolbar_->setGeometry(0, 0, w, tb);
    addressRow_->setGeometry(0, tb, w, ar);
    statusRow_->setGeometry(0, h - StatusHoehe, w, StatusHoehe);
    // In a very low window the rows need more than there is; the height then stops at 0 instead of
    // going negative.
    view_->setGeometry(0, tb + ar, w, std::max(0, h - StatusHoehe - tb - ar));
    // The text begins right of the lamp: 4 + 12 + 6 = 22.
    status_->move(4 + lampLabel_->width() + 6, 3);
    lampLabel_->move(4, 3 + 2);
}

} // namespace kavendro
