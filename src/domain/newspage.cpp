/*
 * Works out the addresses of the online news, tells which may be loaded and times the load.
 * readNewsAdressen takes the address list from the settings, and newsUrl turns typed text into a
 * URL. newsLoadable is a test of its own and is needed after newsUrl, which also returns http and
 * mailto addresses that it refuses. newsWatch keeps no state; its caller supplies the elapsed
 * seconds.
 */
#include "domain/newspage.h"
#include "domain/startdir.h"
#include "domain/programstate.h"
#include "domain/settings.h"

#include <QDir>
#include <QUrlQuery>
#include <cmath>

namespace kavendro {

namespace {

const QString Section = QStringLiteral("OnlineNews");

QString valueOr(const QString& iniFile, const QString& key, const QString& fallback)
{
    const QString v = iniRead(iniFile, Section, key).trimmed();
    return v.isEmpty() ? fallback : v;
}

} // namespace

QStringList NewsAdressen::list() const { return QStringList{homePage, seite} + allgemein; }

NewsAdressen readNewsAdressen(const QString& iniFile)
{
    NewsAdressen a;
    a.seite = valueOr(iniFile, QStringLiteral("Adresse"), QStringLiteral("https://www.kavendro.example/"));
    // homePage is joined on directly below, so a setting without the final slash must gain one
    // first.
    if (!a.seite.endsWith(QLatin1Char('/')))
        a.seite += QLatin1Char('/');
    a.homePage = a.seite + QStringLiteral("OnlineNews/OnlineNews.htm");
    a.contact = valueOr(iniFile, QStringLiteral("Kontakt"), QStringLiteral("news@kavendro.example"));
    const QString web[] = {QStringLiteral("https://de.wikipedia.org/"), QStringLiteral("https://www.tagesschau.de/"),
                           QStringLiteral("https://www.destatis.de/")};
    for (int i = 0; i < 3; ++i)
        a.allgemein << valueOr(iniFile, QStringLiteral("Web%1").arg(i + 1), web[i]);
    return a;
}

QString localNewsPage(const QString& startDir)
{
    return shippedFile(QStringLiteral("html/OnlineNews.htm"), startDir, state().sharedDir);
}

QUrl newsUrl(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Paths are tested first because a drive letter such as C: would otherwise read as a URL
    // scheme.
    if (QDir::isAbsolutePath(t) || (t.size() > 2 && t.at(1) == QLatin1Char(':') && t.at(2) == QLatin1Char('\\')))
        return QUrl::fromLocalFile(QDir::fromNativeSeparators(t));
    const QUrl url(t, QUrl::StrictMode);
    // A name with a port, such as intranet:8080, also parses as having a scheme. So :// is
    // required except for mailto, and such a name goes on to get https in front.
    if (url.isValid() && !url.scheme().isEmpty() && (t.contains(QLatin1String("://")) || url.scheme() == QLatin1String("mailto")))
        return url;
    if (t.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(t);
    return QUrl(QStringLiteral("https://") + t);
}

bool newsLoadable(const QUrl& url)
{
    if (!url.isValid())
        return false;
    if (url.isLocalFile())
        return true;
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

QString newsMailSubject(const QString& firma)
{
    return QStringLiteral("EMail von Online-News (%1)").arg(firma.trimmed());
}

QUrl newsMailUrl(const QString& contact, const QString& firma)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(contact.trimmed());
    QUrlQuery q;
    // QUrlQuery encodes an ampersand in the name, which would otherwise end the subject early.
    q.addQueryItem(QStringLiteral("subject"), newsMailSubject(firma));
    url.setQuery(q);
    return url;
}

NewsWatchStep newsWatch(double elapsed)
{
    NewsWatchStep s;
    // Exactly 10.0 still shows 10/10 Sekunden; anything above gives the fallback with an empty
    // text. Below that 2.5 shows as 3, and a negative time as 0.
    if (elapsed > 10.0) {
        s.fallback = true;
        return s;
    }
    s.text = QStringLiteral("%1/10 Sekunden").arg(static_cast<long long>(std::lround(std::max(0.0, elapsed))));
    return s;
}

} // namespace kavendro
