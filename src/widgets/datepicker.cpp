#include "widgets/datepicker.h"

namespace kavendro {

DatePicker::DatePicker(QWidget* parent) : QCalendarWidget(parent) {}
int DatePicker::Day() const { return selectedDate().day(); }
int DatePicker::Month() const { return selectedDate().month(); }
int DatePicker::Year() const { return selectedDate().year(); }
void DatePicker::setDay(int day) { day_ = day; show_(); }
void DatePicker::setMonth(int month) { month_ = month; show_(); }
void DatePicker::setYear(int year) { year_ = year; show_(); }
void DatePicker::setDate(const QDate& d) { day_ = d.day(); month_ = d.month(); year_ = d.year(); show_(); }
void DatePicker::show_()
{
    setting_ = true;
    QDate first(year_, month_, 1);
    setSelectedDate(QDate(year_, month_, qMin(day_, first.daysInMonth())));
    setting_ = false;
}
bool DatePicker::eventFilter(QObject* w, QEvent* e) { return QCalendarWidget::eventFilter(w, e); }

} // namespace kavendro
