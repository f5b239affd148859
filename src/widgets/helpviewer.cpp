/*
 * Reads the HTML pages of one directory into memory and offers them through a topic list, a word
 * search and a browser. The constructor builds the widgets, loads the pages, fills the list by an
 * empty search and then opens the topic; that order matters, because showTopic looks for its page
 * among the list's rows. A change of the current row loads a page: the handler passes the file
 * name stored in the row to the browser. Searches work on the loaded texts and do not read the
 * files again.
 */
#include "widgets/helpviewer.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kavendro {

HelpViewer::HelpViewer(const QString& helpDir, const QString& topic, QWidget* parent)
    : QDialog(parent), dir_(helpDir)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Kavendro - Hilfe"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchLabel = new QLabel(QStringLiteral("Suchen nach:"), left);
    leftLayout->addWidget(searchLabel);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(left);
    searchLabel->setBuddy(search_);
    search_->setObjectName(QStringLiteral("search"));
    search_->setAccessibleName(QStringLiteral("Suchen nach"));
    search_->setToolTip(QStringLiteral("Ein oder mehrere Wörter, nach denen die Hilfeseiten durchsucht werden"));
    auto* go = new QPushButton(QStringLiteral("&Suchen"), left);
    searchRow->addWidget(search_);
    searchRow->addWidget(go);
    leftLayout->addLayout(searchRow);
    auto* listLabel = new QLabel(QStringLiteral("Inhalt:"), left);
    leftLayout->addWidget(listLabel);
    list_ = new QListWidget(left);
    list_->setObjectName(QStringLiteral("topics"));
    list_->setAccessibleName(QStringLiteral("Inhalt"));
    listLabel->setBuddy(list_);
    leftLayout->addWidget(list_);

    page_ = new QTextBrowser(this);
    page_->setObjectName(QStringLiteral("page"));
    page_->setAccessibleName(QStringLiteral("Hilfeseite"));
    page_->setOpenLinks(true);
    page_->setOpenExternalLinks(false);
    page_->setSearchPaths({dir_});

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(page_);
    split->setStretchFactor(1, 3);

    auto* close = new QPushButton(QStringLiteral("S&chließen"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(split);
    outer->addLayout(bottom);

    // Enter searches (in the search field, the list or the page); only "Schließen" closes.
    go->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(go, &QPushButton::clicked, this, [this] { search(search_->text()); });
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            page_->setSource(QUrl::fromLocalFile(QDir(dir_).filePath(item->data(Qt::UserRole).toString())));
    });

    loadPages();
    search(QString());
    showTopic(topic);
    // Comes before the splitter is set up, because the sizes there are worked out from width().
    resize(820, 560);
    // The contents list as wide as its longest title (and a scroll bar), so that no title is cut.
    const int titles = list_->sizeHintForColumn(0) + 2 * list_->frameWidth()
                       + list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_) + 4;
    // The page asks for at least half the window: titles 300 wide leave it 520 of 820, titles 500
    // wide still give it 410, and the splitter scales both to the room there is.
    split->setSizes({titles, qMax(width() / 2, width() - titles)});
}

void HelpViewer::open(QWidget* parent, const QString& helpDir, const QString& topic)
{
    HelpViewer v(helpDir, topic, parent);
    v.exec();
}

QString HelpViewer::topicFile(const QString& topic)
{
    // Blanks around the topic do not count, so a topic of blanks alone leads to the contents page
    // too.
    const QString t = topic.trimmed().toLower();
    return t.isEmpty() ? QStringLiteral("index.html") : t + QStringLiteral(".html");
}

void HelpViewer::loadPages()
{
    pages_.clear();
    const QDir dir(dir_);
    const QStringList files = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        // A page that cannot be read is left out of the list and of every search.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(file.readAll());
        // Parsing the page drops its markup, so that a search does not hit tag names or
        // attributes.
        QTextDocument doc;
        doc.setHtml(html);
        QString title = doc.metaInformation(QTextDocument::DocumentTitle).trimmed();
        // The file name stands in for a missing title, so that no row is blank.
        if (title.isEmpty())
            title = f;
        pages_.append({f, title, doc.toPlainText()});
    }
    // The contents page first, the others by title.
    std::stable_sort(pages_.begin(), pages_.end(), [](const Page& a, const Page& b) {
        const bool ai = a.file == QLatin1String("index.html"), bi = b.file == QLatin1String("index.html");
        if (ai != bi)
            return ai;
        // Pages with equal titles keep the order by file name that entryList gave them, as the
        // sort is stable.
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
}

void HelpViewer::fillList(const QList<const Page*>& pages)
{
    // Without this, emptying the list could reach the currentItemChanged handler; the page in view
    // is to stay until the user picks a row.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const Page* p : pages) {
        // Passing the list as parent appends the item and makes the list its owner; clear()
        // deletes it later.
        auto* item = new QListWidgetItem(p->title, list_);
        item->setData(Qt::UserRole, p->file);
    }
}

void HelpViewer::search(const QString& text)
{
    // Empty text or blanks alone give no words; then no page fails the test below and the full
    // contents come back.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<const Page*> found;
    for (const Page& p : pages_) {
        bool all = true;
        // Each word may stand anywhere, in the text or the title, and also inside a longer word:
        // "druck" finds "Ausdrucken".
        for (const QString& w : words)
            if (!p.text.contains(w, Qt::CaseInsensitive) && !p.title.contains(w, Qt::CaseInsensitive)) {
                all = false;
                break;
            }
        if (all)
            found.append(&p);
    }
    fillList(found);
    // The search text goes into HTML, so it is escaped; a typed "<b>" would otherwise act as
    // markup. When pages are found, the browser keeps what it shows.
    if (!words.isEmpty() && found.isEmpty())
        page_->setHtml(QStringLiteral("<p>Keine Hilfeseite enthält \"%1\".</p>").arg(text.toHtmlEscaped()));
}

void HelpViewer::showTopic(const QString& topic)
{
    const QString file = topicFile(topic);
    const QString path = QDir(dir_).filePath(file);
    // The file is tested, not the list, since a search may have taken the page out of the list.
    if (!QFile::exists(path)) {
        page_->setHtml(QStringLiteral("<p>Zu dem Thema \"%1\" gibt es keine Hilfeseite (%2).</p>")
                           .arg(topic.toHtmlEscaped(), path.toHtmlEscaped()));
        return;
    }
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toString() == file) {
            // Nothing is loaded here: the change of row does it through the handler set up in the
            // constructor.
            list_->setCurrentRow(i);
            return;
        }
    // Reached when the page exists but has no row, for instance after a search that left it out.
    page_->setSource(QUrl::fromLocalFile(path));
}

} // namespace kavendro
