#pragma once
// Column widths from the contents: lists and grids open with every column readable.
class QAbstractItemView;
class QHeaderView;
class QWidget;

namespace kavendro {

// Makes every visible column of `view` as wide as its header text and its entries need (the
// stretched last column takes what room is left, never less). Returns how many pixels `view`
// lacks to show all columns side by side without scrolling sideways; 0 when they fit.
int fitColumnsToContents(QAbstractItemView* view, QHeaderView* header);
// The same for entries that came later: columns narrower than they now need widen, none
// narrows. Returns how many pixels `view` lacks, as above.
int widenColumnsToContents(QAbstractItemView* view, QHeaderView* header);

// While it lives, widths from contents are measured on the rows in view and those after them, up
// to `rows` rows in all, instead of the header's usual number.
class MeasuredRows {
public:
    MeasuredRows(QHeaderView* header, int rows);
    ~MeasuredRows();
    MeasuredRows(const MeasuredRows&) = delete;
    MeasuredRows& operator=(const MeasuredRows&) = delete;

private:
    QHeaderView* header_;
    int was_;
};

// When the columns lack `lack` pixels (from the two above), the last column no longer stretches
// to the room the others leave, which would cut it, but keeps the width its contents need, and
// the list scrolls sideways; once they fit again, it stretches again.
void keepLastColumnWhole(QAbstractItemView* view, QHeaderView* header, int lack);

// From now on notes whether the user sets a width of the header's columns himself, by dragging
// or double-clicking a handle; widths that the program sets do not count.
void watchColumnSizing(QHeaderView* header);
bool columnsSizedByUser(const QHeaderView* header);

// While it lives, widths set on `header` are the program's own (for watchColumnSizing).
class ProgramSizing {
public:
    explicit ProgramSizing(QHeaderView* header);
    ~ProgramSizing();
    ProgramSizing(const ProgramSizing&) = delete;
    ProgramSizing& operator=(const ProgramSizing&) = delete;

private:
    QHeaderView* header_;
    bool was_;
};

// Widens the window by `pixels`, but no further than the screen's available width.
void widenWithinScreen(QWidget* window, int pixels);

} // namespace kavendro
