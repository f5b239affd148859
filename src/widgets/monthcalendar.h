#pragma once
// The month calendar: one month as a grid of days, each day with a free text, readable in a large
// window (the texts wrap inside their day). Optional week numbers; its own month navigation;
// prints itself. Screen readers read each day with its text (one accessible child per day).
#include "widgets/calendarwidget.h"

#include <QMap>
#include <QTextOption>

class QPainter;
class QToolButton;

namespace kavendro {

class MonthCalendar : public CalendarWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    // Clears all day texts.
    void clearTexts();
    // Text of a day of the shown month (day 1..31; other days are ignored).
    void setDayText(int day, const QString& text);
    QString dayText(int day) const;
    // Text of any date.
    void setDateText(const QDate& date, const QString& text);
    QString dateText(const QDate& date) const;

    // Week numbers (ISO) in a column before Monday.
    void setWeekNumbers(bool on);
    bool weekNumbers() const { return weekNumbers_; }
    // The window title shown above the month in the printout (e.g. the employee's name).
    void setPrintTitle(const QString& title) { printTitle_ = title; }

    // Paints the month (heading and grid) into `area`; used for the screen and for printing.
    void paintMonth(QPainter& p, const QRect& area, bool forPrint) const;

    // Geometry of a day's cell in widget coordinates (empty for a day not shown).
    QRect dayRect(const QDate& date) const override;
    // The day under a point, invalid when none.
    QDate dateAt(const QPoint& pos) const override;

    // For screen readers: the days of the shown month with their texts.
    int shownDayCount() const override;
    QDate shownDay(int index) const override;
    int shownIndex(const QDate& date) const override;
    QString dayDescription(const QDate& date) const override;
    QString defaultAccessibleName() const override;

    // The tool tip of a day: its date and whole text (empty without text).
    QString dayToolTip(const QDate& date) const;
    // `font`, made smaller where needed so that the longest word of `text` fits `width` and, given
    // a `height`, the lines of the whole text fit it (a busy day's list of absent employees).
    static QFont fittingFont(const QFont& font, const QString& text, int width, int height = 0);
    // How `text` in `font` breaks into lines `width` wide: between words, and inside a word only
    // where one word alone is wider than the line, so that no part of it is cut off.
    static QTextOption::WrapMode wrapMode(const QFont& font, const QString& text, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user selected another day (click, keys, navigation): weekday (Monday = 1), day,
    // month, year.
    void dateChange(int weekday, int day, int month, int year);
    // The user moved to another month (the buttons, Page Up/Down).
    void monthChange(int month, int year);

protected:
    // The whole text of a day, also when more entries are there than the day can show.
    QString toolTipFor(const QDate& date) const override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintPrintPage(QPainter& p, const QRect& page) const override;

private:
    struct Layout;
    Layout layoutFor(const QRect& area, bool forPrint) const;
    QFont printFont(const QRect& area, double scale) const;
    struct Style;
    Style styleFor(const QRect& area, bool forPrint) const;
    void paintHeadings(QPainter& p, const Layout& l, const QRect& area, const QFont& dayFont, bool forPrint) const;
    void paintDay(QPainter& p, const QRect& r, const QDate& d, bool weekend, const Style& s, bool forPrint) const;
    void userSelect(const QDate& date) override;

    QMap<QDate, QString> texts_;
    bool weekNumbers_ = false;
    QString printTitle_;
    QToolButton* prev_ = nullptr;
    QToolButton* next_ = nullptr;
};

} // namespace kavendro
