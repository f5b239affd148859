/*
 * Shows a two-level list of text nodes in a QTreeView, one ";"-separated part of a node's text per
 * column. The records lie in one flat array, each heading directly before its children. The index
 * callers use, the position in that array and the id inside a model index are the same number, so
 * an index kept across a sort or a replacement may name another node. Methods taking an index or a
 * column check it, turn 1-based columns into 0-based ones and pass the work to the model. Texts
 * from a source are made when first needed, while sorting and fitting columns need them all. User
 * input comes back as signals carrying the same node number.
 */
#include "widgets/treelist.h"
#include "widgets/columnfit.h"
#include "widgets/textorder.h"

#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace kavendro {

namespace {

// The part of a ";"-separated text shown in column c (from 0); empty past the last part.
QStringView part(const QString& text, int c)
{
    // Skips c separators, then cuts up to the next one or the end of the text. For "A;B;C" and c =
    // 1, from becomes 2 and to is 3, which gives "B". The result points into the text, so the text
    // must outlive it.
    qsizetype from = 0;
    for (; c > 0; --c) {
        const qsizetype at = text.indexOf(QLatin1Char(';'), from);
        if (at < 0)
            return {};
        from = at + 1;
    }
    const qsizetype to = text.indexOf(QLatin1Char(';'), from);
    return QStringView(text).mid(from, (to < 0 ? text.size() : to) - from);
}

// "Meier;Lager;001234" gives 1234. Blanks around the number are cut off; six characters that still
// do not form a whole number, or an empty text, give 0.
int keyOf(const QString& text)
{
    return QStringView(text).right(6).trimmed().toInt();
}

} // namespace

// This default makes the whole text just to read its end; a source that knows the number overrides
// it and saves that work.
int TreeListSource::key(int node) const
{
    return keyOf(text(node));
}

// The nodes in display order as plain records: a heading is followed by its children, so the
// children of the node at position p are the positions p+1 .. p+children. A model index carries
// its node's position.
class TreeList::Model final : public QAbstractItemModel {
public:
    // Parent and row are stored so that the view's questions are answered without a search. Both
    // depend on the node's position and must be rewritten whenever nodes move, as sort does.
    struct Node {
        // Mutable because the const text() fills it in on first use.
        mutable QString text;   // made from the source when first asked (null until then)
        int source = -1;        // position in the source; -1 when the text was given
        int parent = -1;        // position of the heading; -1 for a top node
        int row = 0;            // row under the heading, or among the top nodes
        int children = 0;
        QRgb color = 0;
        // A flag of its own, since 0 is also a possible colour value (fully transparent black).
        bool hasColor = false;
    };

    // The header list starts with one empty text per column, so setHeader can assign by position
    // straight away.
    Model(QObject* parent, int columns) : QAbstractItemModel(parent), columns_(columns), headers_(columns) {}

    int columns() const { return columns_; }
    int count() const { return int(nodes_.size()); }
    bool valid(int at) const { return at >= 0 && at < count(); }
    const Node& node(int at) const { return nodes_[size_t(at)]; }
    Node& node(int at) { return nodes_[size_t(at)]; }

    const QString& text(int at) const
    {
        const Node& n = node(at);
        if (n.text.isNull() && n.source >= 0)
            n.text = source_->text(n.source);
        return n.text;
    }
    // Once the text is there the number is read from it; before that the source is asked, so
    // reading a key does not fill in the node's text.
    int key(int at) const
    {
        const Node& n = node(at);
        return n.text.isNull() && n.source >= 0 ? source_->key(n.source) : keyOf(n.text);
    }

