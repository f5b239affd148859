#include "widgets/multicolumnlist.h"
#include "widgets/pictures.h"
#include "widgets/textorder.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

namespace kavendro {

namespace {

enum Role {
    FullTextRole = Qt::UserRole + 1,
    SubTextRole,
    SubHeightRole,
    BoldRole,
    PictureRole,
};

class Entry : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* list = static_cast<const MultiColumnList*>(treeWidget());
        const int c = list ? qMax(0, list->listSortColumn() - 1) : 0;
        return textLess(text(c), other.text(c));
    }

    // The entry's font, the same in every column: kept once instead of per column.
    QVariant data(int column, int role) const override
    {
        if (role == Qt::FontRole && hasFont_ && column >= 0) {
            const QVariant own = QTreeWidgetItem::data(column, role);
            return own.isValid() ? own : QVariant(font_);
        }
        return QTreeWidgetItem::data(column, role);
    }

    void setEntryFont(const QFont& f)
    {
        font_ = f;
        hasFont_ = true;
        if (treeWidget())
            emitDataChanged();
    }

private:
    QFont font_;
    bool hasFont_ = false;
};

// Leaves room under the entry for its second line; the line itself is drawn by the list.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static int subHeight(const QModelIndex& index)
    {
        return index.sibling(index.row(), 0).data(SubHeightRole).toInt();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rheight() += subHeight(index);
        return s;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int sub = subHeight(index);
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

} // namespace

MultiColumnList::MultiColumnList(QWidget* parent, int columns) : QTreeWidget(parent)
{
    setColumns(columns);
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
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
        emit entrySelected(cur ? indexOfTopLevelItem(cur) : -1);
    });
}

void MultiColumnList::setColumns(int count)
{
    setColumnCount(qMax(1, count));
    setHeaderLabels(QStringList(columnCount(), QString()));   // no captions until ColumnText
}

void MultiColumnList::Clearlist()
{
    clear();
}

QTreeWidgetItem* MultiColumnList::newEntry(const QString& text) const
{
    auto* it = new Entry(text.split(QLatin1Char(';')));
    it->setData(0, FullTextRole, text);
    return it;
}

int MultiColumnList::AddItem(const QString& text)
{
    addTopLevelItem(newEntry(text));
    return topLevelItemCount() - 1;
}

void MultiColumnList::AddItems(const QList<ListEntry>& entries)
{
    if (entries.isEmpty())
        return;
    // Items are filled before they join the list, so no change is reported per item.
    QList<QTreeWidgetItem*> items;
    items.reserve(entries.size());
    for (const auto& e : entries) {
        QTreeWidgetItem* it = newEntry(e.text);
        for (const auto& [column, picture] : e.pictures)
            if (column >= 1 && column <= columnCount()) {
                it->setData(column - 1, PictureRole, picture);
                applyPicture(it, column - 1);
            }
        it->setData(0, SubTextRole, e.subText);
        it->setData(0, Qt::AccessibleDescriptionRole, e.subText);
        it->setData(0, SubHeightRole, qMax(0, e.subHeight));
        setBold(it, e.bold);
        if (e.color.isValid())
            setColor(it, e.color);
        if (!e.toolTip.isEmpty())
            it->setToolTip(0, e.toolTip);
        items.append(it);
    }
    addTopLevelItems(items);
    scheduleDelayedItemsLayout();
}

QTreeWidgetItem* MultiColumnList::entry(int index) const
{
    return index >= 0 ? topLevelItem(index) : nullptr;
}

QString MultiColumnList::ListText(int index) const
{
    auto* it = entry(index);
    return it ? it->data(0, FullTextRole).toString() : QString();
}

int MultiColumnList::ListKey(int index) const
{
    return ListText(index).right(6).trimmed().toInt();
}

void MultiColumnList::ListColumnPicture(int index, int column, int picture)
{
    auto* it = entry(index);
    if (!it || column < 1 || column > columnCount())
        return;
    it->setData(column - 1, PictureRole, picture);
    applyPicture(it, column - 1);
}

int MultiColumnList::listColumnPicture(int index, int column) const
{
    auto* it = entry(index);
    if (!it || column < 1 || column > columnCount())
        return -1;
    const QVariant v = it->data(column - 1, PictureRole);
    return v.isValid() ? v.toInt() : -1;
}

void MultiColumnList::applyPicture(QTreeWidgetItem* it, int c) const
{
    const QVariant v = it->data(c, PictureRole);
    const int n = v.isValid() ? v.toInt() : -1;
    const bool has = n >= 0 && n < images_.size() && !images_[n].isNull();
    it->setIcon(c, has ? images_[n] : QIcon());
    // Screen readers: a picture-only column reads the picture's name.
    const QString name = has && n < imageNames_.size() ? imageNames_[n] : QString();
    it->setData(c, Qt::AccessibleTextRole, it->text(c).isEmpty() && !name.isEmpty() ? QVariant(name) : QVariant());
}

void MultiColumnList::ListSubText(int index, const QString& text)
{
    if (auto* it = entry(index)) {
        it->setData(0, SubTextRole, text);
        it->setData(0, Qt::AccessibleDescriptionRole, text);
        viewport()->update();
    }
}

QString MultiColumnList::listSubText(int index) const
{
    auto* it = entry(index);
    return it ? it->data(0, SubTextRole).toString() : QString();
}

void MultiColumnList::ListSubHeight(int index, int height)
{
    if (auto* it = entry(index)) {
        it->setData(0, SubHeightRole, qMax(0, height));
        // The row's height changed: let the view measure it again.
        it->setSizeHint(0, QSize());
        scheduleDelayedItemsLayout();
    }
}

int MultiColumnList::listSubHeight(int index) const
{
    auto* it = entry(index);
    return it ? it->data(0, SubHeightRole).toInt() : 0;
}

