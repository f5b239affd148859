#pragma once
// The multi-column list: entries added as ";"-separated texts, one part per column, with column
// pictures from the list's image list, an optional second text line under the entry with its own
// height, a bold attribute and a text colour. Entries count from 0, columns from 1.
// A QTreeView over a model of its own (multicolumnmodel.h) that keeps one plain record per entry and answers the
// view's questions on demand; screen readers read every entry and column.
#include <QColor>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QTreeView>
#include <QVarLengthArray>
#include <memory>
#include <utility>
#include <vector>

namespace kavendro {

class MultiColumnDelegate;

// One entry for AddItems: its text and what the setters below would give it.
struct ListEntry {
    QString text;
    QVarLengthArray<std::pair<int, int>, 2> pictures;   // (column, picture)
    QString subText;
    int subHeight = 0;
    int bold = 0;
    QColor color;                          // invalid: the list's default
    QString toolTip;                       // of the first column
    // No toolTip of its own: the first column's tool tip is that column's text, with the second
    // line below it (made only when shown).
    bool textTip = false;
};

// The texts of one part of every entry's text: each entry names its text among `texts`, where
// entries with the same text mostly share one.
struct ListParts {
    std::vector<QString> texts;
    std::vector<int> of;   // per entry, in entry order: its text's place in texts
};

// Entries made only when the list needs them (when shown, read, sorted or changed): the list
// asks for the count when the entries are set, and for each entry at most once.
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual int count() const = 0;
    virtual ListEntry entry(int index) const = 0;
    // Part `part` (from 0) of every entry's text, when the source can say them without making
    // the entries: the list then sorts by them and makes only the entries it shows. Nothing
    // when it cannot (the list makes every entry to sort them).
    virtual ListParts partTexts(int part) const
    {
        (void)part;
        return {};
    }
};

class MultiColumnList : public QTreeView {
    Q_OBJECT
public:
    explicit MultiColumnList(QWidget* parent = nullptr, int columns = 1);

    // Number of columns (a ";"-text with more parts keeps them all in ListText; the surplus
    // parts are not shown).
    void setColumns(int count);
    int columns() const;

    // Removes all entries.
    void Clearlist();
    // Appends an entry whose columns show the parts of `text` in order; returns its index.
    int AddItem(const QString& text);
    // Appends many entries at once, each as AddItem and the setters would make it (one insertion
    // into the list instead of one per entry and setter).
    void AddItems(const QList<ListEntry>& entries);
    // Replaces all entries by those of `source`, in its order (as Clearlist and AddItems would).
    void setEntries(std::shared_ptr<const ListSource> source);
    // The entry's full text as added, separators included ("" for an index out of range).
    QString ListText(int index) const;
    // The numeric value of the entry text's last six characters (the employee number; 0 for
    // an index out of range).
    int ListKey(int index) const;
    // Number of entries.
    int ListCount() const;

    // Picture shown in `column` of the entry: an index into the image list (-1 or an index
    // without picture shows none).
    void ListColumnPicture(int index, int column, int picture);
    int entryColumnPicture(int index, int column) const;
    // Second, free text line under the entry; its height in pixels, 0 hides it.
    void ListSubText(int index, const QString& text);
    QString entrySubText(int index) const;
    void ListSubHeight(int index, int height);
    int entrySubHeight(int index) const;
    // Bold attribute: 0 normal, 1 semi-bold, 2 (and more) bold.
    void ListFontBold(int index, int value);
    int entryFontBold(int index) const;
    // Text colour of the entry; an invalid colour returns to the list's default.
    void ListForeColor(int index, const QColor& color);
    QColor entryForeColor(int index) const;

    // Header text of a column.
    void ColumnText(int column, const QString& text);
    QString columnHeaderText(int column) const;
    // What screen readers call a column whose header shows no text (a column of pictures).
    void setColumnAccessibleName(int column, const QString& name);
    // Sorts the entries by `column` (ascending, stable, German collation) at once; 0 stops
    // sorting. Entry indexes follow the sorted order afterwards.
    void SortColumn(int column);
    // Selects the entry (0 = the first); an index out of range clears the selection.
    void Selected(int index);
    // The selected entry's index, -1 when none.
    int selectedIndex() const;
    // Redraws the list.
    void Refresh();

    // The image list: picture n is images[n]; `names` are read to screen readers.
    void setImageList(const QList<QIcon>& images, const QStringList& names = {});
    // The default image list: 3 not approved, 4 approved, 6 note.
    static QList<QIcon> defaultImages();
    static QStringList defaultImageNames();

signals:
    // Double click on an entry, with entry and column.
    void entryDoubleClicked(int index, int column);
    // Right click on an entry (-1 on the empty area; the menu key: the selected entry), with
    // entry, column and global position.
    void entryRightClicked(int index, int column, const QPoint& globalPos);
    // The selected entry changed (by the user or by Selected()); -1 when none.
    void entrySelected(int index);
    // The pointer moved over the list.
    void pointerMoved();
    // The list got the keyboard focus.
    void gotFocus();
    // A key was pressed (Qt key code).
    void keyPressed(int key);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    class Model;
    friend class MultiColumnDelegate;   // measures the model's entries
    Model* model_;
    MultiColumnDelegate* delegate_ = nullptr;
    int sortColumn_ = 0;
};

} // namespace kavendro
