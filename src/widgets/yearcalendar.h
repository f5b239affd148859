#pragma once
// The year calendar: twelve, six or four months side by side, each day with its own colour and
// font (addressed by month and day; they apply to the year shown). A current day set by clicking
// or the arrow keys. Two looks through five properties: background, inset display, border type,
// level depth and title colour. Prints the shown months with a title and a legend. Screen readers
// read each shown day with its date and marking (one accessible child per day).
#include "widgets/calendarwidget.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>

class QPainter;

namespace kavendro {

class YearCalendar : public CalendarWidget {
    Q_OBJECT
public:
    explicit YearCalendar(QWidget* parent = nullptr);

    // First shown month (1..12) and year.
    int StartMonth() const { return startMonth_; }
    int StartYear() const { return startYear_; }
    void setStartMonth(int month);
    void setStartYear(int year);
    // Layout: 0 twelve months (3 rows of 4), 2 six months (2 rows of 3), 4 four months (2 of 2).
    int DisplayType() const { return displayType_; }
    void setDisplayType(int type);
    int monthCount() const;
    // The first days of the shown months, in order.
    QList<QDate> shownMonths() const;

    // The look.
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    bool InsetDisplay() const { return inset_; }
    void setInsetDisplay(bool on);
    int BorderType() const { return borderType_; }     // 0 none, 1 line, 2 raised, 3 sunken
    void setBorderType(int type);
    int LevelDepth() const { return levelDepth_; }     // width of the 3-D edges in pixels
    void setLevelDepth(int depth);
    QColor TitleColor() const { return titleColor_; }
    void setTitleColor(const QColor& c);

    // The current day (Day, Month, Year, date and their setters): one that is not shown is kept
    // but not marked.

    // Colour and font of a day (month 1..12, day 1..31); font 0 normal, 1 bold.
    void setDayColor(int month, int day, const QColor& colour);
    QColor dayColor(int month, int day) const;    // invalid when none
    void setDayFont(int month, int day, int font);
    int dayFont(int month, int day) const;
    // What a marked day stands for ("Urlaub, nicht genehmigt", a holiday's name): read by screen
    // readers and shown as the day's tool tip; empty when none.
    void setDayText(int month, int day, const QString& text);
    QString dayText(int month, int day) const;
    // Clears the colours, fonts and texts of all days.
    void clearDayAttributes();

    // Printing: the title above the months (the employee and the year) and the legend below them,
    // each a colour with its meaning, followed by `note` ("fett dargestellte Einträge ...").
    using LegendEntry = QPair<QColor, QString>;
    void setPrintTitle(const QString& title) { printTitle_ = title; }
    void setPrintLegend(const QList<LegendEntry>& legend, const QString& note);
    // print() puts the shown months, in the shown arrangement, on the page.
    // Paints the months into `area`; for printing with the title and legend, in black on white.
    void paintYear(QPainter& p, const QRect& area, bool forPrint) const;

    // Geometry of a shown day's cell (empty when not shown); the shown day under a point.
    QRect dayRect(const QDate& date) const override;
    QDate dateAt(const QPoint& pos) const override;
    QString toolTipFor(const QDate& date) const override;
    bool isShown(const QDate& date) const;

    // For screen readers: the shown days counted through the shown months, with their marking.
    int shownDayCount() const override;
    QDate shownDay(int index) const override;
    int shownIndex(const QDate& date) const override;
    QString dayDescription(const QDate& date) const override;
    QString defaultAccessibleName() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user made another day the current one (click or keys).
    void dateChange(int day, int month, int year);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintPrintPage(QPainter& p, const QRect& page) const override;

private:
    struct MonthBox {
        QDate first;
        QRect frame, title, weekdays, grid;
        double cellW = 0, cellH = 0;
        QRect cell(int row, int col) const;
    };
    QList<MonthBox> boxes() const;
    QList<MonthBox> boxes(const QRect& area, const QFontMetrics& fm, int gap) const;
    int paintLegend(QPainter* p, const QRect& area, const QFont& font) const;
    void userSelect(const QDate& date) override;
    static int key(int month, int day) { return month * 100 + day; }

    int startMonth_ = 1;
    int startYear_;
    int displayType_ = 0;
    QColor backColor_ = Qt::white;
    bool inset_ = true;
    int borderType_ = 3;
    int levelDepth_ = 2;
    QColor titleColor_ = Qt::white;
    QHash<int, QColor> colours_;
    QHash<int, int> fonts_;
    QHash<int, QString> texts_;
    QString printTitle_;
    QList<LegendEntry> legend_;
    QString legendNote_;
};

} // namespace kavendro
