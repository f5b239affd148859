/*
 * Holds the entries in one of two forms: as full records in rows_, or as a source whose entries
 * are made into made_ when first needed, with slot_ and order_ tying the shown rows to them.
 * append() turns the second form into the first, and so does sorting unless the source can name
 * its parts. A record keeps its text whole and notes the places of its separators, so parts are
 * cut out without copying. The delegate measures cells through measure() and remembers sizes by
 * content, so equal cells in different rows share one size.
 */
#include "widgets/multicolumnmodel.h"
#include "widgets/textorder.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace kavendro {

namespace {

// The result picks a font from fonts_ and is the weight in the size key, so setBaseFont() has to
// fill fonts_ in this order.
int weightIndex(int bold) { return bold >= 2 ? 2 : bold == 1 ? 1 : 0; }

} // namespace

MultiColumnDelegate::MultiColumnDelegate(MultiColumnList* list) : QStyledItemDelegate(list), model_(list->model_) {}

// Looks sizes up by what a cell shows. Cells of another model, and wrapped text, whose height
// depends on a width the key does not hold, are measured afresh.
QSize MultiColumnDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const MultiColumnList::Model* model = index.model() == model_ ? model_ : nullptr;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    if (!model || option.features.testFlag(QStyleOptionViewItem::WrapText)) {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.rheight() += index.data(SubHeightRole).toInt();
        return s;
    }
    // A list measures thousands of cells at a time, all with the same font and metrics: a copy
    // of the ones seen is known at once.
    const bool sameFont = option.font.isCopyOf(font_) || option.font == font_;
    const bool sameMetrics = option.fontMetrics == metrics_ || option.fontMetrics.height() == lineHeight_;
    // The key holds just the cell's content, so a change in the other things a size depends on
    // empties the store.
    if (style != style_ || !sameFont || option.decorationSize != pictureSize_ || !sameMetrics) {
        sizes_.clear();
        style_ = style;
        pictureSize_ = option.decorationSize;
        lineHeight_ = option.fontMetrics.height();
    }
    font_ = option.font;
    metrics_ = option.fontMetrics;
    const MultiColumnList::Model::Measured m = model->measure(index.row(), index.column());
    auto it = sizes_.constFind(m.measure);
    if (it == sizes_.cend()) {
        // The text is looked up in place; the size keeps a copy of its own.
        Measure kept = m.measure;
        // Pointer and length force a deep copy; a plain assignment would share the raw data and
        // leave the key pointing at freed text once the entry goes.
        kept.text = QString(kept.text.constData(), kept.text.size());
        it = sizes_.insert(std::move(kept), QStyledItemDelegate::sizeHint(option, index));
    }
    QSize s = *it;
    s.rheight() += m.subHeight;
    return s;
}

void MultiColumnDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int sub = index.data(SubHeightRole).toInt();
    if (sub <= 0) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    // Background (selection) over the whole cell, the entry's own content in the upper part.
    QStyleOptionViewItem full = option;
    // Text and picture are taken out for this first pass, so the style draws the background down
    // to the cell's bottom. The second pass gets a rectangle without the second line: of 40 pixels
    // with a second line of 16, the content is laid out in the upper 24.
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

QVariant MultiColumnList::Model::data(const QModelIndex& index, int role) const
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
        if (c != 0)
            return {};
        if (r->textTip)
            return r->subText.isEmpty() ? part(*r, 0).toString() : part(*r, 0).toString() + QLatin1Char('\n') + r->subText;
        return !r->toolTip.isEmpty() ? QVariant(r->toolTip) : QVariant();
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

QVariant MultiColumnList::Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size())
        return {};
    if (role == Qt::AccessibleTextRole)
        return headers_[section].isEmpty() && section < headerNames_.size() ? QVariant(headerNames_[section]) : QVariant();
    return role == Qt::DisplayRole ? QVariant(headers_[section]) : QVariant();
}

// split() depends on the column count, so the entries are split again after columns_ is set and
// before the view learns that the change is done. Header texts come back empty even for an
// unchanged count and have to be set after this call; headerNames_ stays.
void MultiColumnList::Model::setColumns(int count)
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

