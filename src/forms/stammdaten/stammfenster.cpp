/*
 * Provides the frame shared by the master data windows: a list page with its buttons and a form
 * page, of which the mode shows one. A derived constructor first fills the form and then calls
 * setUpWindow, which adds the bottom row, chooses the page and loads the list. lines_ mirrors the
 * grid row by row, so whatever replaces it has to call fillGrid straight after, as reload and
 * deleteClicked do. The buttons open a nested window through openNested, reload the list and
 * select the affected row again. OK runs check and save in the new and edit modes, or passes the
 * selected key to listChosen in list mode.
 */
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
    // One limit for every editable cell of the grid, since the grid has a single delegate.
    int breite = 25;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        // The default delegate also creates other editors, depending on the cell's data; those
        // have no text length and pass through unchanged.
        if (auto* le = qobject_cast<QLineEdit*>(w))
            le->setMaxLength(breite);
        return w;
    }
};

// One menu for both kinds of text field: choice delivers the marked text and replace puts text in
// its place. pos is in screen coordinates. Cut, copy and delete do nothing without marked text,
// while paste works at the cursor too. Read-only fields are respected inside replace, so cutting
// from one just copies.
template <class Feld> void showEditMenu(Feld* field, const QPoint& pos, bool hasChoice,
                                      const std::function<QString()>& choice,
                                      const std::function<void(const QString&)>& replace)
{
    QMenu m(field);
    m.setObjectName(QStringLiteral("Shortcut1"));
    QAction* aus = m.addAction(QStringLiteral("&Auschneiden"));
    QAction* kop = m.addAction(QStringLiteral("&Kopieren"));
    QAction* ein = m.addAction(QStringLiteral("E&infügen"));
    m.addSeparator();
    QAction* del = m.addAction(QStringLiteral("L&öschen"));
    QAction* a = m.exec(pos);
    if (a == aus && hasChoice) {
        dialoge().setClipboardText(choice());
        // Inserting an empty text over the marked one removes it.
        replace({});
    } else if (a == kop && hasChoice) {
        dialoge().setClipboardText(choice());
    } else if (a == ein) {
        replace(dialoge().clipboardText());
    } else if (a == del && hasChoice) {
        replace({});
    }
}

} // namespace

// Replaces Qt's own context menu. The signal is sent only under the CustomContextMenu policy, so
// the policy has to be set along with the connection.
void shortcut1(QLineEdit* field)
{
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field, [field](const QPoint& p) {
        showEditMenu(field, field->mapToGlobal(p), field->hasSelectedText(), [field] { return field->selectedText(); },
                   [field](const QString& t) {
                       if (!field->isReadOnly())
                           field->insert(t);
                   });
    });
}

void shortcut1(QPlainTextEdit* field)
{
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field, [field](const QPoint& p) {
        // QTextCursor separates the paragraphs of marked text with U+2029 instead of a line break.
        // It is turned into a newline, so that other programs receive ordinary lines.
        showEditMenu(field, field->mapToGlobal(p), field->textCursor().hasSelection(),
                   [field] { return field->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')); },
                   [field](const QString& t) {
                       if (!field->isReadOnly())
                           field->insertPlainText(t);
                   });
    });
}

void buttonPicture(QAbstractButton* button, const QString& name)
{
    button->setIcon(picture(name));
}

QColor StammFenster::colour(int rgb) { return output::fromWinRgb(rgb); }

// Paints the label in the colour and keeps the number in the property "farbe", from where it can
// be read back. The description tells screen readers what the surface shows. Without
// autoFillBackground the palette's window colour would not be painted.
void StammFenster::showColor(QLabel* field, int rgb)
{
    field->setAutoFillBackground(true);
    QPalette p = field->palette();
    p.setColor(QPalette::Window, colour(rgb));
    field->setPalette(p);
    field->setProperty("farbe", rgb);
    field->setAccessibleDescription(output::colourText(rgb));
}

