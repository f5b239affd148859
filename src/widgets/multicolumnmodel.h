#pragma once
// The multi-column list's model and delegate: the entries as plain records, from which the view's
// questions are answered when asked, and the room under an entry for its second line.
// Internal to the list.
#include "widgets/multicolumnlist.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>
#include <QVarLengthArray>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace kavendro {

// What the delegate and the list's drawRow ask of an entry, in any of its columns.
enum MultiColumnRole {
    SubTextRole = Qt::UserRole + 1,
    SubHeightRole,
};

// Leaves room under the entry for its second line; the line itself is drawn by the list.
// The room an entry's column needs depends only on its text, weight and picture while the
// list's font, style and picture size stay: each such text is measured once per filling of the
// list (lists repeat reasons, departments and empty columns on every entry).
class MultiColumnDelegate : public QStyledItemDelegate {
public:
    explicit MultiColumnDelegate(MultiColumnList* list);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Forgets what was measured once that is much. A size depends only on its measure and the
    // list's side of it (a change of which forgets all), so it holds for the next entries too:
    // a list filled again with the same or like entries (a day rebuilt, or the next day's)
    // measures only texts it has not met.
    void forgetSizesWhenMany() const
    {
        if (sizes_.size() > 20000)
            sizes_.clear();
    }

    // What a column's size is measured from, besides the list.
    struct Measure {
        QString text;
        bool hasText = false;     // a column past the entry's last part has none at all
        int weight = 0;
        qint64 picture = 0;       // the picture's cache key, 0 none
        friend bool operator==(const Measure&, const Measure&) = default;
        friend size_t qHash(const Measure& m, size_t seed = 0)
        {
            return qHashMulti(seed, m.text, m.hasText, m.weight, m.picture);
        }
    };

private:
    const MultiColumnList::Model* model_;   // the list's, whose entries it measures
    mutable QHash<Measure, QSize> sizes_;
    // The list's side of the measure; a change forgets the sizes.
    mutable QFont font_;
    mutable QFontMetrics metrics_{QFont()};
    mutable QSize pictureSize_;
    mutable const QStyle* style_ = nullptr;
    mutable int lineHeight_ = 0;
};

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
        bool textTip = false;
    };

    explicit Model(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Changes the number of columns; the captions start empty.
    void setColumns(int count);
    void setHeader(int column, const QString& text);
    QString header(int column) const { return headers_.value(column); }
    void setHeaderName(int column, const QString& name);

    void clear();
    void append(const QList<ListEntry>& entries);
    // All entries from now on those of `source`, each made when first asked for.
    void setSource(std::shared_ptr<const ListSource> source);

    Row* row(int index) { return const_cast<Row*>(std::as_const(*this).row(index)); }
    const Row* row(int index) const
    {
        if (index < 0 || index >= count())
            return nullptr;
        return source_ ? &made(index) : &rows_[size_t(index)];
    }

    // What column c of the entry at `index` is measured from (the delegate's cache key), its
    // text pointing into the entry's, and the height the entry's second line adds.
    struct Measured {
        MultiColumnDelegate::Measure measure;
        int subHeight = 0;
    };
    Measured measure(int index, int c) const;

    // Tells the view that the entry changed in columns first..last.
    void changed(int index, const QList<int>& roles, int first = 0, int last = -1);

    // The part of the entry's text shown in column c (from 0).
    static QStringView part(const Row& r, int c);
    static int picture(const Row& r, int c);
    static void setPicture(Row& r, int c, int picture);

    void setImages(const QList<QIcon>& images, const QStringList& names);
    // One font per weight, made from the list's font, for all entries.
    void setBaseFont(const QFont& font);

    // Stable sort by the text of column c (from 0); the view's selection follows its entries.
    void sortBy(int c);

private:
    bool hasImage(int n) const { return n >= 0 && n < images_.size() && !images_[n].isNull(); }
    int count() const { return source_ ? sourceCount_ : int(rows_.size()); }
    void fill(Row& r, const ListEntry& e) const;
    // The same from an entry made for it, whose texts the row takes over.
    void fill(Row& r, ListEntry&& e) const;
    // What fill sets besides the texts (which the row has by then).
    void fillRest(Row& r, const ListEntry& e) const;
    void split(Row& r) const;
    void resplit();
    // The entry of the source, made the first time it is asked for.
    Row& made(int index) const;
    // Makes every entry of the source and keeps them as entries of the list's own.
    void takeSource();
    // The source's entry at the list's place `index`.
    int sourceIndex(int index) const { return order_.empty() ? index : order_[size_t(index)]; }
    // Puts the entries in the order of their ranks (one per entry, in list order; equal ranks
    // keep their order); the source's entries are only moved as places, without being made.
    void sortRanks(const std::vector<int>& ranks);

    std::vector<Row> rows_;
    std::shared_ptr<const ListSource> source_;
    int sourceCount_ = 0;
    mutable std::vector<int> slot_;   // per entry its place in made_, -1 until made
    std::vector<int> order_;          // per entry its source entry once sorted; empty: the same
    mutable std::deque<Row> made_;
    int columns_ = 0;
    QStringList headers_;
    QStringList headerNames_;         // for screen readers, where the header shows no text
    QList<QIcon> images_;
    QStringList imageNames_;
    QFont fonts_[3];
};

} // namespace kavendro
