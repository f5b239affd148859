#include "widgets/datepicker.h"
#include "domain/clock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QLocale>

namespace kavendro {

DatePicker::DatePicker(QWidget* parent) : QCalendarWidget(parent)
{
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate today = kavendro::today();
    day_ = today.day();
    month_ = today.month();
    year_ = today.year();
    show_();

    // A day picked by the user (click, keys, month buttons): remembered and reported.
    connect(this, &QCalendarWidget::selectionChanged, this, [this] {
        if (setting_)
            return;
        const QDate d = selectedDate();
        day_ = d.day();
        month_ = d.month();
        year_ = d.year();
        emit dateChange(d);
    });
    connect(this, &QCalendarWidget::activated, this, [this](const QDate& d) { emit doubleClicked(d); });

    // The navigation buttons in German, for the pointer and for screen readers.
    const struct { const char* name; const char* text; } buttons[] = {
        {"qt_calendar_prevmonth", "Voriger Monat"}, {"qt_calendar_nextmonth", "Nächster Monat"},
        {"qt_calendar_monthbutton", "Monat wählen"}, {"qt_calendar_yearbutton", "Jahr wählen"}};
    for (const auto& k : buttons)
        if (auto* b = findChild<QAbstractButton*>(QLatin1String(k.name))) {
            b->setToolTip(QString::fromUtf8(k.text));
            if (b->text().isEmpty())
                b->setAccessibleName(QString::fromUtf8(k.text));
        }

    // The calendar as a whole and its year field, named for screen readers; a window may name the
    // calendar after its use.
    setAccessibleName(QStringLiteral("Kalender"));
    if (auto* year = findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit")))
        year->setAccessibleName(QStringLiteral("Jahr"));

    // The days' grid takes the focus; screen readers announce it by the date it stands for.
    if (auto* days = findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview")))
        days->setAccessibleName(QStringLiteral("Datum"));

    setMouseTracking(true);
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    if (auto* view = findChild<QAbstractItemView*>())
        view->viewport()->installEventFilter(this);
}

int DatePicker::Day() const { return selectedDate().day(); }
int DatePicker::Month() const { return selectedDate().month(); }
int DatePicker::Year() const { return selectedDate().year(); }

void DatePicker::setDay(int day)
{
    day_ = day;
    show_();
}

void DatePicker::setMonth(int month)
{
    month_ = month;
    show_();
}

void DatePicker::setYear(int year)
{
    year_ = year;
    show_();
}

void DatePicker::setDate(const QDate& d)
{
    if (!d.isValid())
        return;
    day_ = d.day();
    month_ = d.month();
    year_ = d.year();
    show_();
}

void DatePicker::show_()
{
    const QDate first(year_, qBound(1, month_, 12), 1);
    if (!first.isValid())
        return;
    const QDate d(first.year(), first.month(), qBound(1, day_, first.daysInMonth()));
    setting_ = true;
    setSelectedDate(d);
    setCurrentPage(d.year(), d.month());
    setting_ = false;
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        emit pointerMoved();
    return QCalendarWidget::eventFilter(watched, event);
}

} // namespace kavendro