void MultiColumnList::Model::setHeaderName(int column, const QString& name)
{
    if (headerNames_.size() < columns_)
        headerNames_.resize(columns_);
    headerNames_[column] = name;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void MultiColumnList::Model::setHeader(int column, const QString& text)
{
    // The week's columns get their headers at every rebuild: the header measures itself again
    // only for a new text.
    if (headers_[column] == text)
        return;
    headers_[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void MultiColumnList::Model::clear()
{
    beginResetModel();
    rows_.clear();   // keeps the room for the next fill
    // slot_ points into made_ and order_ into the source, so they have to go together.
    source_.reset();
    sourceCount_ = 0;
    slot_.clear();
    order_.clear();
    made_.clear();
    endResetModel();
}

void MultiColumnList::Model::fill(Row& r, ListEntry&& e) const
{
    r.text = std::move(e.text);
    r.subText = std::move(e.subText);
    r.toolTip = std::move(e.toolTip);
    fillRest(r, e);
}

void MultiColumnList::Model::fill(Row& r, const ListEntry& e) const
{
    r.text = e.text;
    r.subText = e.subText;
    r.toolTip = e.toolTip;
    fillRest(r, e);
}

// Expects a fresh row whose text is set: split() reads the text, and an invalid colour leaves the
// brush untouched. Pictures for columns that do not exist are dropped.
void MultiColumnList::Model::fillRest(Row& r, const ListEntry& e) const
{
    split(r);
    for (const auto& [column, picture] : e.pictures)
        if (column >= 1 && column <= columns_)
            setPicture(r, column - 1, picture);
    r.subHeight = qMax(0, e.subHeight);
    r.bold = e.bold;
    if (e.color.isValid())
        r.color = QBrush(e.color);
    r.textTip = e.textTip;
}

void MultiColumnList::Model::append(const QList<ListEntry>& entries)
{
    if (entries.isEmpty())
        return;
    takeSource();
    const size_t first = rows_.size();
    const size_t need = first + size_t(entries.size());
    // At least doubles the room, since reserving the exact need would move all rows at each
    // AddItem(): with a capacity of 100, entry 101 asks for 200.
    if (rows_.capacity() < need)
        rows_.reserve(std::max(need, 2 * rows_.capacity()));
    beginInsertRows({}, int(first), int(need) - 1);
    for (const auto& e : entries)
        fill(rows_.emplace_back(), e);
    endInsertRows();
}

void MultiColumnList::Model::setSource(std::shared_ptr<const ListSource> source)
{
    beginResetModel();
    rows_.clear();
    made_.clear();
    sourceCount_ = source ? std::max(0, source->count()) : 0;
    source_ = sourceCount_ > 0 ? std::move(source) : nullptr;
    // -1 marks an entry as not made yet; order_ stays empty until a sort fills it.
    slot_.assign(size_t(sourceCount_), -1);
    order_.clear();
    endResetModel();
}

// Makes the entry at its first use. made_ grows in the order of the requests: if row 7 is asked
// for first, slot_[7] becomes 0, and later calls return that same record with the changes made to
// it.
MultiColumnList::Model::Row& MultiColumnList::Model::made(int index) const
{
    int& slot = slot_[size_t(index)];
    if (slot < 0) {
        slot = int(made_.size());
        fill(made_.emplace_back(), source_->entry(sourceIndex(index)));
    }
    return made_[size_t(slot)];
}

// Turns the source into plain rows in the order shown, so row count and indexes stay the same and
// no signal is needed. The source is released after the loop because made() still asks it.
void MultiColumnList::Model::takeSource()
{
    if (!source_)
        return;
    std::vector<Row> rows;
    rows.reserve(size_t(sourceCount_));
    for (int i = 0; i < sourceCount_; ++i)
        rows.push_back(std::move(made(i)));
    rows_.swap(rows);
    source_.reset();
    sourceCount_ = 0;
    slot_.clear();
    order_.clear();
    made_.clear();
}

// The text points into the entry's own text and holds until that entry changes. hasText keeps a
// column past the last part apart from an empty part, as data() does. Pictures count by
// cacheKey(), not number, so sizes stay right after a new image list.
MultiColumnList::Model::Measured MultiColumnList::Model::measure(int index, int c) const
{
    Measured out;
    MultiColumnDelegate::Measure& m = out.measure;
    const Row* r = row(index);
    if (!r || c < 0 || c >= columns_)
        return out;
    m.hasText = c <= r->ends.size();
    if (m.hasText) {
        const QStringView t = part(*r, c);
        m.text = QString::fromRawData(t.data(), t.size());
    }
    m.weight = weightIndex(r->bold);
    const int n = picture(*r, c);
    m.picture = hasImage(n) ? images_[n].cacheKey() : 0;
    out.subHeight = r->subHeight;
    return out;
}

void MultiColumnList::Model::changed(int index, const QList<int>& roles, int first, int last)
{
    emit dataChanged(this->index(index, first), this->index(index, last < 0 ? columns_ - 1 : last), roles);
}

// A text with n separators has n + 1 parts. In "a;;c" ends holds 1 and 2: part 1 runs from 2 to 2
// and is empty, part 2 from 3 to 4 is "c", and part 3 does not exist. The result points into
// r.text.
QStringView MultiColumnList::Model::part(const Row& r, int c)
{
    if (c > r.ends.size())
        return {};
    const int from = c == 0 ? 0 : r.ends[c - 1] + 1;
    const int to = c < r.ends.size() ? r.ends[c] : int(r.text.size());
    return QStringView(r.text).mid(from, to - from);
}

int MultiColumnList::Model::picture(const Row& r, int c)
{
    for (const auto& [column, picture] : r.pictures)
        if (column == c)
            return picture;
    return -1;
}

void MultiColumnList::Model::setPicture(Row& r, int c, int picture)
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

void MultiColumnList::Model::setImages(const QList<QIcon>& images, const QStringList& names)
{
    images_ = images;
    imageNames_ = names;
    if (count() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1),
                         {Qt::DecorationRole, Qt::AccessibleTextRole});
}

void MultiColumnList::Model::setBaseFont(const QFont& font)
{
    for (int i = 0; i < 3; ++i) {
        fonts_[i] = font;
        fonts_[i].setWeight(i == 2 ? QFont::Bold : i == 1 ? QFont::DemiBold : QFont::Normal);
    }
}

void MultiColumnList::Model::sortBy(int c)
{
    if (count() < 2)
        return;
    if (source_) {
        // A source that says its parts keeps its entries unmade.
        const ListParts parts = source_->partTexts(c);
        if (parts.of.size() == size_t(sourceCount_)) {
            const std::vector<int> textRank = distinctTextRanks(parts.texts);
            std::vector<int> ranks(parts.of.size());
            // Ranks go by shown place, while parts.of goes by the source's order, hence the step
            // through sourceIndex().
            for (int i = 0; i < sourceCount_; ++i)
                ranks[size_t(i)] = textRank[size_t(parts.of[size_t(sourceIndex(i))])];
            sortRanks(ranks);
            return;
        }
        takeSource();
    }
    // The parts point into the entry texts; no text is copied.
    std::vector<QStringView> parts;
    parts.reserve(rows_.size());
    for (const Row& r : rows_)
        parts.push_back(part(r, c));
    sortRanks(textRanks(parts));
}

// Puts the entries in ascending order of rank; equal ranks keep their present order. With ranks 2,
// 0, 1 the old places come out as 1, 2, 0, and newRow, read by old place, becomes 2, 0, 1.
void MultiColumnList::Model::sortRanks(const std::vector<int>& ranks)
{
    // The lists are often filled in order already: one pass finds that out.
    if (std::is_sorted(ranks.begin(), ranks.end()))
        return;
    std::vector<std::pair<int, int>> keyed;   // (rank, place)
    keyed.reserve(ranks.size());
    for (size_t i = 0; i < ranks.size(); ++i)
        keyed.emplace_back(ranks[i], int(i));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // Has to come before anything moves: views and selections note their positions at this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(ranks.size());
    for (size_t i = 0; i < keyed.size(); ++i)
        newRow[size_t(keyed[i].second)] = int(i);
    if (source_) {
        // Made records stay where they are; order_ and slot_ are rearranged instead. Both are
        // built aside first, because sourceIndex() still needs the old order.
        std::vector<int> order(keyed.size()), slot(keyed.size());
        for (size_t i = 0; i < keyed.size(); ++i) {
            order[i] = sourceIndex(keyed[i].second);
            slot[i] = slot_[size_t(keyed[i].second)];
        }
        order_.swap(order);
        slot_.swap(slot);
    } else {
        std::vector<Row> sorted;
        sorted.reserve(rows_.size());
        for (const auto& k : keyed)
            sorted.push_back(std::move(rows_[size_t(k.second)]));
        rows_.swap(sorted);
    }
    keyed.clear();
    // Leads indexes held elsewhere, such as the selected row, to the new places; otherwise the
    // selection would stay where it was and mark another entry.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(index(newRow[size_t(i.row())], i.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Stops at columns_ separators, not columns_ - 1, so that the last column ends at its own: with 2
// columns "a;b;c" gives ends 1 and 3, and part 1 is "b", not "b;c".
void MultiColumnList::Model::split(Row& r) const
{
    r.ends.clear();
    const QStringView text(r.text);
    for (qsizetype at = text.indexOf(u';'); at >= 0 && r.ends.size() < columns_; at = text.indexOf(u';', at + 1))
        r.ends.append(int(at));
}

// Entries of a source that are not made yet need nothing here: made() splits them by the count
// valid then.
void MultiColumnList::Model::resplit()
{
    for (Row& r : rows_)
        split(r);
    for (Row& r : made_)
        split(r);
}

} // namespace kavendro
