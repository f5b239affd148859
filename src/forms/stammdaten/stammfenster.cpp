#include "forms/stammdaten/stammfenster.h"
#include "domain/dates.h"
#include "domain/mitfilter.h"
#include "domain/programstate.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/basis/fensterteile.h"
#include "output/wincolour.h"
#include "store/database.h"
#include "widgets/columnfit.h"
#include "widgets/pictures.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

namespace {

// In-place editing of a cell: the editor takes no more characters than the field holds.
class BreitenDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int breite = 25;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* le = qobject_cast<QLineEdit*>(w))
            le->setMaxLength(breite);
        return w;
    }
};

template <class Feld> void showEditMenu(Feld* feld, const QPoint& pos, bool hatAuswahl,
                                      const std::function<QString()>& auswahl,
                                      const std::function<void(const QString&)>& ersetze)
{
    QMenu m(feld);
    m.setObjectName(QStringLiteral("Shortcut1"));
    QAction* aus = m.addAction(QStringLiteral("&Auschneiden"));
    QAction* kop = m.addAction(QStringLiteral("&Kopieren"));
    QAction* ein = m.addAction(QStringLiteral("E&infügen"));
    m.addSeparator();
    QAction* del = m.addAction(QStringLiteral("L&öschen"));
    QAction* a = m.exec(pos);
    if (a == aus && hatAuswahl) {
        dialoge().setClipboardText(auswahl());
        ersetze({});
    } else if (a == kop && hatAuswahl) {
        dialoge().setClipboardText(auswahl());
    } else if (a == ein) {
        ersetze(dialoge().clipboardText());
    } else if (a == del && hatAuswahl) {
        ersetze({});
    }
}

} // namespace

void shortcut1(QLineEdit* feld)
{
    feld->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(feld, &QWidget::customContextMenuRequested, feld, [feld](const QPoint& p) {
        showEditMenu(feld, feld->mapToGlobal(p), feld->hasSelectedText(), [feld] { return feld->selectedText(); },
                   [feld](const QString& t) {
                       if (!feld->isReadOnly())
                           feld->insert(t);
                   });
    });
}

void shortcut1(QPlainTextEdit* feld)
{
    feld->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(feld, &QWidget::customContextMenuRequested, feld, [feld](const QPoint& p) {
        showEditMenu(feld, feld->mapToGlobal(p), feld->textCursor().hasSelection(),
                   [feld] { return feld->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')); },
                   [feld](const QString& t) {
                       if (!feld->isReadOnly())
                           feld->insertPlainText(t);
                   });
    });
}

void knopfBild(QAbstractButton* knopf, const QString& name)
{
    knopf->setIcon(picture(name));
}

QColor StammFenster::farbe(int rgb) { return output::fromWinRgb(rgb); }

void StammFenster::showColor(QLabel* feld, int rgb)
{
    feld->setAutoFillBackground(true);
    QPalette p = feld->palette();
    p.setColor(QPalette::Window, farbe(rgb));
    feld->setPalette(p);
    feld->setProperty("farbe", rgb);
}

StammFenster::StammFenster(int mode, QWidget* parent) : zoform(parent), hBeaArt(EditMode(mode))
{
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto* haupt = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    haupt->addWidget(pages_, 1);

    listPage_ = new QWidget(pages_);
    auto* liste = new QHBoxLayout(listPage_);
    grid_ = new QTableWidget(listPage_);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setItemDelegate(new BreitenDelegate(grid_));
    grid_->installEventFilter(this);
    liste->addWidget(grid_, 1);
    largeColor_ = new QLabel(listPage_);
    largeColor_->setObjectName(QStringLiteral("largeColor"));
    largeColor_->setFixedSize(60, 60);
    largeColor_->setFrameShape(QFrame::Box);
    largeColor_->hide();
    liste->addWidget(largeColor_, 0, Qt::AlignTop);

    auto* knopfSpalte = new QVBoxLayout;
    const struct { const char* text; const char* bmp; } def[6] = {
        {"&Neu", "new"}, {"&Bearbeiten", "edit"}, {"&Löschen", "delete"},
        {"&Suchen", "find"}, {"Z-A", "sortab"}, {"A-Z", "sortauf"}};
    for (int i = 0; i < 6; ++i) {
        buttons_[i] = new QPushButton(QString::fromUtf8(def[i].text), listPage_);
        buttons_[i]->setAutoDefault(false);
        knopfBild(buttons_[i], QString::fromLatin1(def[i].bmp));
        knopfSpalte->addWidget(buttons_[i]);
    }
    setTexts(buttons_[Absteigend], QStringLiteral("Absteigend sortieren."), QStringLiteral("Absteigend sortieren."));
    setTexts(buttons_[Aufsteigend], QStringLiteral("Aufsteigend sortieren."), QStringLiteral("Aufsteigend sortieren."));
    knopfSpalte->addStretch();
    liste->addLayout(knopfSpalte);
    pages_->addWidget(listPage_);

    editPage_ = new QWidget(pages_);
    form_ = new QFormLayout(editPage_);
    pages_->addWidget(editPage_);

    bottomRow_ = new QHBoxLayout;
    haupt->addLayout(bottomRow_);

    connect(buttons_[Neu], &QPushButton::clicked, this, [this] { neuKlick(); nachKnopf(); });
    connect(buttons_[Bearbeiten], &QPushButton::clicked, this, [this] { bearbeitenKlick(); nachKnopf(); });
    connect(buttons_[Loeschen], &QPushButton::clicked, this, [this] { loeschenKlick(); nachKnopf(); });
    connect(buttons_[Suchen], &QPushButton::clicked, this, [this] { suchenKlick(); nachKnopf(); });
    connect(buttons_[Absteigend], &QPushButton::clicked, this, [this] { setSorting(true); nachKnopf(); });
    connect(buttons_[Aufsteigend], &QPushButton::clicked, this, [this] { setSorting(false); nachKnopf(); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { aktuelleGeaendert(); });
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (fuellt_ || item->row() >= zeilen_.size())
            return;
        const ListenZeile z = zeilen_.at(item->row());
        zelleGeaendert(z, item->column(), item->text());
    });
}