    // Needs a valid model index: the id of an invalid one names no node.
    static int position(const QModelIndex& i) { return int(i.internalId()); }
    QModelIndex indexOf(int at, int column = 0) const
    {
        return valid(at) ? createIndex(node(at).row, column, quintptr(at)) : QModelIndex();
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        if (column < 0 || column >= columns_ || row < 0)
            return {};
        // Top nodes are not next to each other in the array, as children lie between them, so
        // their positions come from tops_.
        if (!parent.isValid())
            return size_t(row) < tops_.size() ? createIndex(row, column, quintptr(tops_[size_t(row)])) : QModelIndex();
        const int p = position(parent);
        // Only column 0 of a heading has children, and children have none of their own.
        if (parent.column() != 0 || node(p).parent >= 0 || row >= node(p).children)
            return {};
        // Children follow their heading without a gap: the third child (row 2) of the heading at
        // position 5 is at 5 + 1 + 2 = 8. Whatever changes the array must keep this order.
        return createIndex(row, column, quintptr(p + 1 + row));
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid())
            return {};
        return indexOf(node(position(child)).parent);
    }
    // Moving to another column of the same row keeps the id, so the way through parent() and
    // index() is spared. Other rows take the general way of the base class.
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override
    {
        if (idx.isValid() && row == idx.row() && column >= 0 && column < columns_)
            return createIndex(row, column, idx.internalId());
        return QAbstractItemModel::sibling(row, column, idx);
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (!parent.isValid())
            return int(tops_.size());
        return parent.column() == 0 ? node(position(parent)).children : 0;
    }
    int columnCount(const QModelIndex& = {}) const override { return columns_; }
    bool hasChildren(const QModelIndex& parent = {}) const override { return rowCount(parent) > 0; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // The flag tells the view that it need not ask a level-2 node for children.
        return node(position(index)).parent >= 0 ? f | Qt::ItemNeverHasChildren : f;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int at = position(index);
        switch (role) {
        case Qt::DisplayRole:
            // The first request for any column makes the node's whole text, which is then kept for
            // the other columns.
            return part(text(at), index.column()).toString();
        case Qt::ForegroundRole: {
            const Node& n = node(at);
            return n.hasColor ? QVariant(QBrush(QColor::fromRgba(n.color))) : QVariant();
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_)
            return {};
        return headers_[section];
    }
    void setHeader(int column, const QString& text)
    {
        headers_[column] = text;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }
    QString header(int column) const { return headers_.value(column); }

    // Replaces all nodes by those of the source (none without one).
    void setSource(std::shared_ptr<const TreeListSource> source)
    {
        // The reset drops the view's selection, expanded nodes and model indexes, which would
        // otherwise point at positions in the old array.
        beginResetModel();
        nodes_.clear();
        tops_.clear();
        source_ = std::move(source);
        const int n = source_ ? source_->count() : 0;
        nodes_.reserve(size_t(n));
        for (int i = 0; i < n; ++i) {
            // The reference holds only until the next push, which may move the array. Level and
            // colour are read now, while the text stays null so that text() fetches it later
            // through the source position.
            Node& node = push(source_->level(i));
            node.source = i;
            setColor(node, source_->color(i));
        }
        endResetModel();
    }

    // Appends the nodes at the end (a level-2 node joins the last top node).
    void append(const QList<TreeListNode>& nodes)
    {
        if (nodes.isEmpty())
            return;
        // An empty tree is filled under a model reset; otherwise the rows are announced as
        // insertions, which leaves the selection and expanded nodes as they are.
        const bool reset = nodes_.empty();
        if (reset)
            beginResetModel();
        nodes_.reserve(nodes_.size() + size_t(nodes.size()));
        qsizetype i = 0;
        if (!reset && !tops_.empty()) {
            // The leading level-2 nodes go under the last heading already shown.
            qsizetype k = 0;
            while (k < nodes.size() && nodes[k].level >= 2)
                ++k;
            if (k > 0) {
                const int top = tops_.back();
                const int from = node(top).children;
                // The rows must be announced before the nodes are added, while the model still
                // reports the old count. With 3 children present and k = 2, rows 3 to 4 are
                // announced. The last heading's children end the array, so appending keeps them
                // together.
                beginInsertRows(indexOf(top), from, from + int(k) - 1);
                for (; i < k; ++i)
                    add(nodes[i]);
                endInsertRows();
            }
        }
        if (i < nodes.size()) {
            int newTops = 0;
            for (qsizetype j = i; j < nodes.size(); ++j)
                newTops += nodes[j].level < 2 || (j == i && tops_.empty()) ? 1 : 0;
            // Only the new top rows are announced; their children come along with them. With 3 top
            // nodes present and new levels 1, 2, 2, 1, newTops is 2 and rows 3 to 4 are announced.
            if (!reset)
                beginInsertRows({}, int(tops_.size()), int(tops_.size()) + newTops - 1);
            for (; i < nodes.size(); ++i)
                add(nodes[i]);
            if (!reset)
                endInsertRows();
        }
        if (reset)
            endResetModel();
    }

    void setColor(int at, const QColor& color)
    {
        // The position must be valid; setNodeForeColor checks it beforehand.
        setColor(node(at), color);
        emit dataChanged(indexOf(at, 0), indexOf(at, columns_ - 1), {Qt::ForegroundRole});
    }

    // Stable sort by the text of column c (from 0) of the top nodes (from < 0) or of the
    // children of the node at `from`; with `descendants` the children of every sorted top node too.
    // The view's selection and expanded nodes follow their nodes.
    void sort(int from, int c, bool descending, bool descendants)
    {
        // A level-2 node has no children to sort, so the call ends here for it as for a position
        // out of range.
        if (nodes_.empty() || (from >= 0 && (!valid(from) || node(from).parent >= 0)))
            return;
        // The parts point into the node texts; no text is copied.
        std::vector<QStringView> parts;
        parts.reserve(nodes_.size());
        for (size_t i = 0; i < nodes_.size(); ++i)
            parts.push_back(part(text(int(i)), c));
        // One rank per node, by its old position. From here on, sorting compares whole numbers
        // instead of collating texts again and again.
        const std::vector<int> ranks = textRanks(parts);
        parts.clear();
        const auto less = [&](int a, int b) {
            // Descending swaps the two sides instead of reversing the result, so nodes with equal
            // texts keep their order in both directions.
            return descending ? ranks[size_t(b)] < ranks[size_t(a)] : ranks[size_t(a)] < ranks[size_t(b)];
        };
        auto childrenOf = [&](int top) {
            std::vector<int> out(size_t(node(top).children));
            for (int k = 0; k < node(top).children; ++k)
                out[size_t(k)] = top + 1 + k;
            return out;
        };
        // A copy, because tops_ must keep describing the old order until the layout change is
        // announced. When one heading's children are sorted, the top nodes stay in place.
        std::vector<int> tops = tops_;
        if (from < 0)
            std::stable_sort(tops.begin(), tops.end(), less);

        // newPos maps old positions to new ones. With headings "B" at 0 (children 1, 2) and "A" at
        // 3 (child 4), sorting ascending puts the headings in the order 3, 0. If the children keep
        // their order, newPos is {2, 3, 4, 0, 1} and tops_ becomes {0, 2}.
        std::vector<int> newPos(nodes_.size());
        std::vector<Node> sorted;
        sorted.reserve(nodes_.size());
        for (size_t t = 0; t < tops.size(); ++t) {
            const int top = tops[t];
            // The children are moved together with their heading even when they are not sorted
            // themselves, which keeps them right behind it.
            std::vector<int> kids = childrenOf(top);
            if (from == top || (from < 0 && descendants))
                std::stable_sort(kids.begin(), kids.end(), less);
            const int at = int(sorted.size());
            newPos[size_t(top)] = at;
            sorted.push_back(std::move(node(top)));
            sorted.back().row = int(t);
            for (size_t k = 0; k < kids.size(); ++k) {
                newPos[size_t(kids[k])] = int(sorted.size());
                sorted.push_back(std::move(node(kids[k])));
                sorted.back().parent = at;
                sorted.back().row = int(k);
            }
        }
        // The view notes its selected and expanded nodes as persistent indexes at this signal, so
        // it must come before the swap, while positions, rows and parents are still the old ones.
        emit layoutAboutToBeChanged();
        nodes_.swap(sorted);
        for (size_t t = 0; t < tops_.size(); ++t)
            tops_[t] = newPos[size_t(tops[t])];
        // Taken after the signal, so that the indexes the view has just made are included. Each is
        // moved to its node's new position, with its column kept.
        const QModelIndexList old = persistentIndexList();
        QModelIndexList now;
        now.reserve(old.size());
        for (const QModelIndex& i : old)
            now.append(indexOf(newPos[size_t(position(i))], i.column()));
        changePersistentIndexList(old, now);
        emit layoutChanged();
    }

private:
    static void setColor(Node& n, const QColor& color)
    {
        // An invalid colour takes the node back to the tree's default.
        n.hasColor = color.isValid();
        n.color = n.hasColor ? color.rgba() : 0;
    }

    // A new node at the end; a level-2 node goes under the last top node when there is one.
    Node& push(int level)
    {
        const int at = int(nodes_.size());
        Node& n = nodes_.emplace_back();
        if (level >= 2 && !tops_.empty()) {
            n.parent = tops_.back();
            // The count before the increase is the new child's row: the first child gets row 0.
            // Since the node is appended to the array, this fits only the last heading.
            n.row = node(n.parent).children++;
        } else {
            n.row = int(tops_.size());
            tops_.push_back(at);
        }
        return nodes_.back();
    }
    void add(const TreeListNode& given)
    {
        Node& n = push(given.level);
        n.text = given.text;
        setColor(n, given.color);
    }

    int columns_;
    QStringList headers_;
    std::vector<Node> nodes_;
    std::vector<int> tops_;   // positions of the top nodes in display order
    std::shared_ptr<const TreeListSource> source_;
};

