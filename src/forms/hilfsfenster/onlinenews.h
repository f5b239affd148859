#pragma once
// The online news: a modeless browser window of its own on the desktop that shows the maker's
// news page and falls back to the local page when that page does not arrive within ten seconds.
// A lamp beside the status line shows grey while loading, green when the page has arrived and
// red after the fallback.
#include "domain/newspage.h"
#include "forms/basis/zoform.h"

#include <QColor>
#include <QTimer>
#include <functional>

class QComboBox;
class QLabel;
class QToolBar;
class QWidget;

namespace kavendro {

class BrowserView;

class OnlineNews : public zoform {
    Q_OBJECT
public:
    explicit OnlineNews(QWidget* parent = nullptr);

    // Opens the window (or raises the one already open); it deletes itself when closed.
    static OnlineNews* showFor(QWidget* parent);

    QString cURL;
    QString cStartseite;
    QString cStartseiteLocal;
    double StartSeconds = 0;
    bool lOnline = false;

    // Loading an address: remembered in cURL, lamp grey, watch timer started, view navigates.
    void load(const QString& address);
    // One tick of the watch timer.
    void watchTick();
    void back();
    void forward();
    void stop();
    void reload();
    void goHome();
    void printPage();
    void sendMail();

    QColor lampe() const { return lamp_; }
    QString statusText() const;
    bool watching() const { return watch_.isActive(); }
    // The clock in seconds (monotonic); tests set their own.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setLampe(const QColor& c);
    void beforeNavigation();
    void afterNavigation(const QUrl& url, bool ok);
    void showAddress();
    void layoutWindow();

    NewsAdressen addresses_;
    QToolBar* toolbar_ = nullptr;
    QWidget* addressRow_ = nullptr;
    QComboBox* address_ = nullptr;
    BrowserView* view_ = nullptr;
    QWidget* statusRow_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* lampLabel_ = nullptr;
    QColor lamp_;
    QTimer watch_;
    bool ownNavigation_ = false;
    std::function<double()> clock_;
};

} // namespace kavendro
