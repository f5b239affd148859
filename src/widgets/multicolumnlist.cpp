#include "widgets/multicolumnlist.h"
#include "widgets/pictures.h"
#include "widgets/textorder.h"

#include <QAbstractTableModel>
#include <QContextMenuEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVarLengthArray>
#include <algorithm>
#include <vector>

namespace kavendro {

namespace {

// What the delegate and drawRow ask of an entry, in any of its columns.
enum Role {
    SubTextRole = Qt::UserRole + 1,
    SubHeightRole,
};

// Leaves room under the entry for its second line; the line itself is drawn by the list.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rheight() += index.data(SubHeightRole).toInt();
        return s;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int sub = index.data(SubHeightRole).toInt();
        if (sub <= 0) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        // Background (selection) over the whole cell, the entry's own content in the upper part.
        QStyleOptionViewItem full = option;
        initStyleOption(&full, index);
        full.text.clear();
        full.icon = QIcon();
        full.features &= ~QStyleOptionViewItem::HasDisplay;
        full.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &full, p, w);
        QStyleOptionViewItem top = option;
        top.rect.setHeight(qMax(0, option.rect.height() - sub));
        QStyledItemDelegate::paint(p, top, index);
    }
};

int weightIndex(int bold) { return bold >= 2 ? 2 : bold == 1 ? 1 : 0; }

} // namespace

// The entries as plain records; the view's questions are answered from them when asked.
class MultiColumnList::Model final : public QAbstractTableModel {
public:
    struct Row {
        QString text;
        // Where the separators after the shown columns' parts stand (at most one per column).
        QVarLengthArray<int, 10> ends;
        QVarLengthArray<std::pair<int, int>, 2> pictures;   // (column from 0, picture)
        QString subText;
        QString toolTip;
        QBrush color;                                      // NoBrush: the list's default
        int subHeight = 0;
        int bold = 0;
    };

    explicit Model(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row* r = row(index.row());
        const int c = index.column();
        if (!r || c < 0 || c >= columns_)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // A column past the text's last part has no text at all, an empty part an empty one.
            return c <= r->ends.size() ? QVariant(part(*r, c).toString()) : QVariant();
        case Qt::DecorationRole: {
            const int n = picture(*r, c);
            return hasImage(n) ? QVariant(images_[n]) : QVariant();
        }
        case Qt::FontRole:
            return fonts_[weightIndex(r->bold)];
        case Qt::ForegroundRole:
            return r->color.style() != Qt::NoBrush ? QVariant(r->color) : QVariant();
        case Qt::ToolTipRole:
            return c == 0 && !r->toolTip.isEmpty() ? QVariant(r->toolTip) : QVariant();
        case Qt::AccessibleTextRole: {
            // A picture-only column reads the picture's name.
            const int n = picture(*r, c);
            if (!hasImage(n) || n >= imageNames_.size() || imageNames_[n].isEmpty() || !part(*r, c).isEmpty())
                return {};
            return imageNames_[n];
        }
        case Qt::AccessibleDescriptionRole:
            return c == 0 && !r->subText.isEmpty() ? QVariant(r->subText) : QVariant();
        case SubTextRole:
            return r->subText;
        case SubHeightRole:
            return r->subHeight;
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
            return {};
        return headers_[section];
    }

    // Changes the number of columns; the captions start empty.
    void setColumns(int count)
    {
        if (count > columns_) {
            beginInsertColumns({}, columns_, count - 1);
            columns_ = count;
            resplit();
            endInsertColumns();
        } else if (count < columns_) {
            beginRemoveColumns({}, count, columns_ - 1);
            columns_ = count;
            resplit();
            endRemoveColumns();
        }
        headers_ = QStringList(columns_);
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    }

