#include "widgets/treelist.h"

namespace kavendro {

TreeList::TreeList(QWidget* parent, int columns) : QTreeWidget(parent) { setColumnCount(columns); }
void TreeList::removeAll() { clear(); order_.clear(); pending_.clear(); lastTop_ = nullptr; }
int TreeList::addNode(const QString& text, int level, int)
{
    auto* it = new QTreeWidgetItem(text.split(QLatin1Char(';')));
    it->setData(0, Qt::UserRole, text);
    if (level >= 2 && lastTop_) lastTop_->addChild(it);
    else { addTopLevelItem(it); lastTop_ = it; }
    order_.push_back(it);
    return int(order_.size()) - 1;
}
int TreeList::nodeCount() const { return int(order_.size()); }
QTreeWidgetItem* TreeList::node(int index) const { return index >= 0 && index < int(order_.size()) ? order_[index] : nullptr; }
QString TreeList::nodeText(int index) const { auto* it = node(index); return it ? it->data(0, Qt::UserRole).toString() : QString(); }
int TreeList::nodeKey(int index) const { return nodeText(index).right(6).trimmed().toInt(); }
int TreeList::nodeLevel(int index) const { auto* it = node(index); return it ? (it->parent() ? 2 : 1) : 0; }
void TreeList::setNodeForeColor(int, const QColor&) {}
QColor TreeList::nodeForeColor(int) const { return {}; }
bool TreeList::nodeExpanded(int) const { return false; }
void TreeList::setNodeExpanded(int, bool) {}
bool TreeList::nodeSelected(int) const { return false; }
void TreeList::setNodeSelected(int, bool) {}
int TreeList::selectedIndex() const { return -1; }
void TreeList::expandAllNodes() { expandAll(); }
void TreeList::collapseAllNodes() { collapseAll(); }
void TreeList::setNodeSortColumn(int c) { sortColumn_ = c; }
void TreeList::setNodeSortDirection(int d) { sortDirection_ = d; }
void TreeList::sortNodes(int, bool) {}
void TreeList::setColumnHeader(int column, const QString& text) { headerItem()->setText(column - 1, text); }
void TreeList::setColumnShown(int column, bool shown) { setColumnHidden(column - 1, !shown); }
void TreeList::redraw() { viewport()->update(); }
void TreeList::mousePressEvent(QMouseEvent* e) { QTreeWidget::mousePressEvent(e); }
void TreeList::mouseMoveEvent(QMouseEvent* e) { QTreeWidget::mouseMoveEvent(e); }
void TreeList::mouseDoubleClickEvent(QMouseEvent* e) { QTreeWidget::mouseDoubleClickEvent(e); }
void TreeList::keyPressEvent(QKeyEvent* e) { QTreeWidget::keyPressEvent(e); }
void TreeList::flush() const {}
int TreeList::indexOf(QTreeWidgetItem*) const { return -1; }

} // namespace kavendro