// Builds the widgets but loads nothing: listLines and the other overrides of a derived class
// cannot be reached from a base class constructor. That is why setUpWindow is a separate step for
// the derived constructor to call.
StammFenster::StammFenster(int mode, QWidget* parent) : zoform(parent), hBeaArt(EditMode(mode))
{
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto* mainPart = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    mainPart->addWidget(pages_, 1);

    listPage_ = new QWidget(pages_);
    auto* list = new QHBoxLayout(listPage_);
    grid_ = new QTableWidget(listPage_);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers take effect on cells that fillGrid has marked as editable; the others ignore
    // them.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setItemDelegate(new BreitenDelegate(grid_));
    // Lets eventFilter handle Enter before the grid does.
    grid_->installEventFilter(this);
    list->addWidget(grid_, 1);
    largeColor_ = new QLabel(listPage_);
    largeColor_->setObjectName(QStringLiteral("largeColor"));
    largeColor_->setAccessibleName(QStringLiteral("Farbe"));
    largeColor_->setFixedSize(60, 60);
    largeColor_->setFrameShape(QFrame::Box);
    // Stays hidden unless the derived window calls withLargeColor.
    largeColor_->hide();
    list->addWidget(largeColor_, 0, Qt::AlignTop);

    auto* buttonColumn = new QVBoxLayout;
    // The order has to match the indexes New, Edit, Delete, Search, Descending and Ascending, by
    // which buttons_ is addressed.
    const struct { const char* text; const char* bmp; } def[6] = {
        {"&Neu", "new"}, {"&Bearbeiten", "edit"}, {"&Löschen", "delete"},
        {"&Suchen", "find"}, {"Z-A", "sortab"}, {"A-Z", "sortauf"}};
    for (int i = 0; i < 6; ++i) {
        buttons_[i] = new QPushButton(QString::fromUtf8(def[i].text), listPage_);
        buttons_[i]->setAutoDefault(false);
        buttonPicture(buttons_[i], QString::fromLatin1(def[i].bmp));
        buttonColumn->addWidget(buttons_[i]);
    }
    setTexts(buttons_[Descending], QStringLiteral("Absteigend sortieren."), QStringLiteral("Absteigend sortieren."));
    setTexts(buttons_[Ascending], QStringLiteral("Aufsteigend sortieren."), QStringLiteral("Aufsteigend sortieren."));
    buttonColumn->addStretch();
    list->addLayout(buttonColumn);
    pages_->addWidget(listPage_);

    editPage_ = new QWidget(pages_);
    form_ = new QFormLayout(editPage_);
    pages_->addWidget(editPage_);

    bottomRow_ = new QHBoxLayout;
    mainPart->addLayout(bottomRow_);

    // The handlers are virtual and called through lambdas, so a derived class changes a button by
    // overriding its method. nachKnopf then gives the keyboard focus back to the grid.
    connect(buttons_[New], &QPushButton::clicked, this, [this] { newClicked(); nachKnopf(); });
    connect(buttons_[Edit], &QPushButton::clicked, this, [this] { editClicked(); nachKnopf(); });
    connect(buttons_[Delete], &QPushButton::clicked, this, [this] { deleteClicked(); nachKnopf(); });
    connect(buttons_[Search], &QPushButton::clicked, this, [this] { searchClicked(); nachKnopf(); });
    connect(buttons_[Descending], &QPushButton::clicked, this, [this] { setSorting(true); nachKnopf(); });
    connect(buttons_[Ascending], &QPushButton::clicked, this, [this] { setSorting(false); nachKnopf(); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { currentChanged(); });
    // The grid also reports changes while fillGrid is creating items; filling_ keeps those from
    // being treated as user input.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->row() >= lines_.size())
            return;
        // A copy, so that the row stays valid if cellChanged reloads the list and replaces lines_.
        const ListRow z = lines_.at(item->row());
        cellChanged(z, item->column(), item->text());
    });
}

void StammFenster::withLargeColor() { largeColor_->show(); }
// Has to be called before setUpWindow, which decides there which help button to create.
void StammFenster::helpAsText() { helpText_ = true; }

// Completes the window and has to be the derived constructor's last big step, because in list mode
// it calls listLines. startKey is the key of the row to begin with and counts only if startOnKey
// agrees.
void StammFenster::setUpWindow(const QString& title, const QStringList& columns, const QVariant& startKey)
{
    setWindowTitle(title);
    // Set before the list is loaded, as fillGrid leaves out cells beyond the column count.
    grid_->setColumnCount(columns.size());
    grid_->setHorizontalHeaderLabels(columns);

    bottomRow_->addStretch();
    if (helpText_) {
        auto* help = new QPushButton(QStringLiteral("&Hilfe"), this);
        help->setAutoDefault(false);
        setTexts(help, QStringLiteral("Hilfe."));
        connect(help, &QPushButton::clicked, this, [this] { fenster().Help(this, helpTopic()); });
        bottomRow_->addWidget(help);
    } else {
        QToolButton* help = makeHelpButton();
        buttonPicture(help, QStringLiteral("help"));
        bottomRow_->addWidget(help);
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
        if (startOnKey()) {
            // Stops at the first row with the key, should several share it.
            for (int i = 0; i < lines_.size() && start < 0; ++i)
                if (lines_.at(i).key == startKey)
                    start = i;
        }
        // Without a match the first row becomes current, and with an empty list none does.
        makeRowCurrent(start >= 0 ? start : (lines_.isEmpty() ? -1 : 0));
        grid_->setFocus();
    } else {
        pages_->setCurrentWidget(editPage_);
    }
}

