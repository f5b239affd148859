// The online-news window on a network of its own (nothing leaves the test): the count while
// waiting, the fallback to the local page, a page that arrives, a link followed, the mail link.
#include "domain/programstate.h"
#include "forms/hilfsfenster/onlinenews.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "widgets/browserview.h"

#include <QComboBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;

namespace {

// A reply that the test finishes when it wants.
class HeldReply : public QNetworkReply {
public:
    // The base class fills in nothing by itself, so request, address and operation are set here
    // for whoever reads the reply. It has to be open for reading, or read() would fail; unbuffered
    // keeps the count of unread bytes in data_ and pos_.
    HeldReply(const QNetworkRequest& request, QObject* parent) : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // Body, header and status are in place before any signal goes out, because a receiver may read
    // them directly in its slot. For the same reason the reply is marked as finished before
    // finished() is sent.
    void arrive(const QByteArray& body)
    {
        data_ = body;
        setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html; charset=utf-8"));
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        setFinished(true);
        emit readyRead();
        emit finished();
    }
    // Error first, then the finished mark, then both signals, so a slot on either one sees the
    // final state.
    void fail()
    {
        setError(QNetworkReply::HostNotFoundError, QStringLiteral("no network"));
        setFinished(true);
        emit errorOccurred(QNetworkReply::HostNotFoundError);
        emit finished();
    }
    void abort() override
    {
        // A reply that has already arrived or failed must not send finished() a second time.
        if (isFinished())
            return;
        // This error code lets the receiver tell a load it gave up from one that failed.
        setError(QNetworkReply::OperationCanceledError, QStringLiteral("aborted"));
        setFinished(true);
        emit finished();
    }
    bool isSequential() const override { return true; }
    // Nothing before arrive(); afterwards the unread rest, so a body of 30 bytes with 10 read
    // gives 20. The base class adds what it has buffered itself.
    qint64 bytesAvailable() const override { return data_.size() - pos_ + QIODevice::bytesAvailable(); }

protected:
    // Hands out at most what is left and moves the position on. A body of 10 bytes read in steps
    // of 8 gives 8, then 2, then 0.
    qint64 readData(char* out, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, data_.size() - pos_);
        memcpy(out, data_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }

private:
    QByteArray data_;
    qint64 pos_ = 0;
};

// Takes the place of the real network: a request opens no connection and waits until the test
// answers it through the list of replies.
class HeldNetwork : public QNetworkAccessManager {
public:
    // The receiver may delete a reply once it is done with it; the guarded pointer then turns null
    // instead of dangling.
    QList<QPointer<HeldReply>> replies;
    // Kept apart from the replies, so the number and order of requests can still be checked after
    // a reply is gone.
    QList<QUrl> asked;

protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        // The manager owns the reply, so one the test never answers is freed with it.
        auto* r = new HeldReply(request, this);
        replies << r;
        asked << request.url();
        return r;
    }
};

// Holds everything a window under test leans on. The window keeps a pointer to net and its clock
// refers to this object, so the fixture is created before the window and has to outlive it.
struct Fixture {
    QTemporaryDir dir;
    ScriptedDialoge dlg;
    HeldNetwork net;
    // The window's clock in seconds, moved by hand. Ten seconds of waiting are thus tested in no
    // time and with exact values.
    double now = 100.0;

    explicit Fixture(bool localPage = true)
    {
        state().startDir = dir.path();
        state().inidatei_app = dir.filePath(QStringLiteral("KOV.ini"));
        // Made in both cases, so with localPage false the folder exists and only the page is
        // absent.
        QDir(dir.path()).mkpath(QStringLiteral("html"));
        if (localPage) {
            QFile f(localNewsPage(dir.path()));
            f.open(QIODevice::WriteOnly);
            f.write("<html><body><h1>Lokale Neuigkeiten</h1></body></html>");
        }
    }
    // A window whose first load has been asked of the network.
    std::unique_ptr<OnlineNews> open()
    {
        // The network is exchanged before show(); the first load would otherwise go out through
        // the window's own one.
        auto w = std::make_unique<OnlineNews>();
        child<BrowserView>(*w, "browser")->setNetworkAccessManager(&net);
        w->setClock([this] { return now; });
        w->show();
        // Without a request in time the result is null, which is why each caller checks the window
        // before using it.
        if (!QTest::qWaitFor([this] { return !net.replies.isEmpty(); }))
            return {};
        return w;
    }
};

