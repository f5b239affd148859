/*
 * Translates between callers, who count columns from 1, and the model, which counts them from 0,
 * and turns Qt's events into signals in the callers' counting. A setter looks up the entry's
 * record with row(), changes it in place and then reports the affected roles through changed();
 * without that last step the view would keep showing the old state. For an index without a record,
 * setters do nothing and getters return a neutral value. The second text line belongs to no
 * column, so drawRow() paints it over the finished row, in the strip the delegate leaves free.
 */
#include "widgets/multicolumnlist.h"
#include "widgets/multicolumnmodel.h"
#include "widgets/pictures.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kavendro {

// The order matters: the delegate copies model_ when it is built, and the selection model for
// these entries comes with setModel(), so the connection has to follow it.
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
    // Without tracking, move events come only while a button is held, and pointerMoved() would
    // stay silent when the pointer just passes over.
    setMouseTracking(true);
    delegate_ = new MultiColumnDelegate(this);
    setItemDelegate(delegate_);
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
    // Sizes are remembered by content, not by row, so they stay right when the entries go, but
    // would pile up over many fills.
    delegate_->forgetSizesWhenMany();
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

void MultiColumnList::setEntries(std::shared_ptr<const ListSource> source)
{
    model_->setSource(std::move(source));
    delegate_->forgetSizesWhenMany();
}

QString MultiColumnList::ListText(int index) const
{
    const auto* r = model_->row(index);
    return r ? r->text : QString();
}

int MultiColumnList::ListKey(int index) const
{
    const auto* r = model_->row(index);
    // The number has to fill the last six characters, with leading spaces if need be: "Meier;
    // 42" ends in "    42" and gives 42, while "Meier;7" ends in "eier;7", which is no number and
    // gives 0.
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
        // Stored as given and mapped to a weight when drawn or measured: after 5, entryFontBold()
        // returns 5 and the entry shows bold.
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

void MultiColumnList::setColumnAccessibleName(int column, const QString& name)
{
    if (column >= 1 && column <= columns())
        model_->setHeaderName(column - 1, name);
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
        // Current entry and selection are separate in Qt, so both are reset; an invalid current
        // row reaches entrySelected() as -1.
        setCurrentIndex(QModelIndex());
        clearSelection();
    }
}

int MultiColumnList::selectedIndex() const
{
    const QModelIndex cur = currentIndex();
    // A row can be current without being selected, so both are required.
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
    // Seven places make the picture numbers 3, 4 and 6 valid positions; the others hold null
    // icons. defaultImageNames() has to use the same positions.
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
    // bottom() is the last pixel inside the rectangle, hence the + 1: a row at top 100 with height
    // 40 has bottom 139, and a second line of 16 covers 124 to 139.
    QRect r(option.rect.left(), option.rect.bottom() - sub + 1, viewport()->width() - option.rect.left(), sub);
    r.adjust(6, 0, -4, 0);
    QFont f = font();
    f.setItalic(true);
    // A font too tall for the strip is made smaller: a strip of 14 pixels gives size 12, and the
    // size does not go below 6.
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
    // The cells get their fonts from the model, so without this the entries would keep the old
    // one.
    if (e->type() == QEvent::FontChange)
        model_->setBaseFont(font());   // the view lays its rows out again itself
    QTreeView::changeEvent(e);
}

void MultiColumnList::mousePressEvent(QMouseEvent* e)
{
    QTreeView::mousePressEvent(e);
    if (e->button() == Qt::RightButton) {
        const QModelIndex i = indexAt(e->position().toPoint());
        // Makes the clicked entry current before the signal, so that a receiver asking
        // selectedIndex() gets the entry under the pointer.
        if (i.isValid())
            setCurrentIndex(i);
        emit entryRightClicked(i.isValid() ? i.row() : -1, i.isValid() ? i.column() + 1 : 0,
                               e->globalPosition().toPoint());
    }
}

// A right click was already reported by mousePressEvent(); answering its context menu event too
// would send the signal twice.
void MultiColumnList::contextMenuEvent(QContextMenuEvent* e)
{
    // The menu key: as a right click in the middle of the selected entry's visible columns.
    if (e->reason() != QContextMenuEvent::Keyboard)
        return;
    const int i = selectedIndex();
    QRect r;
    if (i >= 0) {
        const QHeaderView* h = header();
        // logicalIndexAt() adds the scroll offset to its argument, so it is subtracted first: with
        // length 400 and offset 50 the calls ask at -50 and 349, which are content pixels 0 and
        // 399. It returns -1 when it finds no column, hence the qMax below.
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
    // Sent before the view handles the key, so receivers still see the selection from before an
    // arrow key moves it.
    emit keyPressed(e->key());
    QTreeView::keyPressEvent(e);
}

} // namespace kavendro