bool StammFenster::listPage() const { return pages_->currentWidget() == listPage_; }

// Index into lines_ of the selected row, or -1. A row that is current but not selected counts as
// none, so that the buttons do not act on a row the user does not see marked.
int StammFenster::currentLine() const
{
    const int r = grid_->currentRow();
    return (r >= 0 && r < lines_.size() && grid_->selectionModel()->isRowSelected(r, {})) ? r : -1;
}

// An invalid QVariant means that no row is selected; okKlick tests for this.
QVariant StammFenster::currentKey() const
{
    const int r = currentLine();
    return r < 0 ? QVariant() : lines_.at(r).key;
}

// Rebuilds the grid from lines_, so that grid row r is always lines_ entry r. It does not restore
// the selection; the callers do that through makeRowCurrent.
void StammFenster::fillGrid()
{
    filling_ = true;
    grid_->clearContents();
    grid_->setRowCount(lines_.size());
    for (int r = 0; r < lines_.size(); ++r) {
        const auto& z = lines_.at(r);
        // Bounded by both counts: a row may bring fewer cells than there are columns, and surplus
        // cells are dropped.
        for (int c = 0; c < z.cells.size() && c < grid_->columnCount(); ++c) {
            const auto& cell = z.cells.at(c);
            auto* item = new QTableWidgetItem(cell.text);
            // Built without ItemIsUserCheckable, so a tick is for display and a click does not
            // change it.
            Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (cell.editable)
                f |= Qt::ItemIsEditable;
            if (cell.colour) {
                item->setBackground(colour(*cell.colour));
                item->setData(Qt::AccessibleTextRole, output::colourText(*cell.colour));
            }
            if (cell.tick) {
                // A cell with a tick shows nothing beside it, even if its text was set.
                item->setCheckState(*cell.tick ? Qt::Checked : Qt::Unchecked);
                item->setText({});
            }
            item->setFlags(f);
            grid_->setItem(r, c, item);
        }
    }
    filling_ = false;
}

// Reads the list again and keeps the same entry selected, even if sorting or renaming has moved
// it. If the entry is gone, or none was selected, the list ends up without a selection.
void StammFenster::reload()
{
    const int old = currentLine();
    // Copied before lines_ is replaced, as the old entry would be gone by the time it is compared.
    const ListRow before = old >= 0 ? lines_.at(old) : ListRow{};
    lines_ = listLines(descending_);
    fillGrid();
    // Entries that came since the list was shown (a new or renamed row) get their room too.
    if (positioned_ && listPage())
        widenWithinScreen(this, widenColumnsToContents(grid_, grid_->horizontalHeader()));
    int newIndex = -1;
    if (old >= 0) {
        for (int i = 0; i < lines_.size() && newIndex < 0; ++i) {
            const auto& z = lines_.at(i);
            // The id is preferred because it survives a changed key; rows without one, with id 0,
            // are matched by key.
            if (before.id != 0 ? z.id == before.id : z.key == before.key)
                newIndex = i;
        }
    }
    makeRowCurrent(newIndex);
}

// Selects the row, or clears the selection for an index outside the list, so callers can pass -1
// for nothing found.
void StammFenster::makeRowCurrent(int index)
{
    if (index < 0 || index >= lines_.size()) {
        grid_->setCurrentCell(-1, -1);
        grid_->clearSelection();
    } else {
        grid_->setCurrentCell(index, 0);
        grid_->selectRow(index);
    }
    // Called directly as well, because the grid sends no signal when the current cell stays the
    // same, although a reload may have given that row another colour.
    currentChanged();
}

// Selects by key, with id deciding between rows that share it. If ids 10 and 12 both have key 5,
// then id 12 selects the second row, while id 0 or an unknown id selects the first. A key that is
// not found clears the selection.
void StammFenster::setCurrent(const QVariant& key, qint64 id)
{
    int index = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        if (lines_.at(i).key != key)
            continue;
        if (index < 0)
            index = i;
        if (id != 0 && lines_.at(i).id == id) {
            index = i;
            break;
        }
    }
    makeRowCurrent(index);
}

// The direction is kept in descending_, so later reloads keep it too.
void StammFenster::setSorting(bool descending)
{
    descending_ = descending;
    reload();
}