void StammFenster::withLargeColor() { largeColor_->show(); }
void StammFenster::helpAsText() { hilfeText_ = true; }

void StammFenster::setUpWindow(const QString& titel, const QStringList& spalten, const QVariant& startKey)
{
    setWindowTitle(titel);
    grid_->setColumnCount(spalten.size());
    grid_->setHorizontalHeaderLabels(spalten);

    bottomRow_->addStretch();
    if (hilfeText_) {
        auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
        hilfe->setAutoDefault(false);
        setTexts(hilfe, QStringLiteral("Hilfe."));
        connect(hilfe, &QPushButton::clicked, this, [this] { fenster().Help(this, helpTopic()); });
        bottomRow_->addWidget(hilfe);
    } else {
        QToolButton* hilfe = makeHelpButton();
        knopfBild(hilfe, QStringLiteral("help"));
        bottomRow_->addWidget(hilfe);
        bottomRow_->addWidget(makeCaptureButton());
    }
    ok_ = makeOkButton(this);
    cancel_ = makeCancelButton(this);
    cancel_->setAutoDefault(false);
    setCancelButton(cancel_);
    bottomRow_->addWidget(ok_);
    bottomRow_->addWidget(cancel_);
    connect(ok_, &QPushButton::clicked, this, [this] { okKlick(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    if (hBeaArt == EditMode::List) {
        pages_->setCurrentWidget(listPage_);
        reload();
        int start = -1;
        if (startAufKey()) {
            for (int i = 0; i < zeilen_.size() && start < 0; ++i)
                if (zeilen_.at(i).key == startKey)
                    start = i;
        }
        makeRowCurrent(start >= 0 ? start : (zeilen_.isEmpty() ? -1 : 0));
        grid_->setFocus();
    } else {
        pages_->setCurrentWidget(editPage_);
    }
}

bool StammFenster::listenSeite() const { return pages_->currentWidget() == listPage_; }

int StammFenster::aktuelleZeile() const
{
    const int r = grid_->currentRow();
    return (r >= 0 && r < zeilen_.size() && grid_->selectionModel()->isRowSelected(r, {})) ? r : -1;
}

QVariant StammFenster::aktuellerKey() const
{
    const int r = aktuelleZeile();
    return r < 0 ? QVariant() : zeilen_.at(r).key;
}

void StammFenster::fillGrid()
{
    fuellt_ = true;
    grid_->clearContents();
    grid_->setRowCount(zeilen_.size());
    for (int r = 0; r < zeilen_.size(); ++r) {
        const auto& z = zeilen_.at(r);
        for (int c = 0; c < z.zellen.size() && c < grid_->columnCount(); ++c) {
            const auto& zelle = z.zellen.at(c);
            auto* item = new QTableWidgetItem(zelle.text);
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (zelle.editierbar)
                f |= Qt::ItemIsEditable;
            if (zelle.farbe)
                item->setBackground(farbe(*zelle.farbe));
            if (zelle.haken) {
                item->setCheckState(*zelle.haken ? Qt::Checked : Qt::Unchecked);
                item->setText({});
            }
            item->setFlags(f);
            grid_->setItem(r, c, item);
        }
    }
    fuellt_ = false;
}

void StammFenster::reload()
{
    const int alt = aktuelleZeile();
    const ListenZeile vorher = alt >= 0 ? zeilen_.at(alt) : ListenZeile{};
    zeilen_ = listenZeilen(absteigend_);
    fillGrid();
    int neu = -1;
    if (alt >= 0) {
        for (int i = 0; i < zeilen_.size() && neu < 0; ++i) {
            const auto& z = zeilen_.at(i);
            if (vorher.id != 0 ? z.id == vorher.id : z.key == vorher.key)
                neu = i;
        }
    }
    makeRowCurrent(neu);
}

void StammFenster::makeRowCurrent(int index)
{
    if (index < 0 || index >= zeilen_.size()) {
        grid_->setCurrentCell(-1, -1);
        grid_->clearSelection();
    } else {
        grid_->setCurrentCell(index, 0);
        grid_->selectRow(index);
    }
    aktuelleGeaendert();
}

void StammFenster::setCurrent(const QVariant& key)
{
    int index = -1;
    for (int i = 0; i < zeilen_.size() && index < 0; ++i)
        if (zeilen_.at(i).key == key)
            index = i;
    makeRowCurrent(index);
}

void StammFenster::setSorting(bool absteigend)
{
    absteigend_ = absteigend;
    reload();
}

void StammFenster::aktuelleGeaendert()
{
    const int r = aktuelleZeile();
    if (r >= 0 && zeilen_.at(r).farbe >= 0) {
        showColor(largeColor_, zeilen_.at(r).farbe);
    } else {
        largeColor_->setAutoFillBackground(false);
        largeColor_->setProperty("farbe", QVariant());
    }
}

void StammFenster::nachKnopf()
{
    update();
    grid_->setFocus();
}

void StammFenster::neuKlick()
{
    const QVariant key = openNested(nullptr, 1);
    reload();
    if (keyGueltig(key))
        setCurrent(key);
}

void StammFenster::bearbeitenKlick()
{
    const int r = aktuelleZeile();
    if (r < 0 || !zeileGueltig(zeilen_.at(r))) {
        dialoge().hinweis(this, keinerMarkiert());
        return;
    }
    const ListenZeile z = zeilen_.at(r);
    const QVariant key = openNested(&z, 2);
    reload();
    if (keyGueltig(key) && key != z.key)
        setCurrent(key);
}

void StammFenster::loeschenKlick()
{
    const int r = aktuelleZeile();
    if (r < 0 || !zeileGueltig(zeilen_.at(r))) {
        dialoge().hinweis(this, keinerMarkiert());
        return;
    }
    const ListenZeile z = zeilen_.at(r);
    if (dialoge().message(this, loeschFrage(z), loeschTitel(), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
        != MsgAnswer::Yes)
        return;
    deleteRow(z);
    zeilen_ = listenZeilen(absteigend_);
    fillGrid();
    makeRowCurrent(zeilen_.isEmpty() ? -1 : std::min<int>(r, zeilen_.size() - 1));
}

int StammFenster::findRow(const QVariant& antwort) const
{
    const QString text = antwort.toString();
    for (int i = 0; i < zeilen_.size(); ++i)
        if (stamm::beginntMit(zeilen_.at(i).name, text))
            return i;
    return -1;
}

void StammFenster::suchenKlick()
{
    const QVariant antwort = fenster().AllgSuch(this, suchVorgabe(), suchFrage());
    vorDerSuche();
    const int r = findRow(antwort);
    makeRowCurrent(r);
    if (r < 0 && suchMeldung())
        dialoge().hinweis(this, QStringLiteral("Nichts gefunden...") + QString(30, QLatin1Char(' ')) + QLatin1Char('\n'));
}

void StammFenster::okKlick()
{
    if (hBeaArt == EditMode::New || hBeaArt == EditMode::Edit) {
        if (!pruefen())
            return;
        speichern();
    } else if (hBeaArt == EditMode::List) {
        const QVariant key = aktuellerKey();
        if (key.isValid())
            listeGewaehlt(key);
    }
    accept();
}

bool StammFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == grid_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            const int r = grid_->currentRow(), c = grid_->currentColumn();
            const ListenZelle* zelle = (r >= 0 && r < zeilen_.size() && c >= 0 && c < zeilen_.at(r).zellen.size())
                ? &zeilen_.at(r).zellen.at(c) : nullptr;
            if (zelle && zelle->editierbar) {
                grid_->editItem(grid_->item(r, c));
                return true;
            }
            if (!zelle || (!zelle->farbe && !zelle->haken)) {
                ok_->click();
                return true;
            }
            return true;
        }
    }
    return zoform::eventFilter(o, e);
}

void StammFenster::spaltenEinpassen()
{
    // Every column as wide as its header and the rows in view; the window grows, within the
    // screen, until the columns fit without sideways scrolling.
    widenWithinScreen(this, fitColumnsToContents(grid_, grid_->horizontalHeader()));
}

void StammFenster::showEvent(QShowEvent* e)
{
    zoform::showEvent(e);
    // Screen readers announce the list by its status-bar text, or else by the window's caption.
    if (grid_->accessibleName().isEmpty())
        grid_->setAccessibleName(windowTitle());
    if (positioniert_)
        return;
    positioniert_ = true;
    if (listenSeite())
        spaltenEinpassen();
    QRect bezug;
    if (QWidget* p = parentWidget())
        bezug = p->window()->frameGeometry();
    else if (QScreen* s = screen())
        bezug = s->availableGeometry();
    if (bezug.isValid()) {
        QRect g = frameGeometry();
        g.moveCenter(bezug.center());
        QPoint pos = g.topLeft();
        if (versetzt() && hBeaArt >= EditMode::New && hBeaArt <= EditMode::Delete)
            pos += QPoint(100, 30);
        move(pos);
    }
}

void StammFenster::setUpTextField(QLineEdit* feld, int width)
{
    feld->setMaxLength(width);
    // Room for the whole value of a short field (up to 40 characters of ordinary text).
    const QFontMetrics fm(feld->font());
    feld->setMinimumWidth(fm.horizontalAdvance(QString(qMin(width, 40), QLatin1Char('n'))) + 14);
    shortcut1(feld);
}

void StammFenster::setUpTextField(QPlainTextEdit* feld) { shortcut1(feld); }

QLineEdit* StammFenster::newDateField()
{
    auto* f = new QLineEdit(this);
    f->setMaxLength(10);
    f->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    shortcut1(f);
    return f;
}

bool StammFenster::readDate(QLineEdit* feld, QDate& out)
{
    if (parseDate(feld->text(), out) == DateInput::Invalid) {
        dialoge().hinweis(this, QStringLiteral("Bitte korrigieren Sie das Datum."));
        feld->setFocus();
        feld->selectAll();
        return false;
    }
    return true;
}

store::Database& offeneDatenbank()
{
    if (!state().db)
        throw store::Error(store::ErrOpen, QStringLiteral("Die Datenbank ist nicht geöffnet."));
    return *state().db;
}

store::Database& StammFenster::db() { return offeneDatenbank(); }

StammFenster::FarbAuswahl StammFenster::farbZeile(const QString& toolTip, int& wert)
{
    auto* zeile = new QHBoxLayout;
    auto* feld = new QLabel(editPage_);
    feld->setFixedSize(40, 20);
    feld->setFrameShape(QFrame::Box);
    feld->setAccessibleName(QStringLiteral("Farbe"));
    auto* knopf = new QToolButton(editPage_);
    knopf->setText(QStringLiteral("..."));
    setTexts(knopf, QString(), toolTip);
    zeile->addWidget(feld);
    zeile->addWidget(knopf);
    zeile->addStretch();
    form_->addRow(QStringLiteral("Farbe:"), zeile);
    connect(knopf, &QToolButton::clicked, this, [this, feld, &wert] {
        if (auto c = dialoge().chooseColour(this, wert)) {
            wert = *c;
            showColor(feld, wert);
        }
    });
    return {feld, knopf};
}

bool StammFenster::askCarryName(int anzahl, const QString& was, const QString& alt, const QString& neu)
{
    if (anzahl <= 0)
        return false;
    return dialoge().message(this, stamm::umbenennenFrage(was, alt, neu, anzahl), QStringLiteral("Umbenennen"),
                             MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes)
        == MsgAnswer::Yes;
}

QString StammFenster::deleteText(const QString& was, const QString& name)
{
    return was + QStringLiteral(": ") + name + QStringLiteral("\nwirklich löschen?\n\n");
}

} // namespace kavendro