    void setHeader(int column, const QString& text)
    {
        headers_[column] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    QString header(int column) const { return headers_.value(column); }

    void clear()
    {
        beginResetModel();
        rows_.clear();   // keeps the room for the next fill
        endResetModel();
    }

    void append(const QList<ListEntry>& entries)
    {
        if (entries.isEmpty())
            return;
        const size_t first = rows_.size();
        const size_t need = first + size_t(entries.size());
        if (rows_.capacity() < need)
            rows_.reserve(std::max(need, 2 * rows_.capacity()));
        beginInsertRows({}, int(first), int(need) - 1);
        for (const auto& e : entries) {
            Row& r = rows_.emplace_back();
            r.text = e.text;
            split(r);
            for (const auto& [column, picture] : e.pictures)
                if (column >= 1 && column <= columns_)
                    setPicture(r, column - 1, picture);
            r.subText = e.subText;
            r.subHeight = qMax(0, e.subHeight);
            r.bold = e.bold;
            if (e.color.isValid())
                r.color = QBrush(e.color);
            r.toolTip = e.toolTip;
        }
        endInsertRows();
    }

    Row* row(int index) { return index >= 0 && size_t(index) < rows_.size() ? &rows_[size_t(index)] : nullptr; }
    const Row* row(int index) const
    {
        return index >= 0 && size_t(index) < rows_.size() ? &rows_[size_t(index)] : nullptr;
    }

    // Tells the view that the entry changed in columns first..last.
    void changed(int index, const QList<int>& roles, int first = 0, int last = -1)
    {
        emit dataChanged(this->index(index, first), this->index(index, last < 0 ? columns_ - 1 : last), roles);
    }

    // The part of the entry's text shown in column c (from 0).
    static QStringView part(const Row& r, int c)
    {
        if (c > r.ends.size())
            return {};
        const int from = c == 0 ? 0 : r.ends[c - 1] + 1;
        const int to = c < r.ends.size() ? r.ends[c] : int(r.text.size());
        return QStringView(r.text).mid(from, to - from);
    }

    static int picture(const Row& r, int c)
    {
        for (const auto& [column, picture] : r.pictures)
            if (column == c)
                return picture;
        return -1;
    }

    static void setPicture(Row& r, int c, int picture)
    {
        auto it = std::find_if(r.pictures.begin(), r.pictures.end(), [c](const auto& p) { return p.first == c; });
        if (picture < 0) {
            if (it != r.pictures.end())
                r.pictures.erase(it);
        } else if (it != r.pictures.end()) {
            it->second = picture;
        } else {
            r.pictures.append({c, picture});
        }
    }

    void setImages(const QList<QIcon>& images, const QStringList& names)
    {
        images_ = images;
        imageNames_ = names;
        if (!rows_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1),
                             {Qt::DecorationRole, Qt::AccessibleTextRole});
    }

    // One font per weight, made from the list's font, for all entries.
    void setBaseFont(const QFont& font)
    {
        for (int i = 0; i < 3; ++i) {
            fonts_[i] = font;
            fonts_[i].setWeight(i == 2 ? QFont::Bold : i == 1 ? QFont::DemiBold : QFont::Normal);
        }
    }

    // Stable sort by the text of column c (from 0); the view's selection follows its entries.
    void sortBy(int c)
    {
        if (rows_.size() < 2)
            return;
        // The compared parts point into the entry texts; no text is copied.
        std::vector<std::pair<QString, int>> keyed;
        keyed.reserve(rows_.size());
        for (size_t i = 0; i < rows_.size(); ++i) {
            const QStringView p = part(rows_[i], c);
            keyed.emplace_back(QString::fromRawData(p.data(), p.size()), int(i));
        }
        const auto less = [](const auto& a, const auto& b) { return textLess(a.first, b.first); };
        // The lists are often filled in order already: one pass finds that out.
        if (std::is_sorted(keyed.begin(), keyed.end(), less))
            return;
        std::stable_sort(keyed.begin(), keyed.end(), less);

        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> newRow(rows_.size());
        std::vector<Row> sorted;
        sorted.reserve(rows_.size());
        for (size_t i = 0; i < keyed.size(); ++i) {
            newRow[size_t(keyed[i].second)] = int(i);
            sorted.push_back(std::move(rows_[size_t(keyed[i].second)]));
        }
        keyed.clear();
        rows_.swap(sorted);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& i : from)
            to.append(index(newRow[size_t(i.row())], i.column()));
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    bool hasImage(int n) const { return n >= 0 && n < images_.size() && !images_[n].isNull(); }

