/*
 * Shows one page at a time in a QTextBrowser, read from a local file or fetched over the network,
 * with its own list of visited addresses. Navigating, going back or forward and reloading lead to
 * open, which drops a running request and passes the outcome to show or fail; these finish the
 * load with navigateComplete. The values current_ and localPage_ are set before the document is
 * filled, because link clicks and resource requests are judged by them.
 */
#include "widgets/browserview.h"
#include "domain/newspage.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPagedPaintDevice>
#include <QStringDecoder>
#include <QTextDocument>

namespace kavendro {

namespace {

bool loadable(const QUrl& url) { return newsLoadable(url); }

// Looks for the character set in the content type first, then in the page itself, and falls back
// to UTF-8. From "text/html; charset=ISO-8859-1; x=1" it takes ISO-8859-1, skipping the 8
// characters of "charset=" and cutting at the next semicolon.
QString decode(const QByteArray& data, const QString& contentType)
{
    std::optional<QStringConverter::Encoding> enc;
    const qsizetype cs = contentType.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (cs >= 0)
        enc = QStringConverter::encodingForName(contentType.mid(cs + 8).section(QLatin1Char(';'), 0, 0).trimmed().toLatin1());
    if (!enc)
        enc = QStringConverter::encodingForHtml(data);
    QStringDecoder decoder(enc.value_or(QStringConverter::Utf8));
    return decoder.decode(data);
}

} // namespace

BrowserView::BrowserView(QWidget* parent) : QTextBrowser(parent)
{
    // With both switched off, QTextBrowser opens nothing by itself; a click arrives in
    // linkClicked, and the history kept here stays complete.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &BrowserView::linkClicked);
}

void BrowserView::navigate(const QUrl& url) { open(url, true); }

void BrowserView::goBack()
{
    if (canGoBack()) {
        // pos_ moves before open, because show writes the address finally reached into history_ at
        // pos_. Passing false keeps the later entries for goForward.
        --pos_;
        open(history_.at(pos_), false);
    }
}

void BrowserView::goForward()
{
    if (canGoForward()) {
        ++pos_;
        open(history_.at(pos_), false);
    }
}

void BrowserView::reloadPage()
{
    if (!current_.isEmpty())
        open(current_, false);
}

void BrowserView::stopLoading() { abandon(); }

void BrowserView::printPage(QPagedPaintDevice* printer) { print(printer); }

void BrowserView::abandon()
{
    if (QNetworkReply* r = reply_.data()) {
        // abort emits finished at once, so the pointer is cleared and the connection cut first. A
        // load given up this way emits no navigateComplete.
        reply_.clear();
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void BrowserView::open(const QUrl& url, bool addToHistory)
{
    abandon();
    emit beforeNavigate(url);
    current_ = url;
    if (addToHistory) {
        // Drops the entries after the current one: with four entries and pos_ at 1, two are
        // removed, the new address becomes the third and pos_ is 2.
        history_.erase(history_.begin() + (pos_ + 1), history_.end());
        history_ << url;
        pos_ = int(history_.size()) - 1;
    }
    if (!loadable(url)) {
        fail(url, QStringLiteral("Es werden nur verschlüsselte Adressen (https) und Dateien angezeigt."));
        return;
    }
    if (url.isLocalFile()) {
        QFile f(url.toLocalFile());
        if (!f.open(QIODevice::ReadOnly)) {
            fail(url, QStringLiteral("Die Datei wurde nicht gefunden."));
            return;
        }
        const QString suffix = QFileInfo(f.fileName()).suffix().toLower();
        const bool html = suffix.startsWith(QLatin1String("htm"));
        show(url, f.readAll(), html ? QStringLiteral("text/html") : QStringLiteral("text/plain"));
        return;
    }
    if (!nam_) {
        ownNam_ = new QNetworkAccessManager(this);
        nam_ = ownNam_;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* r = nam_->get(request);
    reply_ = r;
    connect(r, &QNetworkReply::finished, this, [this, r] {
        if (reply_.data() != r)
            return;
        reply_.clear();
        r->deleteLater();
        // After redirects the reply holds the final address, which show keeps as the base for
        // relative links.
        const QUrl page = r->url().isValid() ? r->url() : current_;
        if (r->error() != QNetworkReply::NoError) {
            fail(current_, QStringLiteral("Die Seite konnte nicht geladen werden."));
            return;
        }
        if (!loadable(page)) {
            fail(current_, QStringLiteral("Die Seite wurde an eine unverschlüsselte Adresse umgeleitet."));
            return;
        }
        show(page, r->readAll(), r->header(QNetworkRequest::ContentTypeHeader).toString());
    });
}

void BrowserView::show(const QUrl& url, const QByteArray& data, const QString& contentType)
{
    current_ = url;
    if (pos_ >= 0)
        history_[pos_] = url;
    localPage_ = url.isLocalFile();
    document()->setBaseUrl(url);
    const QString text = decode(data, contentType);
    if (contentType.isEmpty() || contentType.contains(QLatin1String("html"), Qt::CaseInsensitive))
        setHtml(text);
    else if (contentType.startsWith(QLatin1String("text/"), Qt::CaseInsensitive))
        setPlainText(text);
    else {
        fail(url, QStringLiteral("Die Adresse liefert kein Dokument, das hier angezeigt werden kann."));
        return;
    }
    if (!url.fragment().isEmpty())
        scrollToAnchor(url.fragment());
    emit navigateComplete(url, true);
}

void BrowserView::fail(const QUrl& url, const QString& why)
{
    localPage_ = false;
    // Both texts are escaped so that their characters cannot act as markup. The two-argument arg
    // fills both places in one pass, leaving a %2 inside the address alone.
    setHtml(QStringLiteral("<h3>Die Seite kann nicht angezeigt werden</h3><p>%1</p><p>%2</p>")
                .arg(url.toDisplayString(QUrl::PreferLocalFile).toHtmlEscaped(), why.toHtmlEscaped()));
    emit navigateComplete(url, false);
}

void BrowserView::linkClicked(const QUrl& link)
{
    const QUrl target = current_.resolved(link);
    // A bare fragment scrolls within the page and adds no history entry.
    if (link.toString().startsWith(QLatin1Char('#'))) {
        scrollToAnchor(link.fragment());
        return;
    }
    // A remote page may not lead into the local files.
    if (loadable(target) && !(target.isLocalFile() && !localPage_))
        navigate(target);
    else if (target.scheme() == QLatin1String("mailto") || target.scheme() == QLatin1String("http"))
        emit linkOutside(target);
}

QVariant BrowserView::loadResource(int type, const QUrl& name)
{
    // Pictures and style sheets only for local pages and only from local files.
    if (!localPage_)
        return {};
    const QUrl target = current_.resolved(name);
    if (!target.isLocalFile())
        return {};
    QFile f(target.toLocalFile());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    // Style sheets are handed over as text, pictures as raw bytes for the document to decode.
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource)
        return QString::fromUtf8(data);
    return data;
}

} // namespace kavendro
