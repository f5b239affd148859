#pragma once
// The date picker: one month with a selected day. Day, month and year can be set one after the
// other from the program; no date change is reported for such sets (nor for the intermediate
// dates), only for a day the user picks.
#include <QCalendarWidget>
#include <QDate>

namespace kavendro {

class DatePicker : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // The selected day.
    int Day() const;
    int Month() const;
    int Year() const;
    QDate date() const { return selectedDate(); }

    // Set one after the other: the picker shows the resulting day's month with the day selected.
    // A day the month lacks (31 in a 30-day month, 29.02. outside a leap year) is shown as the
    // month's last day meanwhile and comes back when month or year make it valid.
    void setDay(int day);
    void setMonth(int month);
    void setYear(int year);
    // All three at once.
    void setDate(const QDate& date);

signals:
    // The user has picked another day.
    void dateChange(const QDate& date);
    // Double click (or Enter) on a day.
    void doubleClicked(const QDate& date);
    // The pointer moved over the picker.
    void pointerMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_();

    int day_ = 1, month_ = 1, year_ = 2000;
    bool setting_ = false;
};

} // namespace kavendro