    void split(Row& r) const
    {
        r.ends.clear();
        const QStringView text(r.text);
        for (qsizetype at = text.indexOf(u';'); at >= 0 && r.ends.size() < columns_; at = text.indexOf(u';', at + 1))
            r.ends.append(int(at));
    }

    void resplit()
    {
        for (Row& r : rows_)
            split(r);
    }

    std::vector<Row> rows_;
    int columns_ = 0;
    QStringList headers_;
    QList<QIcon> images_;
    QStringList imageNames_;
    QFont fonts_[3];
};

MultiColumnList::MultiColumnList(QWidget* parent, int columns) : QTreeView(parent), model_(new Model(this))
{
    setColumns(columns);
    model_->setBaseFont(font());
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setMouseTracking(true);
    setItemDelegate(new EntryDelegate(this));
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    setImageList(defaultImages(), defaultImageNames());
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) { emit entrySelected(cur.isValid() ? cur.row() : -1); });
}

void MultiColumnList::setColumns(int count)
{
    model_->setColumns(qMax(1, count));
}

int MultiColumnList::columns() const
{
    return model_->columnCount();
}

int MultiColumnList::ListCount() const
{
    return model_->rowCount();
}

void MultiColumnList::Clearlist()
{
    model_->clear();
}

int MultiColumnList::AddItem(const QString& text)
{
    ListEntry e;
    e.text = text;
    model_->append({e});
    return ListCount() - 1;
}

void MultiColumnList::AddItems(const QList<ListEntry>& entries)
{
    model_->append(entries);
}

QString MultiColumnList::ListText(int index) const
{
    const auto* r = model_->row(index);
    return r ? r->text : QString();
}

int MultiColumnList::ListKey(int index) const
{
    const auto* r = model_->row(index);
    return r ? QStringView(r->text).right(6).trimmed().toInt() : 0;
}

void MultiColumnList::ListColumnPicture(int index, int column, int picture)
{
    auto* r = model_->row(index);
    if (!r || column < 1 || column > columns())
        return;
    Model::setPicture(*r, column - 1, picture);
    model_->changed(index, {Qt::DecorationRole, Qt::AccessibleTextRole}, column - 1, column - 1);
}

int MultiColumnList::entryColumnPicture(int index, int column) const
{
    const auto* r = model_->row(index);
    return r && column >= 1 && column <= columns() ? Model::picture(*r, column - 1) : -1;
}

void MultiColumnList::ListSubText(int index, const QString& text)
{
    if (auto* r = model_->row(index)) {
        r->subText = text;
        model_->changed(index, {SubTextRole, Qt::AccessibleDescriptionRole});
    }
}

QString MultiColumnList::entrySubText(int index) const
{
    const auto* r = model_->row(index);
    return r ? r->subText : QString();
}

void MultiColumnList::ListSubHeight(int index, int height)
{
    if (auto* r = model_->row(index)) {
        r->subHeight = qMax(0, height);
        model_->changed(index, {SubHeightRole});   // the view measures the row again
    }
}

int MultiColumnList::entrySubHeight(int index) const
{
    const auto* r = model_->row(index);
    return r ? r->subHeight : 0;
}

void MultiColumnList::ListFontBold(int index, int value)
{
    if (auto* r = model_->row(index)) {
        r->bold = value;
        model_->changed(index, {Qt::FontRole});
    }
}

int MultiColumnList::entryFontBold(int index) const
{
    const auto* r = model_->row(index);
    return r ? r->bold : 0;
}

void MultiColumnList::ListForeColor(int index, const QColor& color)
{
    if (auto* r = model_->row(index)) {
        r->color = color.isValid() ? QBrush(color) : QBrush();
        model_->changed(index, {Qt::ForegroundRole});
    }
}

QColor MultiColumnList::entryForeColor(int index) const
{
    const auto* r = model_->row(index);
    return r && r->color.style() != Qt::NoBrush ? r->color.color() : QColor();
}

void MultiColumnList::ColumnText(int column, const QString& text)
{
    if (column >= 1 && column <= columns())
        model_->setHeader(column - 1, text);
}

QString MultiColumnList::columnHeaderText(int column) const
{
    return column >= 1 && column <= columns() ? model_->header(column - 1) : QString();
}

