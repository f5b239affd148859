/*
 * Draws one month as a grid of day cells, on screen and in print, keeps a text per date, and turns
 * keys and arrow buttons into a new current day. The month shown follows from the current day in
 * the base class. The geometry is worked out afresh for each painting, hit test and cell query, so
 * that drawing and mouse agree without stored rectangles. Painting goes from paintMonth through
 * the headings to the single days, with one flag choosing between screen and print. What the user
 * chooses passes through userSelect, which lets the base class take the date before any signal
 * goes out.
 */
#include "widgets/monthcalendar.h"

#include "domain/dates.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QPainter>
#include <QToolButton>

namespace kavendro {

// The geometry of one month within one area. It holds for the current day and font at the time of
// layoutFor, so it is used at once and not kept.
struct MonthCalendar::Layout {
    QRect title;          // month and year
    QRect weekdays;       // the row of weekday names
    QRect grid;           // the day cells (week number column included)
    int weekColumn = 0;   // width of the week number column (0 when off)
    int rows = 6;
    double cellW = 0, cellH = 0;
    QDate firstShown;     // the Monday of the first row

    QRect cell(int row, int col) const
    {
        const int x0 = grid.left() + weekColumn;
        // Both edges are cut down from the exact position, so neighbours share an edge and no gap
        // opens. With cells 14.29 wide, column 0 runs from 0 to 14 and column 3 from 42 to 57, one
        // pixel wider.
        const int l = x0 + int(col * cellW), r = x0 + int((col + 1) * cellW);
        const int t = grid.top() + int(row * cellH), b = grid.top() + int((row + 1) * cellH);
        return QRect(l, t, r - l, b - t);
    }
};

MonthCalendar::MonthCalendar(QWidget* parent) : CalendarWidget(parent)
{
    setAutoFillBackground(false);

    auto makeButton = [this](Qt::ArrowType arrow, const QString& name, int step) {
        auto* b = new QToolButton(this);
        b->setArrowType(arrow);
        b->setAutoRaise(true);
        // A click on an arrow leaves the keyboard focus where it is, so the arrow keys go on
        // working in the calendar.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(name);
        b->setAccessibleName(name);
        // The date is read at the click, not when the button is made. addMonths falls back to the
        // month's last day where needed: 31 January leads to the end of February.
        connect(b, &QToolButton::clicked, this, [this, step] { userSelect(date_.addMonths(step)); });
        return b;
    };
    prev_ = makeButton(Qt::LeftArrow, QStringLiteral("Voriger Monat"), -1);
    next_ = makeButton(Qt::RightArrow, QStringLiteral("Nächster Monat"), 1);
}

void MonthCalendar::clearTexts()
{
    texts_.clear();
    update();
}

void MonthCalendar::setDayText(int day, const QString& text)
{
    // The day counts in the current month, so the current day must be set before the texts. A day
    // the month lacks gives an invalid date, which setDateText ignores.
    setDateText(QDate(date_.year(), date_.month(), day), text);
}

QString MonthCalendar::dayText(int day) const
{
    return dateText(QDate(date_.year(), date_.month(), day));
}

void MonthCalendar::setDateText(const QDate& d, const QString& text)
{
    if (!d.isValid())
        return;
    // An empty text removes the entry, so the map holds no blank days.
    if (text.isEmpty())
        texts_.remove(d);
    else
        texts_[d] = text;
    update();
}

QString MonthCalendar::dateText(const QDate& d) const
{
    return texts_.value(d);
}

int MonthCalendar::shownDayCount() const { return date_.daysInMonth(); }

QDate MonthCalendar::shownDay(int index) const { return QDate(date_.year(), date_.month(), index + 1); }

int MonthCalendar::shownIndex(const QDate& d) const
{
    return d.isValid() && d.month() == date_.month() && d.year() == date_.year() ? d.day() - 1 : -1;
}

QString MonthCalendar::dayDescription(const QDate& d) const { return dateText(d); }

QString MonthCalendar::defaultAccessibleName() const { return QStringLiteral("Monat ") + monthTitle(date_); }

void MonthCalendar::setWeekNumbers(bool on)
{
    weekNumbers_ = on;
    update();
}

MonthCalendar::Layout MonthCalendar::layoutFor(const QRect& area, bool forPrint) const
{
    Layout l;
    const QFontMetrics fm = forPrint ? QFontMetrics(printFont(area, 1.6)) : fontMetrics();
    const int titleH = forPrint ? fm.height() * 2 : qMax(fm.height() + 8, 24);
    l.title = QRect(area.left(), area.top(), area.width(), titleH);
    const QFontMetrics wm = forPrint ? QFontMetrics(printFont(area, 1.0)) : fontMetrics();
    l.weekdays = QRect(area.left(), l.title.bottom() + 1, area.width(), wm.height() + 6);
    // bottom() is the last pixel inside a rectangle, so this difference is exactly the height
    // left: with the weekdays ending at 49 and the area at 299, the grid gets 250 pixels from 50
    // on.
    l.grid = QRect(area.left(), l.weekdays.bottom() + 1, area.width(), area.bottom() - l.weekdays.bottom());
    l.weekColumn = weekNumbers_ ? wm.horizontalAdvance(QStringLiteral("KW 53")) + 8 : 0;
    const QDate first(date_.year(), date_.month(), 1);
    // Weekdays count from Monday as 1, so a month that starts on a Monday moves by 0. March 2024
    // starts on a Friday (5), which goes back 4 days to 26 February.
    l.firstShown = first.addDays(1 - first.dayOfWeek());
    const QDate last(date_.year(), date_.month(), date_.daysInMonth());
    // From 26 February to 31 March 2024 are 34 days; 34 / 7 + 1 gives 5 rows. The count varies
    // from 4, for a February of 28 days starting on a Monday, to 6.
    l.rows = int(l.firstShown.daysTo(last) / 7) + 1;
    // At least one pixel is shared out, even in a tiny widget, because dateAt divides by the cell
    // size.
    l.cellW = qMax(1, l.grid.width() - l.weekColumn) / 7.0;
    l.cellH = qMax(1, l.grid.height()) / double(l.rows);
    return l;
}

QFont MonthCalendar::printFont(const QRect& area, double scale) const
{
    QFont f = font();
    // The size follows the page height and not the device's resolution: an area 4500 high gives
    // 100 pixels at scale 1.0 and 160 at 1.6.
    f.setPixelSize(qMax(6, int(area.height() / 45.0 * scale)));
    return f;
}

void MonthCalendar::paintPrintPage(QPainter& p, const QRect& page) const { paintMonth(p, page, true); }

// Colours and fonts of a month: the widget's own on screen, black on white in print.
struct MonthCalendar::Style {
    QColor base, text, grid, outside, weekend;
    QFont dayFont, numberFont, textFont;
    int numberHeight = 0;
};

MonthCalendar::Style MonthCalendar::styleFor(const QRect& area, bool forPrint) const
{
    const QPalette& pal = palette();
    Style s;
    s.base = forPrint ? QColor(Qt::white) : pal.color(QPalette::Base);
    s.text = forPrint ? QColor(Qt::black) : pal.color(QPalette::Text);
    s.grid = forPrint ? QColor(Qt::black) : pal.color(QPalette::Mid);
    s.outside = forPrint ? QColor(235, 235, 235) : pal.color(QPalette::AlternateBase).darker(104);
    s.weekend = forPrint ? QColor(245, 245, 245) : pal.color(QPalette::AlternateBase);
    s.dayFont = forPrint ? printFont(area, 1.0) : font();
    s.numberFont = s.dayFont;
    s.numberFont.setBold(true);
    s.textFont = s.dayFont;
    // Done for print alone: printFont sets a pixel size there, while the widget's font may be
    // given in points and then reports -1 as its pixel size.
    if (forPrint)
        s.textFont.setPixelSize(qMax(6, int(s.dayFont.pixelSize() * 0.9)));
    s.numberHeight = QFontMetrics(s.numberFont).height();
    return s;
}

void MonthCalendar::paintMonth(QPainter& p, const QRect& area, bool forPrint) const
{
    const Layout l = layoutFor(area, forPrint);
    const Style s = styleFor(area, forPrint);
    p.save();
    p.fillRect(area, forPrint ? QColor(Qt::white) : palette().color(QPalette::Window));
    paintHeadings(p, l, area, s.dayFont, forPrint);
    for (int row = 0; row < l.rows; ++row) {
        const QDate monday = l.firstShown.addDays(row * 7);
        if (l.weekColumn > 0) {
            const QRect wr(l.grid.left(), l.cell(row, 0).top(), l.weekColumn, l.cell(row, 0).height());
            p.fillRect(wr, s.outside);
            p.setPen(s.grid);
            // A pen one pixel wide draws the right and bottom lines just outside the rectangle, so
            // it is made one smaller to stay in its cell.
            p.drawRect(wr.adjusted(0, 0, -1, -1));
            p.setPen(s.text);
            p.setFont(s.dayFont);
            // The row's Monday gives the ISO week of all its days, also across the turn of the
            // year: the row of 30 December 2024 is week 1.
            p.drawText(wr, Qt::AlignCenter, QString::number(monday.weekNumber()));
        }
        for (int c = 0; c < 7; ++c)
            paintDay(p, l.cell(row, c), monday.addDays(c), c >= 5, s, forPrint);
    }
    p.restore();
}

// Month and year, and the weekday names, long where they fit.
void MonthCalendar::paintHeadings(QPainter& p, const Layout& l, const QRect& area, const QFont& dayFont,
                                  bool forPrint) const
{
    QFont titleFont = forPrint ? printFont(area, 1.6) : font();
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(forPrint ? QColor(Qt::black) : palette().color(QPalette::WindowText));
    QString title = monthTitle(date_);
    if (forPrint && !printTitle_.isEmpty())
        title = printTitle_ + QStringLiteral(" – ") + title;
    p.drawText(l.title, Qt::AlignCenter, title);

    p.setFont(dayFont);
    const QFontMetrics dfm(dayFont);
    // One long name decides for the whole row, so that long and short weekday names do not mix.
    const bool longNames = dfm.horizontalAdvance(QStringLiteral("Donnerstag")) + 6 < l.cellW;
    for (int c = 0; c < 7; ++c) {
        // Left and right come from the day cells, so that each name stands exactly above its
        // column, week numbers or not.
        QRect r = l.cell(0, c);
        r.setTop(l.weekdays.top());
        r.setBottom(l.weekdays.bottom());
        const QString name = longNames ? german().dayName(c + 1, QLocale::LongFormat) : weekdayShort(c + 1);
        p.drawText(r, Qt::AlignCenter, name);
    }
    if (l.weekColumn > 0)
        p.drawText(QRect(l.weekdays.left(), l.weekdays.top(), l.weekColumn, l.weekdays.height()), Qt::AlignCenter,
                   QStringLiteral("KW"));
}

// One day's cell: its number and text; a day of the months beside only its shade.
void MonthCalendar::paintDay(QPainter& p, const QRect& r, const QDate& d, bool weekend, const Style& s,
                             bool forPrint) const
{
    // The month alone is enough here: the grid reaches less than a week past either end, so the
    // same month of another year cannot turn up.
    const bool inMonth = d.month() == date_.month();
    p.fillRect(r, !inMonth ? s.outside : weekend ? s.weekend : s.base);
    p.setPen(s.grid);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (!inMonth)
        return;
    // The current day is marked on screen but not on paper. The fill is mostly transparent, so the
    // weekend shade shows through, and the frame is thicker while the calendar has the focus.
    if (d == date_ && !forPrint) {
        const QColor hl = palette().color(QPalette::Highlight);
        QColor fill = hl;
        fill.setAlpha(50);
        p.fillRect(r.adjusted(1, 1, -1, -1), fill);
        p.setPen(QPen(hl, hasFocus() ? 3 : 2));
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
    const QRect inner = r.adjusted(4, 2, -4, -2);
    p.setPen(s.text);
    p.setFont(s.numberFont);
    p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QString::number(d.day()));
    const QString t = texts_.value(d);
    if (t.isEmpty())
        return;
    QRect tr = inner;
    tr.setTop(inner.top() + s.numberHeight);
    // The text gets the room below the day number, and the font is chosen for that room, so each
    // day may have its own size.
    const QFont f = fittingFont(s.textFont, t, tr.width(), tr.height());
    p.setFont(f);
    p.setClipRect(tr);
    QTextOption wrap(Qt::AlignLeft | Qt::AlignTop);
    wrap.setWrapMode(wrapMode(f, t, tr.width()));
    p.drawText(QRectF(tr), t.trimmed(), wrap);
    // The clip belongs to this day's text; left on, it would cut off the cells painted next.
    p.setClipping(false);
}

namespace {

int longestWord(const QFont& font, const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QFontMetrics fm(font);
    int longest = 0;
    for (const QString& w : text.split(blanks, Qt::SkipEmptyParts))
        longest = qMax(longest, fm.horizontalAdvance(w));
    return longest;
}

} // namespace

QFont MonthCalendar::fittingFont(const QFont& font, const QString& text, int width, int height)
{
    // Lines break between words; a word wider than the day would be cut, and so would the lines
    // below the day's height: the font gets smaller (down to two thirds) until both fit.
    const auto fits = [&](const QFont& f) {
        if (longestWord(f, text) > width)
            return false;
        // A height of 0 or less turns the height test off. The measuring box is very tall, so that
        // the wrapped text reports its full height.
        return height <= 0
            || QFontMetrics(f).boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text.trimmed()).height()
                   <= height;
    };
    QFont f = font;
    // Each round takes off a tenth: 20 pixels become 18, 16, 14 and at last 12. The last size is
    // returned without another test; what still does not fit is left to wrapMode and the clip in
    // paintDay.
    for (int step = 0; step < 4; ++step) {
        if (fits(f))
            break;
        // A font sized in pixels reports a point size of -1, so the size is changed in the unit
        // the font was given in.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * 0.9);
        else if (f.pixelSize() > 0)
            f.setPixelSize(qMax(1, f.pixelSize() * 9 / 10));
    }
    return f;
}