// At least one column, because the tree structure hangs on column 0. The model is a child of the
// tree and is deleted with it.
TreeList::TreeList(QWidget* parent, int columns) : QTreeView(parent), model_(new Model(this, qMax(1, columns)))
{
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view takes one row's height for all and need not measure each node, which would have
    // every text made.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setMouseTracking(true);
    // A double click is reported through nodeDoubleClicked and does not open or close the heading.
    setExpandsOnDoubleClick(false);
    watchColumnSizing(header());
    // Must come after setModel, which creates the selection model connected here.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex&) {
                emit nodeSelectionChanged(cur.isValid() ? Model::position(cur) : -1);
            });
}

void TreeList::removeAll()
{
    model_->setSource(nullptr);
    decorate();
}

void TreeList::addNodes(const QList<TreeListNode>& nodes)
{
    model_->append(nodes);
    decorate();
}

void TreeList::setNodes(std::shared_ptr<const TreeListSource> source)
{
    model_->setSource(std::move(source));
    decorate();
}

int TreeList::addNode(const QString& text, int level, int)
{
    addNodes({TreeListNode{text, level, QColor()}});
    // New nodes go to the end whatever their level, so the last index is the new one.
    return nodeCount() - 1;
}

void TreeList::decorate()
{
    // A flat list needs no room for the branch marks.
    setRootIsDecorated(model_->count() > model_->rowCount());
}