// Brings the large colour field in line with the current row. A negative colour means the row has
// none, and the field is then reset so that the last colour does not linger.
void StammFenster::currentChanged()
{
    const int r = currentLine();
    if (r >= 0 && lines_.at(r).colour >= 0) {
        showColor(largeColor_, lines_.at(r).colour);
    } else {
        largeColor_->setAutoFillBackground(false);
        largeColor_->setProperty("farbe", QVariant());
        largeColor_->setAccessibleDescription(QString());
    }
}

void StammFenster::nachKnopf()
{
    update();
    grid_->setFocus();
}

void StammFenster::newClicked()
{
    // The nested window is finished before the list is read again, so a new row is already
    // included.
    const QVariant key = openNested(nullptr, 1);
    reload();
    // Without a valid key, the row that reload has found again stays selected.
    if (!keyValid(key))
        return;
    // Where rows share a key the new one is the last stored of them.
    qint64 newest = 0;
    // Takes the highest id: of two rows with the same key and ids 7 and 9, the one with 9 is
    // selected.
    for (const ListRow& z : lines_)
        if (z.key == key)
            newest = std::max(newest, z.id);
    setCurrent(key, newest);
}

void StammFenster::editClicked()
{
    const int r = currentLine();
    if (r < 0 || !lineValid(lines_.at(r))) {
        dialoge().hinweis(this, noneMarked());
        return;
    }
    // A copy, because the line is still needed after reload has replaced lines_.
    const ListRow z = lines_.at(r);
    const QVariant key = openNested(&z, 2);
    reload();
    // With an unchanged key reload has already selected the row again. A changed key is looked up
    // here, with the id telling apart rows that share it.
    if (keyValid(key) && key != z.key)
        setCurrent(key, z.id);
}

void StammFenster::deleteClicked()
{
    const int r = currentLine();
    if (r < 0 || !lineValid(lines_.at(r))) {
        dialoge().hinweis(this, noneMarked());
        return;
    }
    const ListRow z = lines_.at(r);
    // No is preset, so pressing Enter by habit does not delete.
    if (dialoge().message(this, deleteQuestion(z), deleteTitle(), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
        != MsgAnswer::Yes)
        return;
    deleteRow(z);
    // Not done through reload, which would look for the deleted row and end without a selection.
    // Instead the position is kept: after deleting index 2 the next entry has moved up to 2, and
    // after deleting the last of five rows, index 4, the selection goes to 3.
    lines_ = listLines(descending_);
    fillGrid();
    makeRowCurrent(lines_.isEmpty() ? -1 : std::min<int>(r, lines_.size() - 1));
}

// First row in the order shown whose name starts with the reply, or -1.
int StammFenster::findRow(const QVariant& reply) const
{
    const QString text = reply.toString();
    for (int i = 0; i < lines_.size(); ++i)
        if (masterdata::startsWithText(lines_.at(i).name, text))
            return i;
    return -1;
}

void StammFenster::searchClicked()
{
    const QVariant reply = fenster().AllgSuch(this, searchDefault(), searchQuestion());
    // Has to come before the search: it may sort the list anew, which would make an index found
    // earlier point to another row.
    beforeSearch();
    const int r = findRow(reply);
    // Without a match this clears the selection, whether or not a message follows.
    makeRowCurrent(r);
    if (r < 0 && searchMessage())
        dialoge().hinweis(this, QStringLiteral("Nichts gefunden...") + QString(30, QLatin1Char(' ')) + QLatin1Char('\n'));
}

// A failed check leaves the window open, and nothing is saved. In list mode without a selection
// listChosen is not called, yet the window still closes as accepted. In delete mode nothing is
// written here.
void StammFenster::okKlick()
{
    if (hBeaArt == EditMode::New || hBeaArt == EditMode::Edit) {
        if (!check())
            return;
        save();
    } else if (hBeaArt == EditMode::List) {
        const QVariant key = currentKey();
        if (key.isValid())
            listChosen(key);
    }
    accept();
}

// Enter in the grid edits an editable cell and otherwise acts as OK. On a colour or tick cell that
// is not editable it does nothing. The key is consumed in all three cases, so that neither the
// grid nor the dialog reacts to it a second time.
bool StammFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == grid_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            const int r = grid_->currentRow(), c = grid_->currentColumn();
            const ListCell* cell = (r >= 0 && r < lines_.size() && c >= 0 && c < lines_.at(r).cells.size())
                ? &lines_.at(r).cells.at(c) : nullptr;
            if (cell && cell->editable) {
                grid_->editItem(grid_->item(r, c));
                return true;
            }
            // A plain text cell, or no cell at all as in an empty list, presses OK.
            if (!cell || (!cell->colour && !cell->tick)) {
                ok_->click();
                return true;
            }
            return true;
        }
    }
    return zoform::eventFilter(o, e);
}