const QColor Grau(128, 128, 128), Gruen(0, 255, 0), Rot(255, 0, 0);

} // namespace

class TestOnlineNews : public QObject {
    Q_OBJECT
private slots:
    void opening()
    {
        Fixture f;
        auto w = f.open();
        QVERIFY(w);
        // State while the first page is still on its way: no count yet, lamp grey, and lOnline
        // already true although nothing has arrived.
        QCOMPARE(w->windowTitle(), QStringLiteral("Online-News"));
        QCOMPARE(w->statusText(), QStringLiteral("..."));
        QCOMPARE(w->cStartseiteLocal, localNewsPage(f.dir.path()));
        QCOMPARE(f.net.asked.value(0).toString(), QStringLiteral("https://www.kavendro.example/OnlineNews/OnlineNews.htm"));
        QCOMPARE(child<QComboBox>(*w, "adresse")->count(), 5);
        QCOMPARE(child<QComboBox>(*w, "adresse")->currentText(), w->cStartseite);
        QVERIFY(w->lOnline);
        QCOMPARE(w->lampe(), Grau);
        // The view shows once the window has been activated.
        QTRY_VERIFY(child<BrowserView>(*w, "browser")->isVisible());
        // This window is never shown. isHidden() asks for the view's own flag, because a child of
        // an unshown window is invisible in any case.
        OnlineNews hidden;
        child<BrowserView>(hidden, "browser")->setNetworkAccessManager(&f.net);
        QVERIFY(child<BrowserView>(hidden, "browser")->isHidden());
    }

    // Without a network the count goes up to ten seconds, then the local page is shown (or
    // reported missing) and the lamp turns red; the start page is the local page from then on.
    void offline_data()
    {
        QTest::addColumn<bool>("localPage");
        QTest::newRow("local page") << true;
        QTest::newRow("local page missing") << false;
    }
    void offline()
    {
        QFETCH(bool, localPage);
        Fixture f(localPage);
        auto w = f.open();
        QVERIFY(w);
        // The failure alone doesn't end the watch; the count goes on to its limit.
        f.net.replies.at(0)->fail();
        QVERIFY(w->watching());
        for (int s = 1; s <= 10; ++s) {
            // The clock stands at 100.8 in the first round and the status reads 1; in the tenth it
            // stands at 109.8 and reads 10. So 0.8 seconds already count as one.
            f.now = 100.0 + s - 0.2;
            w->watchTick();
            QCOMPARE(w->statusText(), QStringLiteral("%1/10 Sekunden").arg(s));
        }
        // 10.3 seconds are past the limit, and this tick brings the fallback.
        f.now = 110.3;
        w->watchTick();
        QCOMPARE(w->lampe(), Rot);
        QVERIFY(!w->lOnline);
        QVERIFY(!w->watching());
        QCOMPARE(w->cStartseite, w->cStartseiteLocal);
        if (localPage) {
            QCOMPARE(w->statusText(), w->cStartseiteLocal);
            QCOMPARE(child<QComboBox>(*w, "adresse")->currentText(), w->cStartseiteLocal);
            QVERIFY(child<BrowserView>(*w, "browser")->toPlainText().contains(QStringLiteral("Lokale Neuigkeiten")));
        } else {
            QCOMPARE(w->statusText(), w->cStartseiteLocal + QStringLiteral(" ->nicht gefunden"));
        }
        // The start-page button now leads to the local page, without the network.
        w->goHome();
        // Still the one request from the opening, so the local page was read without the network.
        QCOMPARE(f.net.asked.size(), 1);
        QCOMPARE(w->cURL, w->cStartseiteLocal);
    }