int TreeList::nodeCount() const
{
    return model_->count();
}

QString TreeList::nodeText(int index) const
{
    return model_->valid(index) ? model_->text(index) : QString();
}

int TreeList::nodeKey(int index) const
{
    return model_->valid(index) ? model_->key(index) : 0;
}

int TreeList::nodeLevel(int index) const
{
    if (!model_->valid(index))
        return 0;
    // Levels above 2 are stored as 2, and a level-2 node that found no heading reads as 1.
    return model_->node(index).parent >= 0 ? 2 : 1;
}

void TreeList::setNodeForeColor(int index, const QColor& color)
{
    if (model_->valid(index))
        model_->setColor(index, color);
}

QColor TreeList::nodeForeColor(int index) const
{
    if (!model_->valid(index) || !model_->node(index).hasColor)
        return {};
    return QColor::fromRgba(model_->node(index).color);
}

bool TreeList::nodeExpanded(int index) const
{
    return model_->valid(index) && isExpanded(model_->indexOf(index));
}

void TreeList::setNodeExpanded(int index, bool expanded)
{
    if (model_->valid(index))
        setExpanded(model_->indexOf(index), expanded);
}

bool TreeList::nodeSelected(int index) const
{
    return model_->valid(index) && selectionModel()->isSelected(model_->indexOf(index));
}

