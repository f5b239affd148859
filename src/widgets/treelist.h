#pragma once
// The tree list: nodes with ";"-separated column texts and a level (1 top, 2 under the nearest
// level-1 node added before), text colours, expand/collapse, sorting by a column in either
// direction over all levels, selection and the node events. Node indexes count from 0 in display
// order (each node before its children, collapsed ones included); columns count from 1.
// Built on QTreeWidget, so screen readers read every node.
#include <QColor>
#include <QPoint>
#include <QTreeWidget>
#include <vector>

namespace kavendro {

// One node for addNodes: its text, level and text colour (invalid: the tree's default).
struct TreeListNode {
    QString text;
    int level = 1;
    QColor color;
};

class TreeList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeList(QWidget* parent = nullptr, int columns = 4);

    // Removes all nodes.
    void removeAll();
    // Adds a node of `level` (1 or 2; a level-2 node without a level-1 node before it becomes
    // level 1) whose columns show the parts of `text`; returns its index. `extra` is unused.
    int addNode(const QString& text, int level, int extra = 0);
    // Appends many nodes at once, each as addNode and setNodeForeColor would make it (one
    // insertion into the tree instead of one per node).
    void addNodes(const QList<TreeListNode>& nodes);
    int nodeCount() const;
    // The node's full text as added; "" out of range.
    QString nodeText(int index) const;
    // Numeric value of the text's last six characters (0 out of range).
    int nodeKey(int index) const;
    int nodeLevel(int index) const;
    void setNodeForeColor(int index, const QColor& color);
    QColor nodeForeColor(int index) const;
    bool nodeExpanded(int index) const;
    void setNodeExpanded(int index, bool expanded);
    bool nodeSelected(int index) const;
    void setNodeSelected(int index, bool selected);
    // Index of the selected node, -1 when none.
    int selectedIndex() const;

    // Expand or collapse every node.
    void expandAllNodes();
    void collapseAllNodes();

    // Sort column (1-based text column) and direction (0 ascending, 1 descending).
    void setNodeSortColumn(int column);
    int nodeSortColumn() const { return sortColumn_; }
    void setNodeSortDirection(int direction);
    // Sorts the siblings under node `index` (0: the whole tree from the first node) with the
    // sort column and direction; with `descendants` every level below as well. Stable: equal
    // texts keep their order.
    void sortNodes(int index = 0, bool descendants = true);

    // Header text of a column, and whether the column is shown.
    void setColumnHeader(int column, const QString& text);
    void setColumnShown(int column, bool shown);

    void redraw();

signals:
    // The selected node changed (index, -1 for none).
    void nodeSelectionChanged(int index);
    // Double click on a node.
    void nodeDoubleClicked(int index);
    // A key was pressed (Qt key code; Enter and Return both come as such).
    void keyPressed(int key);
    // Right click on a node (-1 on the empty area; the menu key: the selected node), with the
    // global pointer position.
    void nodeRightClicked(int index, const QPoint& globalPos);
    // The pointer moved over the tree.
    void pointerMoved();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QTreeWidgetItem* node(int index) const;
    int indexOf(QTreeWidgetItem* item) const;
    QTreeWidgetItem* newNode(const QString& text) const;
    void setColor(QTreeWidgetItem* item, const QColor& color) const;

    mutable std::vector<QTreeWidgetItem*> order_;   // display order; rebuilt when stale
    mutable bool orderStale_ = false;
    QTreeWidgetItem* lastTop_ = nullptr;
    int sortColumn_ = 1;
    int sortDirection_ = 0;
};

} // namespace kavendro