void MultiColumnList::SortColumn(int column)
{
    sortColumn_ = column >= 1 && column <= columns() ? column : 0;
    if (sortColumn_ > 0)
        model_->sortBy(sortColumn_ - 1);
}

void MultiColumnList::Selected(int index)
{
    if (index >= 0 && index < ListCount()) {
        const QModelIndex i = model_->index(index, 0);
        setCurrentIndex(i);
        scrollTo(i);
    } else {
        setCurrentIndex(QModelIndex());
        clearSelection();
    }
}

int MultiColumnList::selectedIndex() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() && selectionModel()->rowIntersectsSelection(cur.row(), QModelIndex()) ? cur.row() : -1;
}

void MultiColumnList::Refresh()
{
    viewport()->update();
}

void MultiColumnList::setImageList(const QList<QIcon>& images, const QStringList& names)
{
    model_->setImages(images, names);
}

QList<QIcon> MultiColumnList::defaultImages()
{
    QList<QIcon> l(7);
    l[3] = picture(QStringLiteral("offen"));
    l[4] = picture(QStringLiteral("genehmigt"));
    l[6] = picture(QStringLiteral("notiz"));
    return l;
}

QStringList MultiColumnList::defaultImageNames()
{
    QStringList l(7);
    l[3] = QStringLiteral("nicht genehmigt");
    l[4] = QStringLiteral("genehmigt");
    l[6] = QStringLiteral("Notiz");
    return l;
}

void MultiColumnList::drawRow(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(p, option, index);
    const int sub = index.data(SubHeightRole).toInt();
    const QString text = sub > 0 ? index.data(SubTextRole).toString() : QString();
    if (text.isEmpty())
        return;
    QRect r(option.rect.left(), option.rect.bottom() - sub + 1, viewport()->width() - option.rect.left(), sub);
    r.adjust(6, 0, -4, 0);
    QFont f = font();
    f.setItalic(true);
    if (QFontMetrics(f).height() > sub)
        f.setPixelSize(qMax(6, sub - 2));
    const bool selected = selectionModel() && selectionModel()->rowIntersectsSelection(index.row(), QModelIndex());
    p->save();
    p->setFont(f);
    p->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                QFontMetrics(f).elidedText(text, Qt::ElideRight, r.width()));
    p->restore();
}

void MultiColumnList::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        model_->setBaseFont(font());   // the view lays its rows out again itself
    QTreeView::changeEvent(e);
}

void MultiColumnList::mousePressEvent(QMouseEvent* e)
{
    QTreeView::mousePressEvent(e);
    if (e->button() == Qt::RightButton) {
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid())
            setCurrentIndex(i);
        emit entryRightClicked(i.isValid() ? i.row() : -1, i.isValid() ? i.column() + 1 : 0,
                               e->globalPosition().toPoint());
    }
}

void MultiColumnList::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu key: as a right click in the middle of the selected entry's visible columns.
    if (e->reason() != QContextMenuEvent::Keyboard)
        return;
    const int i = selectedIndex();
    QRect r;
    if (i >= 0) {
        const QHeaderView* h = header();
        const int first = h->logicalIndexAt(-h->offset());
        const int last = h->logicalIndexAt(h->length() - h->offset() - 1);
        r = visualRect(model_->index(i, qMax(0, first))) | visualRect(model_->index(i, qMax(0, last)));
    }
    const QPoint pos = r.isValid() ? r.center() : QPoint(0, 0);
    emit entryRightClicked(i, i >= 0 ? 1 : 0, viewport()->mapToGlobal(pos));
}

void MultiColumnList::mouseMoveEvent(QMouseEvent* e)
{
    QTreeView::mouseMoveEvent(e);
    emit pointerMoved();
}

void MultiColumnList::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeView::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid())
        emit entryDoubleClicked(i.row(), i.column() + 1);
}

void MultiColumnList::focusInEvent(QFocusEvent* e)
{
    QTreeView::focusInEvent(e);
    emit gotFocus();
}

void MultiColumnList::keyPressEvent(QKeyEvent* e)
{
    emit keyPressed(e->key());
    QTreeView::keyPressEvent(e);
}

} // namespace kavendro
