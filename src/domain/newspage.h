#pragma once
// The online news: the maker's addresses (settings of the installation in KOV.ini, section
// [OnlineNews]), the local news page, the addresses typed into the address box, the mail link
// to the maker and the watch over a load that must arrive within ten seconds.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kavendro {

struct NewsAdressen {
    QString seite;          // the maker's web site, ending with '/'
    QString homePage;     // the online-news page: seite + "OnlineNews/OnlineNews.htm"
    QString contact;        // the maker's contact mail address
    QStringList allgemein;  // three general web sites for the address box
    // The address box's entries in order: start page, home page, the general sites.
    QStringList list() const;
};

// Keys Adresse, Kontakt, Web1 to Web3 of [OnlineNews] in `iniFile`; a blank key gives its default.
NewsAdressen readNewsAdressen(const QString& iniFile);

// The local news page: <startDir>/html/OnlineNews.htm.
QString localNewsPage(const QString& startDir);

// What the address box's text means: an absolute local path or a file: address gives a local
// file, an address with a scheme stays as it is, anything else is taken as a web address (https).
QUrl newsUrl(const QString& text);

// Only encrypted web addresses and local files are loaded into the news view.
bool newsLoadable(const QUrl& url);

// mailto:<kontakt>?subject=EMail von Online-News (<firma, trimmed>)
QString newsMailSubject(const QString& firma);
QUrl newsMailUrl(const QString& contact, const QString& firma);

// One tick of the watch over a load begun `elapsed` seconds ago: after more than ten seconds it
// gives up (fallback); before, the status line shows the rounded seconds, as "3/10 Sekunden".
struct NewsWatchStep {
    bool fallback = false;
    QString text;
};
NewsWatchStep newsWatch(double elapsed);

} // namespace kavendro
