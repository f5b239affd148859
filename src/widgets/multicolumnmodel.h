#pragma once
// The multi-column list's model and delegate: the entries as plain records, from which the view's
// questions are answered when asked, and the room under an entry for its second line.
// Internal to the list.
#include "widgets/multicolumnlist.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QStyledItemDelegate>
#include <QVarLengthArray>
#include <utility>
#include <vector>

namespace kavendro {

// What the delegate and the list's drawRow ask of an entry, in any of its columns.
enum MultiColumnRole {
    SubTextRole = Qt::UserRole + 1,
    SubHeightRole,
};

// Leaves room under the entry for its second line; the line itself is drawn by the list.
class MultiColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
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

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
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

    void clear();
    void append(const QList<ListEntry>& entries);

    Row* row(int index) { return index >= 0 && size_t(index) < rows_.size() ? &rows_[size_t(index)] : nullptr; }
    const Row* row(int index) const
    {
        return index >= 0 && size_t(index) < rows_.size() ? &rows_[size_t(index)] : nullptr;
    }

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
    void split(Row& r) const;
    void resplit();

    std::vector<Row> rows_;
    int columns_ = 0;
    QStringList headers_;
    QList<QIcon> images_;
    QStringList imageNames_;
    QFont fonts_[3];
};

} // namespace kavendro
