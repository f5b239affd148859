// The About window and the help viewer: contact data from the installation's settings, links
// handed to the desktop, help topics and the search.
#include "domain/programstate.h"
#include "domain/settings.h"
#include "forms/hilfsfenster/autor.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "widgets/helpviewer.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QDir>
#include <QScrollBar>
#include <QtTest>

using namespace kavendro;
using namespace kavendro::test;

// The two windows are driven without touching the desktop: ScriptedDialoge records messages and
// addresses to be opened, ScriptedFenster records windows to be opened. Tests of the About window
// first set the settings path in the shared program state and then create the window. The help
// tests read the real pages from the source tree, so a change to a page's title or links can make
// them fail.
class TestAutor : public QObject {
    Q_OBJECT
private slots:
    void links_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("web");
        // The settings file exists but is empty, so the expected addresses are the built-in ones.
        QTest::newRow("placeholders") << QByteArray() << "mailto:info@kavendro.example" << "https://www.kavendro.example";
        QTest::newRow("from the settings")
            << QByteArray("[AUTOR]\nEMail=hilfe@firma.example\nInternet=www.firma.example\n")
            << "mailto:hilfe@firma.example" << "http://www.firma.example";
    }
    void links()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, mail);
        QFETCH(QString, web);
        // The folder disappears at the end of the row, while the path to it stays in the program
        // state. A test that needs other settings has to set the path itself, as
        // linksWithoutPrograms does.
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("KOV.ini"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
        // Closing writes the buffered text to disk before the window can read it.
        f.close();
        state().inidatei_app = file;

        ScriptedDialoge dlg;
        ScriptedFenster win;
        Autor w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Autor"));
        // The signal carries an empty link, yet the full address is expected below. The window
        // must therefore take it from its own settings and not from the label's link.
        emit child<QLabel>(w, "eMail")->linkActivated(QString());
        emit child<QLabel>(w, "internet")->linkActivated(QString());
        child<QPushButton>(w, "hilfeButton")->click();
        // The list is compared as a whole, so the order of the clicks counts and an extra address
        // would fail too.
        QCOMPARE(dlg.openedUrls, (QList<QUrl>{QUrl(mail), QUrl(web)}));
        QCOMPARE(win.opened, QStringList{QStringLiteral("Help()")});
        child<QPushButton>(w, "okButton")->click();
        // A dialog's result starts as Rejected, so this value can only come from the OK button.
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    // Topic and title are separate: an empty topic leads to "Inhalt", and "Kalender" to the page
    // titled "Monatsplan, Jahresplan und Summenplan". Renaming a page means changing its row here.
    void helpTopics_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("title");
        QTest::newRow("contents") << "" << "Inhalt";
        QTest::newRow("Suchen") << "Suchen" << "Suchen";
        QTest::newRow("Autor") << "Autor" << "Autor";
        // The topics the windows' help buttons open.
        QTest::newRow("Abwesenheit") << "Abwesenheit" << "Abwesenheiten erfassen, ändern und löschen";
        QTest::newRow("Kalender") << "Kalender" << "Monatsplan, Jahresplan und Summenplan";
        QTest::newRow("Ausgabe") << "Ausgabe" << "Drucken und Excel-Kalender";
        QTest::newRow("Stammdaten") << "Stammdaten" << "Tabellen";
        QTest::newRow("Wartung") << "Wartung" << "Alle Daten löschen und Reorganisieren";
        QTest::newRow("Benutzer") << "Benutzer" << "Benutzer-Informationen";
        QTest::newRow("Planer") << "Planer" << "Der Planer";
    }
    void helpTopics()
    {
        QFETCH(QString, topic);
        QFETCH(QString, title);
        HelpViewer v(QStringLiteral(KAVENDRO_RUNTIME_SRC) + QStringLiteral("/Help"), topic);
        // An unknown topic may leave nothing selected; this stops the test before the next line
        // uses a null item.
        QVERIFY(v.topics()->currentItem());
        QCOMPARE(v.topics()->currentItem()->text(), title);
        // The list entry and the title of the page shown are checked separately, since the right
        // entry could be selected beside the wrong page.
        QCOMPARE(v.page()->documentTitle(), title);
    }

    // Every page leads on to the contents and to "Autor".
    void helpPagesLinkAutor()
    {
        const QDir dir(QStringLiteral(KAVENDRO_RUNTIME_SRC) + QStringLiteral("/Help"));
        const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
        // With a wrong or empty folder the loop would check nothing and the test would pass.
        QVERIFY(pages.size() >= 10);
        for (const QString& page : pages) {
            QFile f(dir.filePath(page));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            // The match is literal, so the link must be written with double quotes and in lower
            // case. The rule includes autor.html and index.html themselves.
            QVERIFY2(html.contains(QStringLiteral("href=\"autor.html\"")), qPrintable(page));
            QVERIFY2(html.contains(QStringLiteral("href=\"index.html\"")), qPrintable(page));
        }
    }

    // Without a mail program or browser the links say so instead of doing nothing.
    void linksWithoutPrograms()
    {
        state().inidatei_app.clear();
        ScriptedDialoge dlg;
        ScriptedFenster win;
        // Makes the scripted desktop report that it could not open the address.
        dlg.openUrlResult = false;
        Autor w;
        emit child<QLabel>(w, "eMail")->linkActivated(QString());
        emit child<QLabel>(w, "internet")->linkActivated(QString());
        // One message for each link, in click order. The count is checked first because the next
        // lines index the list.
        QCOMPARE(dlg.messages.size(), 2);
        QCOMPARE(dlg.messages[0].text, QStringLiteral("Das E-Mail-Programm konnte nicht geöffnet werden."));
        QVERIFY2(dlg.messages[1].text.contains(QStringLiteral("kein Browser eingerichtet")), qPrintable(dlg.messages[1].text));
    }

    // The contents list shows every title whole beside the page.
    void helpTitlesWhole()
    {
        HelpViewer v(QStringLiteral(KAVENDRO_RUNTIME_SRC) + QStringLiteral("/Help"), QString());
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QListWidget* list = v.topics();
        // The viewport is the list without its frame and scroll bar, so this is the width really
        // left for the text.
        for (int i = 0; i < list->count(); ++i)
            QVERIFY2(list->fontMetrics().horizontalAdvance(list->item(i)->text()) < list->viewport()->width(),
                     qPrintable(list->item(i)->text()));
        // A range of zero means there is nothing to scroll sideways, which also covers item
        // margins that the text measurement leaves out.
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        QVERIFY(v.page()->width() > list->width());
    }

    void helpSearch()
    {
        HelpViewer v(QStringLiteral(KAVENDRO_RUNTIME_SRC) + QStringLiteral("/Help"), QString());
        const int all = v.topics()->count();
        QVERIFY(all >= 3);
        v.search(QStringLiteral("passwort"));
        // At least one hit but fewer than all shows that the list was really filtered.
        QVERIFY(v.topics()->count() >= 1 && v.topics()->count() < all);
        // The first word alone has hits and the second has none. An empty result shows that one
        // matching word is not enough.
        v.search(QStringLiteral("passwort gibtesnicht"));
        QCOMPARE(v.topics()->count(), 0);
        QVERIFY(v.page()->toPlainText().contains(QStringLiteral("Keine Hilfeseite")));
        // An empty search brings the whole list back.
        v.search(QString());
        QCOMPARE(v.topics()->count(), all);
    }
};

QTEST_MAIN(TestAutor)
#include "test_autor.moc"
