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

// Widens the window by `pixels`, but no further than the screen's available width.
void widenWithinScreen(QWidget* window, int pixels);

} // namespace kavendro
