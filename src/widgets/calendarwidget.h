#pragma once
// What the month and the year calendar have in common: a current day that the program sets one
// part after the other and the user chooses by mouse, the signals for a double click, a key and
// the focus, the screen readers' view of the shown days (a list with one child per day), and
// printing itself on one page.
#include <QDate>
#include <QLocale>
#include <QWidget>

class QPainter;
class QPrinter;

namespace kavendro {

class CalendarWidget : public QWidget {
    Q_OBJECT
public:
    // The current day; set one after the other like the date picker (no date change reported).
    int Day() const { return date_.day(); }
    int Month() const { return date_.month(); }
    int Year() const { return date_.year(); }
    QDate date() const { return date_; }
    void setDay(int day);
    void setMonth(int month);
    void setYear(int year);
    void setDate(const QDate& date);

    // Geometry of a shown day's cell in widget coordinates (empty for a day not shown); the day
    // under a point, invalid when none.
    virtual QRect dayRect(const QDate& date) const = 0;
    virtual QDate dateAt(const QPoint& pos) const = 0;

    // The shown days in order, as screen readers count them: how many, the date of index n, the
    // index of a date (-1 when not shown).
    virtual int shownDayCount() const = 0;
    virtual QDate shownDay(int index) const = 0;
    virtual int shownIndex(const QDate& date) const = 0;
    // What a screen reader reads after a day's date (empty for nothing), and the calendar's
    // name when it has no accessible name of its own.
    virtual QString dayDescription(const QDate& date) const = 0;
    virtual QString defaultAccessibleName() const = 0;

    // Prints what the calendar shows on one page of `printer` (landscape suits it best).
    void print(QPrinter* printer) const;
    // Paints that page with `p`, on a device of `printer`'s resolution, into its printable area
    // from the top left corner.
    void paintPage(QPainter& p, const QPrinter& printer) const;

    // German names of months and weekdays; a month's title ("März 2024").
    static const QLocale& german();
    static QString monthTitle(const QDate& date);

signals:
    // Double click on a day (after it became the current day).
    void doubleClicked();
    // A key was pressed (Qt key code; Enter and Return come too).
    void keyPressed(int key);
    void gotFocus();

protected:
    explicit CalendarWidget(QWidget* parent);
    ~CalendarWidget() override;

    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Shows a day's tool tip (see toolTipFor) over its cell.
    bool event(QEvent* e) override;

    // The tool tip of a shown day; empty for none.
    virtual QString toolTipFor(const QDate&) const { return QString(); }

    // Paints the printed page into `page`, the printer's printable area.
    virtual void paintPrintPage(QPainter& p, const QRect& page) const = 0;
    // The user chose `date` (click, keys, navigation).
    virtual void userSelect(const QDate& date) = 0;
    // Makes a valid, other `date` the current day and tells screen readers; false when nothing
    // changed.
    bool takeUserDate(const QDate& date);

    QDate date_;

private:
    void setComponents(int day, int month, int year);

    int wantDay_ = 1;
};

} // namespace kavendro
