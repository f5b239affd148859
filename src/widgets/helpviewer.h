#pragma once
// The help viewer over the HTML pages of the help directory: the contents list, a search field
// that lists the pages holding every word searched for, and the page itself.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace kavendro {

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    // Topic: "" the contents (index.html), otherwise the page named after it in lower case
    // ("Autor" -> autor.html, "Suchen" -> suchen.html).
    HelpViewer(const QString& helpDir, const QString& topic, QWidget* parent = nullptr);

    // Shows the viewer modally.
    static void open(QWidget* parent, const QString& helpDir, const QString& topic);

    // The file of a topic.
    static QString topicFile(const QString& topic);

    // Shows the topic's page.
    void showTopic(const QString& topic);
    // Lists the pages that hold every word of `text` (all pages for an empty text).
    void search(const QString& text);

    QListWidget* topics() const { return list_; }
    QTextBrowser* page() const { return page_; }

private:
    struct Page {
        QString file, title, text;
    };
    void loadPages();
    void fillList(const QList<const Page*>& pages);

    QString dir_;
    QList<Page> pages_;
    QLineEdit* search_;
    QListWidget* list_;
    QTextBrowser* page_;
};

} // namespace kavendro