QTextOption::WrapMode MonthCalendar::wrapMode(const QFont& font, const QString& text, int width)
{
    // Words are broken inside only when one is too wide even in the font already chosen; otherwise
    // lines break between words.
    return longestWord(font, text) > width ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap;
}

QString MonthCalendar::dayToolTip(const QDate& d) const
{
    const QString t = dateText(d).trimmed();
    return t.isEmpty() ? QString() : formatDate(d) + QLatin1Char('\n') + t;
}

QString MonthCalendar::toolTipFor(const QDate& d) const
{
    // The grid also shows days of the months beside, which are painted without text; they get no
    // tool tip either.
    return d.month() == date_.month() ? dayToolTip(d) : QString();
}

QRect MonthCalendar::dayRect(const QDate& d) const
{
    if (!d.isValid() || d.month() != date_.month() || d.year() != date_.year())
        return {};
    const Layout l = layoutFor(rect(), false);
    // Counts days from the first Monday shown: 15 March 2024 is 18 days after 26 February, so it
    // lies in row 2, column 4, the Friday.
    const int n = int(l.firstShown.daysTo(d));
    return l.cell(n / 7, n % 7);
}

QDate MonthCalendar::dateAt(const QPoint& pos) const
{
    const Layout l = layoutFor(rect(), false);
    // The week number column lies inside the grid but belongs to no day.
    if (!l.grid.contains(pos) || pos.x() < l.grid.left() + l.weekColumn)
        return {};
    // The bounds keep a rounded result at the edge within the grid. The day found may belong to a
    // month beside.
    const int col = qBound(0, int((pos.x() - l.grid.left() - l.weekColumn) / l.cellW), 6);
    const int row = qBound(0, int((pos.y() - l.grid.top()) / l.cellH), l.rows - 1);
    return l.firstShown.addDays(row * 7 + col);
}

