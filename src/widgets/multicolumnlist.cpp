#include "widgets/multicolumnlist.h"

namespace kavendro {

MultiColumnList::MultiColumnList(QWidget* parent, int columns) : QTreeWidget(parent) { setColumns(columns); setRootIsDecorated(false); }
void MultiColumnList::setColumns(int count) { setColumnCount(qMax(1, count)); }
void MultiColumnList::Clearlist() { clear(); }
int MultiColumnList::AddItem(const QString& text)
{
    auto* it = new QTreeWidgetItem(text.split(QLatin1Char(';')));
    it->setData(0, Qt::UserRole, text);
    addTopLevelItem(it);
    return topLevelItemCount() - 1;
}
QTreeWidgetItem* MultiColumnList::entry(int index) const { return topLevelItem(index); }
QString MultiColumnList::ListText(int index) const { auto* it = entry(index); return it ? it->data(0, Qt::UserRole).toString() : QString(); }
int MultiColumnList::ListKey(int index) const { return ListText(index).right(6).trimmed().toInt(); }
void MultiColumnList::ListColumnPicture(int, int, int) {}
int MultiColumnList::listColumnPicture(int, int) const { return -1; }
void MultiColumnList::ListSubText(int, const QString&) {}
QString MultiColumnList::listSubText(int) const { return {}; }
void MultiColumnList::ListSubHeight(int, int) {}
int MultiColumnList::listSubHeight(int) const { return 0; }
void MultiColumnList::ListFontBold(int, int) {}
int MultiColumnList::listFontBold(int) const { return 0; }
void MultiColumnList::ListForeColor(int, const QColor&) {}
QColor MultiColumnList::listForeColor(int) const { return {}; }
void MultiColumnList::ColumnText(int column, const QString& text) { headerItem()->setText(column - 1, text); }
QString MultiColumnList::columnHeaderText(int column) const { return headerItem()->text(column - 1); }
void MultiColumnList::SortColumn(int column) { sortColumn_ = column; }
void MultiColumnList::Selected(int index) { setCurrentItem(entry(index)); }
int MultiColumnList::selectedIndex() const { return currentItem() ? indexOfTopLevelItem(currentItem()) : -1; }
void MultiColumnList::Refresh() { viewport()->update(); }
void MultiColumnList::setImageList(const QList<QIcon>& images, const QStringList& names) { images_ = images; imageNames_ = names; }
QList<QIcon> MultiColumnList::defaultImages() { return {}; }
QStringList MultiColumnList::defaultImageNames() { return {}; }
void MultiColumnList::drawRow(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const { QTreeWidget::drawRow(p, o, i); }
void MultiColumnList::mousePressEvent(QMouseEvent* e) { QTreeWidget::mousePressEvent(e); }
void MultiColumnList::mouseMoveEvent(QMouseEvent* e) { QTreeWidget::mouseMoveEvent(e); }
void MultiColumnList::mouseDoubleClickEvent(QMouseEvent* e) { QTreeWidget::mouseDoubleClickEvent(e); }
void MultiColumnList::focusInEvent(QFocusEvent* e) { QTreeWidget::focusInEvent(e); }
void MultiColumnList::keyPressEvent(QKeyEvent* e) { QTreeWidget::keyPressEvent(e); }
void MultiColumnList::applyPicture(QTreeWidgetItem*, int) const {}

} // namespace kavendro
