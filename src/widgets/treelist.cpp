#include "widgets/treelist.h"
#include "widgets/textorder.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace kavendro {

namespace {

constexpr int FullTextRole = Qt::UserRole + 1;

class Node : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const auto* tree = static_cast<const TreeList*>(treeWidget());
        const int c = tree ? qMax(0, tree->nodeSortColumn() - 1) : 0;
        return textLess(text(c), other.text(c));
    }
};

void sortUnder(QTreeWidgetItem* parent, int column, Qt::SortOrder order, bool descendants)
{
    parent->sortChildren(column, order);
    if (!descendants)
        return;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->childCount() > 0)
            sortUnder(parent->child(i), column, order, true);
}

} // namespace

TreeList::TreeList(QWidget* parent, int columns) : QTreeWidget(parent)
{
    setColumnCount(qMax(1, columns));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setMouseTracking(true);
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
        emit nodeSelectionChanged(cur ? indexOf(cur) : -1);
    });
}

void TreeList::removeAll()
{
    clear();
    order_.clear();
    orderStale_ = false;
    lastTop_ = nullptr;
}

QTreeWidgetItem* TreeList::newNode(const QString& text) const
{
    auto* it = new Node(text.split(QLatin1Char(';')));
    it->setData(0, FullTextRole, text);
    return it;
}

void TreeList::addNodes(const QList<TreeListNode>& nodes)
{
    if (nodes.isEmpty())
        return;
    if (orderStale_)
        node(0);   // brings the display order up to date before appending to it
    // Nodes are filled and joined to their headings before they join the tree, so no change is
    // reported per node; children of a heading already in the tree join it directly.
    QList<QTreeWidgetItem*> tops;
    order_.reserve(order_.size() + size_t(nodes.size()));
    for (const auto& n : nodes) {
        QTreeWidgetItem* it = newNode(n.text);
        if (n.color.isValid())
            setColor(it, n.color);
        if (n.level >= 2 && lastTop_) {
            lastTop_->addChild(it);
        } else {
            tops.append(it);
            lastTop_ = it;
        }
        order_.push_back(it);
    }
    addTopLevelItems(tops);
}

int TreeList::addNode(const QString& text, int level, int)
{
    auto* it = newNode(text);
    if (orderStale_)
        node(0);   // brings the display order up to date before appending to it
    if (level >= 2 && lastTop_) {
        lastTop_->addChild(it);
    } else {
        addTopLevelItem(it);
        lastTop_ = it;
    }
    order_.push_back(it);
    return int(order_.size()) - 1;
}

int TreeList::nodeCount() const
{
    return int(order_.size());
}

QTreeWidgetItem* TreeList::node(int index) const
{
    if (orderStale_) {
        order_.clear();
        std::vector<QTreeWidgetItem*> stack;
        for (int i = topLevelItemCount() - 1; i >= 0; --i)
            stack.push_back(topLevelItem(i));
        while (!stack.empty()) {
            QTreeWidgetItem* it = stack.back();
            stack.pop_back();
            order_.push_back(it);
            for (int i = it->childCount() - 1; i >= 0; --i)
                stack.push_back(it->child(i));
        }
        orderStale_ = false;
    }
    return index >= 0 && index < int(order_.size()) ? order_[size_t(index)] : nullptr;
}

int TreeList::indexOf(QTreeWidgetItem* item) const
{
    node(0);
    const auto it = std::find(order_.begin(), order_.end(), item);
    return it == order_.end() ? -1 : int(it - order_.begin());
}

QString TreeList::nodeText(int index) const
{
    auto* it = node(index);
    return it ? it->data(0, FullTextRole).toString() : QString();
}

int TreeList::nodeKey(int index) const
{
    return nodeText(index).right(6).trimmed().toInt();
}

int TreeList::nodeLevel(int index) const
{
    auto* it = node(index);
    if (!it)
        return 0;
    int level = 1;
    for (auto* p = it->parent(); p; p = p->parent())
        ++level;
    return level;
}