void TreeList::setNodeSelected(int index, bool selected)
{
    if (!model_->valid(index))
        return;
    const QModelIndex i = model_->indexOf(index);
    if (selected) {
        // In single selection, making a node current also selects it and replaces the earlier
        // selection.
        setCurrentIndex(i);
        scrollTo(i);
    } else {
        // The current node stays current when it is deselected, which is why selectedIndex does
        // not rely on currentIndex alone.
        selectionModel()->select(i, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
}

int TreeList::selectedIndex() const
{
    const QModelIndex cur = currentIndex();
    if (cur.isValid() && selectionModel()->isSelected(cur.siblingAtColumn(0)))
        return Model::position(cur);
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : Model::position(rows.first());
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
    // Clamped instead of refused: with 4 columns, 0 becomes 1 and 9 becomes 4.
    sortColumn_ = qBound(1, column, model_->columns());
}

void TreeList::setNodeSortDirection(int direction)
{
    // Any value other than 1 means ascending.
    sortDirection_ = direction == 1 ? 1 : 0;
}

void TreeList::sortNodes(int index, bool descendants)
{
    if (index > 0 && !model_->valid(index))
        return;
    // Index 0 stands for the whole tree, not for the children of the first node. For a heading
    // further down, `descendants` changes nothing, as there is no third level.
    model_->sort(index <= 0 ? -1 : index, sortColumn_ - 1, sortDirection_ == 1, descendants);
}

void TreeList::setColumnHeader(int column, const QString& text)
{
    if (column >= 1 && column <= model_->columns())
        model_->setHeader(column - 1, text);
}

QString TreeList::columnHeader(int column) const
{
    return column >= 1 && column <= model_->columns() ? model_->header(column - 1) : QString();
}

void TreeList::setColumnShown(int column, bool shown)
{
    if (column >= 1 && column <= model_->columns())
        setColumnHidden(column - 1, !shown);
}

void TreeList::fitColumns()
{
    const int columns = model_->columns();
    const int count = model_->count();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The widest text of a column is among its longest ones: only those are measured. Each
    // node's text is made once for all columns.
    std::vector<QString> texts;
    texts.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        texts.push_back(model_->text(i));
    auto contentWidth = [&](int c) {
        std::vector<std::pair<qsizetype, int>> longest;
        longest.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            longest.emplace_back(part(texts[size_t(i)], c).size(), i);
        // Length in characters only approximates width in pixels, so the 16 longest texts are
        // measured and not just the longest one.
        const size_t measured = std::min<size_t>(longest.size(), 16);
        std::partial_sort(longest.begin(), longest.begin() + qsizetype(measured), longest.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        int w = 0;
        // The lengths run downwards, so the first empty part ends the measuring.
        for (size_t k = 0; k < measured && longest[k].first > 0; ++k)
            w = std::max(w, itemDelegate()->sizeHint(option, model_->indexOf(longest[k].second, c)).width());
        return w;
    };
    std::vector<int> headerWidth(static_cast<size_t>(columns)), width(static_cast<size_t>(columns));
    int others = 0;
    for (int c = 0; c < columns; ++c) {
        // A hidden column keeps width 0 and header width 0; it takes no room and is never picked
        // below to give way.
        if (isColumnHidden(c))
            continue;
        headerWidth[size_t(c)] = header()->sectionSizeHint(c);
        // The first column's texts are not measured, as it gets whatever room is left.
        if (c == 0)
            continue;
        width[size_t(c)] = std::max(headerWidth[size_t(c)], contentWidth(c));
        others += width[size_t(c)];
    }
    // The room inside the frame, less the scroll bar when the rows, every heading opened, may
    // need one: opening the headings then cuts no column.
    int room = contentsRect().width();
    // Kept at 1 or more, so that the height of all rows together never comes out as zero or
    // negative while there are nodes.
    const int rowHeight = count > 0 ? std::max(1, sizeHintForRow(0)) : std::max(1, fontMetrics().height());
    if (verticalScrollBar()->isVisible() || count * rowHeight > contentsRect().height() - header()->sizeHint().height())
        room -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Columns wider than their headers give way to the first column's header, widest first.
    int lack = headerWidth[0] - (room - others);
    // With room 400, others 350 and a first header of 100, lack is 50. If one column has 140
    // beyond its header and another 100, the first gives all 50, others falls to 300 and the first
    // column gets 100. Each round either ends the lack or brings one column down to its header, so
    // the loop ends.
    while (lack > 0) {
        int widest = -1;
        for (int c = 1; c < columns; ++c)
            if (width[size_t(c)] > headerWidth[size_t(c)]
                && (widest < 0 || width[size_t(c)] - headerWidth[size_t(c)] > width[size_t(widest)] - headerWidth[size_t(widest)]))
                widest = c;
        // Every column is down to its header; the first one still gets its own header's width, and
        // the columns together are then wider than the room.
        if (widest < 0)
            break;
        const int give = std::min(lack, width[size_t(widest)] - headerWidth[size_t(widest)]);
        width[size_t(widest)] -= give;
        others -= give;
        lack -= give;
    }
    width[0] = std::max(headerWidth[0], room - others);
    // Stands until the end of the function and so spans every setColumnWidth call below.
    const ProgramSizing sizing(header());
    for (int c = 0; c < columns; ++c)
        if (!isColumnHidden(c))
            setColumnWidth(c, width[size_t(c)]);
}

bool TreeList::columnsSizedByUser() const
{
    return kavendro::columnsSizedByUser(header());
}

void TreeList::redraw()
{
    viewport()->update();
}

void TreeList::mousePressEvent(QMouseEvent* e)
{
    QTreeView::mousePressEvent(e);
    if (e->button() == Qt::RightButton) {
        const QModelIndex i = indexAt(e->position().toPoint());
        // The clicked node becomes current before the signal goes out, so a receiver that asks for
        // the selected node gets the one under the pointer.
        if (i.isValid())
            setCurrentIndex(i);
        emit nodeRightClicked(i.isValid() ? Model::position(i) : -1, e->globalPosition().toPoint());
    }
}

void TreeList::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu key: as a right click on the selected node.
    if (e->reason() != QContextMenuEvent::Keyboard)
        return;
    const QModelIndex cur = currentIndex();
    const QRect r = cur.isValid() ? visualRect(cur.siblingAtColumn(0)) : QRect();
    // Without a visible rectangle for the node, the position falls back to the top-left corner of
    // the viewport.
    emit nodeRightClicked(cur.isValid() ? Model::position(cur) : -1,
                          viewport()->mapToGlobal(r.isValid() ? r.center() : QPoint()));
}

void TreeList::mouseMoveEvent(QMouseEvent* e)
{
    QTreeView::mouseMoveEvent(e);
    emit pointerMoved();
}

void TreeList::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeView::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QModelIndex i = indexAt(e->position().toPoint());
    // The empty area below the nodes gives no signal here, unlike a right click, which reports -1.
    if (i.isValid())
        emit nodeDoubleClicked(Model::position(i));
}

void TreeList::keyPressEvent(QKeyEvent* e)
{
    // Sent before the view handles the key, so on an arrow key receivers still see the old
    // selection; nodeSelectionChanged follows if the row changes.
    emit keyPressed(e->key());
    QTreeView::keyPressEvent(e);
}

} // namespace kavendro