QSize MonthCalendar::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // Allows for six rows, the most a month can need, so the hint does not change from month to
    // month.
    return QSize(fm.horizontalAdvance(QStringLiteral("Mittwoch")) * 7 + 20, (fm.height() * 3 + 8) * 6 + fm.height() * 3);
}

QSize MonthCalendar::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(QStringLiteral("00")) * 7 + 40, fm.height() * 10);
}

void MonthCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintMonth(p, rect(), false);
}

void MonthCalendar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const Layout l = layoutFor(rect(), false);
    // The buttons are squares as high as the title row allows, at least 16 pixels, and are placed
    // again at each resize because the layout does not manage them.
    const int s = qMax(16, l.title.height() - 4);
    prev_->setGeometry(l.title.left() + 4, l.title.top() + 2, s, s);
    next_->setGeometry(l.title.right() - 4 - s, l.title.top() + 2, s, s);
}

void MonthCalendar::keyPressEvent(QKeyEvent* e)
{
    // Sent before the key takes effect, so receivers still find the old current day, and also for
    // keys the calendar itself does not use.
    emit keyPressed(e->key());
    switch (e->key()) {
    case Qt::Key_Left: userSelect(date_.addDays(-1)); break;
    case Qt::Key_Right: userSelect(date_.addDays(1)); break;
    case Qt::Key_Up: userSelect(date_.addDays(-7)); break;
    case Qt::Key_Down: userSelect(date_.addDays(7)); break;
    case Qt::Key_PageUp: userSelect(date_.addMonths(-1)); break;
    case Qt::Key_PageDown: userSelect(date_.addMonths(1)); break;
    case Qt::Key_Home: userSelect(QDate(date_.year(), date_.month(), 1)); break;
    case Qt::Key_End: userSelect(QDate(date_.year(), date_.month(), date_.daysInMonth())); break;
    // Unused keys go to the base class and return early, so that they are not accepted and can
    // reach the parent widget.
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void MonthCalendar::userSelect(const QDate& d)
{
    // Must be worked out before takeUserDate, which overwrites the current day it compares with.
    const bool otherMonth = d.month() != date_.month() || d.year() != date_.year();
    // An invalid date or the day already current ends here, so no signal reports a change that did
    // not happen.
    if (!takeUserDate(d))
        return;
    emit dateChange(d.dayOfWeek(), d.day(), d.month(), d.year());
    if (otherMonth)
        emit monthChange(d.month(), d.year());
}

} // namespace kavendro