void TreeList::setNodeForeColor(int index, const QColor& color)
{
    if (auto* it = node(index))
        setColor(it, color);
}

void TreeList::setColor(QTreeWidgetItem* it, const QColor& color) const
{
    for (int c = 0; c < columnCount(); ++c)
        it->setData(c, Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

QColor TreeList::nodeForeColor(int index) const
{
    auto* it = node(index);
    if (!it)
        return {};
    const QVariant v = it->data(0, Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

bool TreeList::nodeExpanded(int index) const
{
    auto* it = node(index);
    return it && it->isExpanded();
}

void TreeList::setNodeExpanded(int index, bool expanded)
{
    if (auto* it = node(index))
        it->setExpanded(expanded);
}

bool TreeList::nodeSelected(int index) const
{
    auto* it = node(index);
    return it && it->isSelected();
}

void TreeList::setNodeSelected(int index, bool selected)
{
    auto* it = node(index);
    if (!it)
        return;
    if (selected) {
        setCurrentItem(it);
        scrollToItem(it);
    } else {
        it->setSelected(false);
    }
}

int TreeList::selectedIndex() const
{
    const auto sel = selectedItems();
    return sel.isEmpty() ? -1 : indexOf(sel.first());
}

void TreeList::expandAllNodes()
{
    expandAll();
}

void TreeList::collapseAllNodes()
{
    collapseAll();
}

void TreeList::setNodeSortColumn(int column)
{
    sortColumn_ = qBound(1, column, columnCount());
}

void TreeList::setNodeSortDirection(int direction)
{
    sortDirection_ = direction == 1 ? 1 : 0;
}

void TreeList::sortNodes(int index, bool descendants)
{
    QTreeWidgetItem* from = index <= 0 ? invisibleRootItem() : node(index);
    if (!from)
        return;
    const Qt::SortOrder order = sortDirection_ == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortUnder(from, sortColumn_ - 1, order, descendants);
    orderStale_ = true;
    // Level-2 nodes added later still go to the last level-1 node in display order.
    lastTop_ = topLevelItemCount() > 0 ? topLevelItem(topLevelItemCount() - 1) : nullptr;
}

void TreeList::setColumnHeader(int column, const QString& text)
{
    if (column >= 1 && column <= columnCount())
        headerItem()->setText(column - 1, text);
}

void TreeList::setColumnShown(int column, bool shown)
{
    if (column >= 1 && column <= columnCount())
        setColumnHidden(column - 1, !shown);
}

void TreeList::redraw()
{
    viewport()->update();
}

void TreeList::mousePressEvent(QMouseEvent* e)
{
    QTreeWidget::mousePressEvent(e);
    if (e->button() == Qt::RightButton) {
        QTreeWidgetItem* it = itemAt(e->position().toPoint());
        if (it)
            setCurrentItem(it);
        emit nodeRightClicked(it ? indexOf(it) : -1, e->globalPosition().toPoint());
    }
}

void TreeList::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu key: as a right click on the selected node.
    if (e->reason() != QContextMenuEvent::Keyboard)
        return;
    QTreeWidgetItem* it = currentItem();
    const QRect r = it ? visualItemRect(it) : QRect();
    emit nodeRightClicked(it ? indexOf(it) : -1, viewport()->mapToGlobal(r.isValid() ? r.center() : QPoint()));
}

void TreeList::mouseMoveEvent(QMouseEvent* e)
{
    QTreeWidget::mouseMoveEvent(e);
    emit pointerMoved();
}

void TreeList::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeWidget::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    if (QTreeWidgetItem* it = itemAt(e->position().toPoint()))
        emit nodeDoubleClicked(indexOf(it));
}

void TreeList::keyPressEvent(QKeyEvent* e)
{
    emit keyPressed(e->key());
    QTreeWidget::keyPressEvent(e);
}


} // namespace kavendro
