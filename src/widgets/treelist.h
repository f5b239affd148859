#pragma once
// The tree list: nodes with ";"-separated column texts and a level (1 top, 2 under the nearest
// level-1 node added before), text colours, expand/collapse, sorting by a column in either
// direction over all levels, selection and the node events. Node indexes count from 0 in display
// order (each node before its children, collapsed ones included); columns count from 1.
// A QTreeView over a model of its own that keeps one plain record per node and answers the
// view's questions on demand; the nodes' texts may come from a source that makes them only when
// asked. Screen readers read every node and column.
#include <QColor>
#include <QPoint>
#include <QTreeView>
#include <memory>

namespace kavendro {

// One node for addNodes: its text, level and text colour (invalid: the tree's default).
struct TreeListNode {
    QString text;
    int level = 1;
    QColor color;
};

// Nodes whose texts are made only when the tree needs them (when shown, read, sorted or asked
// for): the tree asks for the count, each node's level and colour when the nodes are set, and
// for a node's text at most once.
class TreeListSource {
public:
    virtual ~TreeListSource() = default;
    virtual int count() const = 0;
    virtual int level(int node) const = 0;
    virtual QColor color(int node) const = 0;
    // The node's full text, its columns separated by ";".
    virtual QString text(int node) const = 0;
    // The number in the text's last six characters, when the source knows it without the text.
    virtual int key(int node) const;
};

class TreeList : public QTreeView {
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
    // Replaces all nodes by those of `source`, in its order (as removeAll and addNodes would).
    void setNodes(std::shared_ptr<const TreeListSource> source);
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
    void setNodeSortDirection(int direction);
    // Sorts the siblings under node `index` (0: the whole tree from the first node) with the
    // sort column and direction; with `descendants` every level below as well. Stable: equal
    // texts keep their order.
    void sortNodes(int index = 0, bool descendants = true);

    // Header text of a column, and whether the column is shown.
    void setColumnHeader(int column, const QString& text);
    QString columnHeader(int column) const;
    void setColumnShown(int column, bool shown);
    // Widths from the contents: every shown column after the first as wide as its header and
    // its widest text, the first column the room that is left (at least its header); within the
    // tree's width as far as the headers allow, with every heading opened.
    void fitColumns();
    // Whether the user has set a column's width himself (by dragging or double-clicking the
    // header's handle).
    bool columnsSizedByUser() const;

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
    void decorate();

    class Model;
    Model* model_;
    int sortColumn_ = 1;
    int sortDirection_ = 0;
};

} // namespace kavendro