void MultiColumnList::ListFontBold(int index, int value)
{
    if (auto* it = entry(index))
        setBold(it, value);
}

void MultiColumnList::setBold(QTreeWidgetItem* it, int value) const
{
    it->setData(0, BoldRole, value);
    // One font per weight for all entries (they share it instead of each making its own).
    if (!entryFontsMade_ || entryFontsFor_ != font()) {
        entryFontsFor_ = font();
        for (int i = 0; i < 3; ++i) {
            entryFonts_[i] = font();
            entryFonts_[i].setWeight(i == 2 ? QFont::Bold : i == 1 ? QFont::DemiBold : QFont::Normal);
        }
        entryFontsMade_ = true;
    }
    const QFont& f = entryFonts_[value >= 2 ? 2 : value == 1 ? 1 : 0];
    if (auto* e = dynamic_cast<Entry*>(it)) {
        e->setEntryFont(f);
        return;
    }
    for (int c = 0; c < columnCount(); ++c)
        it->setFont(c, f);
}

int MultiColumnList::listFontBold(int index) const
{
    auto* it = entry(index);
    return it ? it->data(0, BoldRole).toInt() : 0;
}

void MultiColumnList::ListForeColor(int index, const QColor& color)
{
    if (auto* it = entry(index))
        setColor(it, color);
}

void MultiColumnList::setColor(QTreeWidgetItem* it, const QColor& color) const
{
    for (int c = 0; c < columnCount(); ++c)
        it->setData(c, Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor MultiColumnList::listForeColor(int index) const
{
    auto* it = entry(index);
    if (!it)
        return {};
    const QVariant v = it->data(0, Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void MultiColumnList::ColumnText(int column, const QString& text)
{
    if (column >= 1 && column <= columnCount())
        headerItem()->setText(column - 1, text);
}

QString MultiColumnList::columnHeaderText(int column) const
{
    return column >= 1 && column <= columnCount() ? headerItem()->text(column - 1) : QString();
}

void MultiColumnList::SortColumn(int column)
{
    sortColumn_ = column >= 1 && column <= columnCount() ? column : 0;
    if (sortColumn_ <= 0 || topLevelItemCount() < 2)
        return;
    if (currentItem() || !selectedItems().isEmpty()) {
        sortItems(sortColumn_ - 1, Qt::AscendingOrder);   // keeps the selection in place
        return;
    }
    // As sortItems with the entries' order, but each text's collation key made once; stable.
    const int c = sortColumn_ - 1;
    QList<QTreeWidgetItem*> items = invisibleRootItem()->takeChildren();
    std::vector<std::pair<QCollatorSortKey, QTreeWidgetItem*>> keyed;
    keyed.reserve(size_t(items.size()));
    for (auto* it : items)
        keyed.emplace_back(textKey(it->text(c)), it);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = keyed[size_t(i)].second;
    addTopLevelItems(items);
}

void MultiColumnList::Selected(int index)
{
    if (auto* it = entry(index)) {
        setCurrentItem(it);
        scrollToItem(it);
    } else {
        setCurrentItem(nullptr);
        clearSelection();
    }
}

int MultiColumnList::selectedIndex() const
{
    auto* it = currentItem();
    return it && it->isSelected() ? indexOfTopLevelItem(it) : -1;
}

void MultiColumnList::Refresh()
{
    viewport()->update();
}

void MultiColumnList::setImageList(const QList<QIcon>& images, const QStringList& names)
{
    images_ = images;
    imageNames_ = names;
    for (int i = 0; i < topLevelItemCount(); ++i)
        for (int c = 0; c < columnCount(); ++c)
            applyPicture(topLevelItem(i), c);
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
    QTreeWidget::drawRow(p, option, index);
    const QModelIndex first = index.sibling(index.row(), 0);
    const int sub = first.data(SubHeightRole).toInt();
    const QString text = first.data(SubTextRole).toString();
    if (sub <= 0 || text.isEmpty())
        return;
    QRect r(option.rect.left(), option.rect.bottom() - sub + 1, viewport()->width() - option.rect.left(), sub);
    r.adjust(6, 0, -4, 0);
    QFont f = font();
    f.setItalic(true);
    if (QFontMetrics(f).height() > sub)
        f.setPixelSize(qMax(6, sub - 2));
    const bool selected = selectionModel() && selectionModel()->isSelected(first);
    p->save();
    p->setFont(f);
    p->setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                QFontMetrics(f).elidedText(text, Qt::ElideRight, r.width()));
    p->restore();
}

void MultiColumnList::mousePressEvent(QMouseEvent* e)
{
    QTreeWidget::mousePressEvent(e);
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
    // The menu key: as a right click on the selected entry.
    if (e->reason() != QContextMenuEvent::Keyboard)
        return;
    const int i = selectedIndex();
    const QRect r = i >= 0 ? visualItemRect(topLevelItem(i)) : QRect();
    const QPoint pos = r.isValid() ? r.center() : QPoint(0, 0);
    emit entryRightClicked(i, i >= 0 ? 1 : 0, viewport()->mapToGlobal(pos));
}

void MultiColumnList::mouseMoveEvent(QMouseEvent* e)
{
    QTreeWidget::mouseMoveEvent(e);
    emit pointerMoved();
}

void MultiColumnList::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeWidget::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid())
        emit entryDoubleClicked(i.row(), i.column() + 1);
}

void MultiColumnList::focusInEvent(QFocusEvent* e)
{
    QTreeWidget::focusInEvent(e);
    emit gotFocus();
}

void MultiColumnList::keyPressEvent(QKeyEvent* e)
{
    emit keyPressed(e->key());
    QTreeWidget::keyPressEvent(e);
}

} // namespace kavendro
