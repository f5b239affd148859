#include "widgets/monthcalendar.h"

#include <QPainter>

namespace kavendro {

struct MonthCalendar::Layout {};

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent), date_(QDate::currentDate()) {}
void MonthCalendar::clearTexts() { texts_.clear(); update(); }
void MonthCalendar::setDayText(int day, const QString& text) { setDateText(QDate(date_.year(), date_.month(), day), text); }
QString MonthCalendar::dayText(int day) const { return dateText(QDate(date_.year(), date_.month(), day)); }
void MonthCalendar::setDateText(const QDate& d, const QString& t) { if (d.isValid()) texts_[d] = t; update(); }
QString MonthCalendar::dateText(const QDate& d) const { return texts_.value(d); }
void MonthCalendar::setDay(int day) { setComponents(day, date_.month(), date_.year()); }
void MonthCalendar::setMonth(int m) { setComponents(wantDay_, m, date_.year()); }
void MonthCalendar::setYear(int y) { setComponents(wantDay_, date_.month(), y); }
void MonthCalendar::setDate(const QDate& d) { if (d.isValid()) setComponents(d.day(), d.month(), d.year()); }
void MonthCalendar::setComponents(int day, int month, int year)
{
    wantDay_ = day;
    QDate first(year, month, 1);
    if (!first.isValid()) return;
    date_ = QDate(year, month, qBound(1, day, first.daysInMonth()));
    update();
}
void MonthCalendar::setWeekNumbers(bool on) { weekNumbers_ = on; update(); }
void MonthCalendar::print(QPrinter*) const {}
void MonthCalendar::paintMonth(QPainter&, const QRect&, bool) const {}
QRect MonthCalendar::dayRect(const QDate&) const { return {}; }
QDate MonthCalendar::dateAt(const QPoint&) const { return {}; }
QSize MonthCalendar::sizeHint() const { return {420, 320}; }
QSize MonthCalendar::minimumSizeHint() const { return {210, 160}; }
void MonthCalendar::paintEvent(QPaintEvent*) {}
void MonthCalendar::mousePressEvent(QMouseEvent*) {}
void MonthCalendar::mouseDoubleClickEvent(QMouseEvent*) {}
void MonthCalendar::keyPressEvent(QKeyEvent* e) { QWidget::keyPressEvent(e); }
void MonthCalendar::focusInEvent(QFocusEvent* e) { QWidget::focusInEvent(e); emit gotFocus(); }
void MonthCalendar::userSelect(const QDate&) {}

} // namespace kavendro