    // A page that arrives after four seconds stops the count and turns the lamp green; a link
    // followed from it leaves the lamp grey when its page has arrived.
    void arrives()
    {
        Fixture f;
        auto w = f.open();
        QVERIFY(w);
        f.now = 104.0;
        w->watchTick();
        QCOMPARE(w->statusText(), QStringLiteral("4/10 Sekunden"));
        // One link of each kind used below: a relative one, a mail address and a local file. None
        // is followed until the test sends the view's signal.
        f.net.replies.at(0)->arrive("<html><body><p>Neu: <a href=\"mehr.htm\">mehr</a>"
                                    " <a href=\"mailto:info@kavendro.example\">Post</a>"
                                    " <a href=\"file:///etc/passwd\">lokal</a></p></body></html>");
        // Tried repeatedly, since the page may be taken over only after further events.
        QTRY_VERIFY(!w->watching());
        QCOMPARE(w->statusText(), QStringLiteral("https://www.kavendro.example/OnlineNews/OnlineNews.htm"));
        QCOMPARE(w->lampe(), Gruen);

        emit child<BrowserView>(*w, "browser")->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));   // never from a web page
        // The local file has led to no request.
        QCOMPARE(f.net.asked.size(), 1);
        emit child<BrowserView>(*w, "browser")->anchorClicked(QUrl(QStringLiteral("mailto:info@kavendro.example")));
        // Mail addresses go to the desktop and not to the network.
        QCOMPARE(f.dlg.openedUrls.value(0), QUrl(QStringLiteral("mailto:info@kavendro.example")));

        emit child<BrowserView>(*w, "browser")->anchorClicked(QUrl(QStringLiteral("mehr.htm")));
        // The relative link is resolved against the page shown: "mehr.htm" replaces
        // "OnlineNews.htm" in the same folder.
        QCOMPARE(f.net.asked.value(1), QUrl(QStringLiteral("https://www.kavendro.example/OnlineNews/mehr.htm")));
        // Following a link ends the start-page state, so the lamp goes back from green to grey and
        // the arrival below doesn't change it.
        QVERIFY(!w->lOnline);
        QCOMPARE(w->lampe(), Grau);
        f.net.replies.at(1)->arrive("<html><body>Mehr</body></html>");
        QTRY_VERIFY(!w->watching());
        QCOMPARE(w->lampe(), Grau);
        QCOMPARE(w->statusText(), QStringLiteral("https://www.kavendro.example/OnlineNews/mehr.htm"));

        w->back();
        QCOMPARE(child<QComboBox>(*w, "adresse")->currentText(), QStringLiteral("https://www.kavendro.example/OnlineNews/OnlineNews.htm"));
        // Going back asks the network again: start page, link and start page make three requests.
        QCOMPARE(f.net.asked.size(), 3);
    }

    // Unencrypted addresses are not fetched; the watch falls back as without a network.
    void unencrypted()
    {
        Fixture f;
        auto w = f.open();
        QVERIFY(w);
        // The first load is still unanswered here. The count of one shows that this address never
        // became a request.
        w->load(QStringLiteral("http://www.kavendro.example/"));
        QCOMPARE(f.net.asked.size(), 1);
        QVERIFY(w->watching());
        // The view explains the refusal by naming https.
        QVERIFY(child<BrowserView>(*w, "browser")->toPlainText().contains(QStringLiteral("https")));
    }

    // Blanks around the company name are removed; with no name the brackets stay in the subject,
    // but empty.
    void mail_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("subject");
        QTest::newRow("no name") << "" << "EMail von Online-News ()";
        QTest::newRow("name") << " Stadtwerke Musterstadt " << "EMail von Online-News (Stadtwerke Musterstadt)";
    }
    void mail()
    {
        QFETCH(QString, firma);
        QFETCH(QString, subject);
        Fixture f;
        // Set before the window exists. The name belongs to the shared program state and is
        // emptied at the end for the tests that follow.
        state().m_firma = firma;
        auto w = f.open();
        QVERIFY(w);
        w->sendMail();
        QCOMPARE(f.dlg.openedUrls.size(), 1);
        const QUrl u = f.dlg.openedUrls.at(0);
        QCOMPARE(u.scheme(), QStringLiteral("mailto"));
        QCOMPARE(u.path(), QStringLiteral("news@kavendro.example"));
        // Blanks and special characters may be encoded in the address, so the subject is fully
        // decoded before the comparison.
        QCOMPARE(QUrlQuery(u).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
        state().m_firma.clear();
    }
};

QTEST_MAIN(TestOnlineNews)
#include "test_onlinenews.moc"
