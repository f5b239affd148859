#pragma once
// The browser view of the online news: shows an HTML page from a local file or an https address
// with the rich-text engine (no scripts, no plug-ins, nothing fetched besides the page itself;
// pictures only for local pages), with its own history. Links to pages it can show navigate in
// the view; other links (mail, unencrypted web) are handed on through linkOutside.
#include <QList>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QPagedPaintDevice;

namespace kavendro {

class BrowserView : public QTextBrowser {
    Q_OBJECT
public:
    explicit BrowserView(QWidget* parent = nullptr);

    // Starts a navigation: beforeNavigate, then the page is read (local files at once) and
    // navigateComplete follows. Addresses the view cannot load complete with ok = false.
    void navigate(const QUrl& url);
    void goBack();
    void goForward();
    void stopLoading();
    void reloadPage();
    void printPage(QPagedPaintDevice* printer);
    QUrl currentAddress() const { return current_; }
    bool canGoBack() const { return pos_ > 0; }
    bool canGoForward() const { return pos_ + 1 < history_.size(); }

    // The network access used for web pages (tests hand in their own); not owned.
    void setNetworkAccessManager(QNetworkAccessManager* nam) { nam_ = nam; }

signals:
    void beforeNavigate(const QUrl& url);
    void navigateComplete(const QUrl& url, bool ok);
    void linkOutside(const QUrl& url);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void open(const QUrl& url, bool addToHistory);
    void show(const QUrl& url, const QByteArray& data, const QString& contentType);
    void fail(const QUrl& url, const QString& why);
    void abandon();
    void linkClicked(const QUrl& link);

    QNetworkAccessManager* nam_ = nullptr;
    QNetworkAccessManager* ownNam_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QUrl current_;
    bool localPage_ = false;
    QList<QUrl> history_;
    int pos_ = -1;
};

} // namespace kavendro
