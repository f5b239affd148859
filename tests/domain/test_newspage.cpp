// The online news' addresses, mail link and load watch.
#include "domain/newspage.h"

#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using namespace kavendro;

class TestNewsPage : public QObject {
    Q_OBJECT
private slots:
    void url_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loadable");
        QTest::newRow("https") << "https://www.kavendro.example/a.htm" << "https://www.kavendro.example/a.htm" << true;
        // Blanks around the address are cut off, and an address without a scheme gets https.
        QTest::newRow("no scheme") << " www.kavendro.example " << "https://www.kavendro.example" << true;
        // A refused address still comes back from newsUrl() unchanged; only newsLoadable() says
        // no.
        QTest::newRow("http refused") << "http://www.kavendro.example/" << "http://www.kavendro.example/" << false;
        // An absolute path turns into a file address, which may be loaded just like https.
        QTest::newRow("local path") << "/opt/kov/html/OnlineNews.htm" << "file:///opt/kov/html/OnlineNews.htm" << true;
        QTest::newRow("file url") << "file:///opt/kov/x.htm" << "file:///opt/kov/x.htm" << true;
        QTest::newRow("ftp refused") << "ftp://host/x" << "ftp://host/x" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    void url()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(bool, loadable);
        const QUrl u = newsUrl(text);
        QCOMPARE(u.toString(), url);
        QCOMPARE(newsLoadable(u), loadable);
    }

    // Seconds since loading began, with the text to show and whether to give up and turn to the
    // fallback page.
    void watch_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0.0 << false << "0/10 Sekunden";
        // Rounded to the nearest whole second: 0.6 shows 1, 3.4 shows 3.
        QTest::newRow("rounded up") << 0.6 << false << "1/10 Sekunden";
        QTest::newRow("rounded down") << 3.4 << false << "3/10 Sekunden";
        QTest::newRow("ten") << 10.0 << false << "10/10 Sekunden";
        // The limit itself still counts as waiting: 10.0 shows 10/10, and only a value above it
        // switches to the fallback, with no text.
        QTest::newRow("past ten") << 10.05 << true << "";
    }
    void watch()
    {
        QFETCH(double, elapsed);
        QFETCH(bool, fallback);
        QFETCH(QString, text);
        const NewsWatchStep s = newsWatch(elapsed);
        QCOMPARE(s.fallback, fallback);
        QCOMPARE(s.text, text);
    }

    void mail_data()
    {
        QTest::addColumn<QString>("firma");
        QTest::addColumn<QString>("subject");
        QTest::newRow("no name") << "" << "EMail von Online-News ()";
        // The "&" would end the subject if it stood unescaped in the link, and the umlaut needs
        // encoding too. The blanks around the name are dropped.
        QTest::newRow("trimmed") << "  Muster & Söhne GmbH " << "EMail von Online-News (Muster & Söhne GmbH)";
    }
    void mail()
    {
        QFETCH(QString, firma);
        QFETCH(QString, subject);
        const QUrl u = newsMailUrl(QStringLiteral("news@kavendro.example"), firma);
        QCOMPARE(u.scheme(), QStringLiteral("mailto"));
        QCOMPARE(u.path(), QStringLiteral("news@kavendro.example"));
        // Read back fully decoded, so the comparison is with the text as the user sees it.
        QCOMPARE(QUrlQuery(u).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
        // The link survives its text form (the mail program gets the text).
        QCOMPARE(QUrlQuery(QUrl(u.toString(QUrl::FullyEncoded))).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 subject);
    }

    void adressen()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("KOV.ini"));
        // The ini file does not exist yet, so this reads the built-in addresses.
        NewsAdressen a = readNewsAdressen(ini);
        QCOMPARE(a.homePage, QStringLiteral("https://www.kavendro.example/OnlineNews/OnlineNews.htm"));
        QCOMPARE(a.list().size(), 5);
        QCOMPARE(a.list().at(1), QStringLiteral("https://www.kavendro.example/"));

        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Adresse holds only the server; the path of the news page is added to it, as the check on
        // homePage shows. Web2 lands in the second place of the general addresses, index 1.
        f.write("[OnlineNews]\r\nAnzeige=20\r\nAdresse=https://news.firma.example\r\nKontakt=a@b.example\r\nWeb2=https://x.example/\r\n");
        // Closed before the second read, so that the buffered text is in the file by then.
        f.close();
        a = readNewsAdressen(ini);
        QCOMPARE(a.homePage, QStringLiteral("https://news.firma.example/OnlineNews/OnlineNews.htm"));
        QCOMPARE(a.contact, QStringLiteral("a@b.example"));
        QCOMPARE(a.allgemein.at(1), QStringLiteral("https://x.example/"));
        // Only puts the path together from the program directory; the test needs no such file.
        QCOMPARE(localNewsPage(QStringLiteral("/opt/kov")), QStringLiteral("/opt/kov/html/OnlineNews.htm"));
    }
};

QTEST_GUILESS_MAIN(TestNewsPage)
#include "test_newspage.moc"