void StammFenster::fitColumns()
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
    // Fitting and placing happen the first time the window is shown; later on it stays where the
    // user has put it. reload also uses the flag, to widen columns only once they have been
    // fitted.
    if (positioned_)
        return;
    positioned_ = true;
    if (listPage())
        fitColumns();
    // Centres on the parent's window, or on the usable screen area when there is no parent.
    QRect reference;
    if (QWidget* p = parentWidget())
        reference = p->window()->frameGeometry();
    else if (QScreen* s = screen())
        reference = s->availableGeometry();
    if (reference.isValid()) {
        // Computed after fitColumns, which may have widened the window; centring earlier would use
        // the old size.
        QRect g = frameGeometry();
        g.moveCenter(reference.center());
        QPoint pos = g.topLeft();
        // Nested form windows sit 100 pixels to the right and 30 down, leaving part of the list
        // behind them visible.
        if (shifted() && hBeaArt >= EditMode::New && hBeaArt <= EditMode::Delete)
            pos += QPoint(100, 30);
        move(pos);
    }
}

void StammFenster::setUpTextField(QLineEdit* field, int width)
{
    field->setMaxLength(width);
    // Room for the whole value of a short field (up to 40 characters of ordinary text).
    const QFontMetrics fm(field->font());
    // A field of 25 characters gets room for 25 letters n plus 14 pixels for frame and margins;
    // one of 200 characters gets room for 40 and scrolls beyond that.
    field->setMinimumWidth(fm.horizontalAdvance(QString(qMin(width, 40), QLatin1Char('n'))) + 14);
    shortcut1(field);
}

void StammFenster::setUpTextField(QPlainTextEdit* field) { shortcut1(field); }

QLineEdit* StammFenster::newDateField()
{
    auto* f = new QLineEdit(this);
    // Exactly the length of a date such as 31.12.2024.
    f->setMaxLength(10);
    f->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    shortcut1(f);
    return f;
}

// Reads a date field into out and reports whether the input was acceptable. On invalid input it
// shows a message and marks the whole text, so that typing replaces it at once.
bool StammFenster::readDate(QLineEdit* field, QDate& out)
{
    if (parseDate(field->text(), out) == DateInput::Invalid) {
        dialoge().hinweis(this, QStringLiteral("Bitte korrigieren Sie das Datum."));
        field->setFocus();
        field->selectAll();
        return false;
    }
    return true;
}

// Returns the open database or throws, so callers can use the reference without testing it.
store::Database& offeneDatenbank()
{
    if (!state().db)
        throw store::Error(store::ErrOpen, QStringLiteral("Die Datenbank ist nicht geöffnet."));
    return *state().db;
}

store::Database& StammFenster::db() { return offeneDatenbank(); }

// Adds a colour row to the form and returns its widgets; the caller shows the initial colour with
// showColor. The click handler keeps a reference to value, so value has to live as long as the
// button: a member of the window, not a local variable.
StammFenster::ColourChoice StammFenster::colourRow(const QString& toolTip, int& value)
{
    auto* line = new QHBoxLayout;
    auto* field = new QLabel(editPage_);
    field->setFixedSize(40, 20);
    field->setFrameShape(QFrame::Box);
    field->setAccessibleName(QStringLiteral("Farbe"));
    auto* button = new QToolButton(editPage_);
    button->setText(QStringLiteral("..."));
    setTexts(button, QString(), toolTip);
    line->addWidget(field);
    line->addWidget(button);
    line->addStretch();
    form_->addRow(QStringLiteral("Farbe:"), line);
    connect(button, &QToolButton::clicked, this, [this, field, &value] {
        // An empty result means that no colour was chosen; value and field then stay as they are.
        if (auto c = dialoge().chooseColour(this, value)) {
            value = *c;
            showColor(field, value);
        }
    });
    return {field, button};
}

// Asks whether a new name should be carried over to the count entries that use the old one. With
// none affected there is no question and the answer is no; otherwise Yes is preset.
bool StammFenster::askCarryName(int count, const QString& what, const QString& old, const QString& newName)
{
    if (count <= 0)
        return false;
    return dialoge().message(this, masterdata::renameQuestion(what, old, newName, count), QStringLiteral("Umbenennen"),
                             MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes)
        == MsgAnswer::Yes;
}

// For "Gruppe" and "Lager" the question begins "Gruppe: Lager", with the rest on the next line.
QString StammFenster::deleteText(const QString& what, const QString& name)
{
    return what + QStringLiteral(": ") + name + QStringLiteral("\nwirklich löschen?\n\n");
}

} // namespace kavendro
