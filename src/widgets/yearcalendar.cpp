/*
 * Lays out and paints a calendar of twelve, six or four months and maps between dates, widget
 * positions and running day numbers. shownMonths() turns the start month, start year and display
 * type into a list of month firsts, and boxes() turns that list into rectangles shared by
 * painting, hit testing and cell lookup. Colours, fonts and texts sit in three hashes keyed by
 * month and day, without a year. paintYear() serves both screen and paper, while keyboard moves go
 * through userSelect(), which reports an accepted day.
 */
#include "widgets/yearcalendar.h"
#include "domain/clock.h"

#include "domain/dates.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStringList>

namespace kavendro {

namespace {

// Black or white, whichever reads better on `fill`.
QColor textOn(const QColor& fill)
{
    return fill.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

// Draws the frame of `r`. Type 0 or less draws nothing, type 1 a flat line, type 2 has its light
// edges at the top left, and a higher type the reverse. A depth of 0 turns the 3-D looks into the
// flat line too.
void drawEdge(QPainter& p, const QRect& r, int type, int depth, const QColor& base)
{
    if (type <= 0)
        return;
    if (type == 1 || depth <= 0) {
        p.setPen(base.darker(180));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // lighter() scales the HSV value, which stays put at 255 and at 0. In these cases plain white
    // becomes the light edge, so even a black background gets a visible one.
    const QColor light = base.lighter(130).value() == base.value() ? QColor(255, 255, 255) : base.lighter(130);
    const QColor dark = base.darker(160);
    const QColor topLeft = type == 2 ? light : dark;
    const QColor bottomRight = type == 2 ? dark : light;
    for (int i = 0; i < depth; ++i) {
        const QRect e = r.adjusted(i, i, -i - 1, -i - 1);
        p.setPen(topLeft);
        p.drawLine(e.topLeft(), e.topRight());
        p.drawLine(e.topLeft(), e.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(e.bottomLeft(), e.bottomRight());
        p.drawLine(e.topRight(), e.bottomRight());
    }
}

} // namespace

// Neighbouring cells truncate the same product for their common edge, so rounding leaves no gap
// between them. In a grid 100 pixels wide, column 2 runs from 28 to 42 and column 3 from 42 to 57,
// one pixel wider.
QRect YearCalendar::MonthBox::cell(int row, int col) const
{
    const int l = grid.left() + int(col * cellW), r = grid.left() + int((col + 1) * cellW);
    const int t = grid.top() + int(row * cellH), b = grid.top() + int((row + 1) * cellH);
    return QRect(l, t, r - l, b - t);
}

YearCalendar::YearCalendar(QWidget* parent) : CalendarWidget(parent), startYear_(today().year()) {}

void YearCalendar::setStartMonth(int month)
{
    startMonth_ = qBound(1, month, 12);
    update();
}

void YearCalendar::setStartYear(int year)
{
    if (QDate(year, 1, 1).isValid())
        startYear_ = year;
    update();
}

void YearCalendar::setDisplayType(int type)
{
    displayType_ = type;
    update();
}

// Types 0 and 1 give twelve months, 2 and 3 six, 4 and above four; a negative type counts as
// twelve. boxes() chooses its columns by these results, so a new count needs a case there.
int YearCalendar::monthCount() const
{
    return displayType_ < 2 ? 12 : displayType_ < 4 ? 6 : 4;
}

// The list may run into the next year: twelve months from October 2024 end with September 2025.
// Code that looks up a month therefore has to compare the year as well.
QList<QDate> YearCalendar::shownMonths() const
{
    QList<QDate> m;
    const QDate first(startYear_, startMonth_, 1);
    for (int i = 0; i < monthCount(); ++i)
        m << first.addMonths(i);
    return m;
}

void YearCalendar::setBackColor(const QColor& c) { backColor_ = c; update(); }
void YearCalendar::setInsetDisplay(bool on) { inset_ = on; update(); }
void YearCalendar::setBorderType(int type) { borderType_ = type; update(); }
void YearCalendar::setLevelDepth(int depth) { levelDepth_ = qMax(0, depth); update(); }
void YearCalendar::setTitleColor(const QColor& c) { titleColor_ = c; update(); }

// An invalid colour removes the entry. Month and day are checked separately, so 29 February can be
// stored whatever year is shown.
void YearCalendar::setDayColor(int month, int day, const QColor& colour)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return;
    if (colour.isValid())
        colours_.insert(key(month, day), colour);
    else
        colours_.remove(key(month, day));
    update();
}

QColor YearCalendar::dayColor(int month, int day) const { return colours_.value(key(month, day)); }

void YearCalendar::setDayFont(int month, int day, int font)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return;
    if (font != 0)
        fonts_.insert(key(month, day), font);
    else
        fonts_.remove(key(month, day));
    update();
}

int YearCalendar::dayFont(int month, int day) const { return fonts_.value(key(month, day), 0); }

// No repaint here, unlike for colour and font: paintYear() does not draw the text, which goes to
// the tool tip and the description for screen readers.
void YearCalendar::setDayText(int month, int day, const QString& text)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return;
    if (!text.isEmpty())
        texts_.insert(key(month, day), text);
    else
        texts_.remove(key(month, day));
}

QString YearCalendar::dayText(int month, int day) const { return texts_.value(key(month, day)); }

QString YearCalendar::toolTipFor(const QDate& d) const { return dayText(d.month(), d.day()); }

void YearCalendar::clearDayAttributes()
{
    colours_.clear();
    fonts_.clear();
    texts_.clear();
    update();
}

QList<YearCalendar::MonthBox> YearCalendar::boxes() const
{
    // The margin of 4 and the gap of 6 must equal those paintYear() uses on screen, or dayRect()
    // and dateAt() would miss the painted days.
    return boxes(rect().adjusted(4, 4, -4, -4), fontMetrics(), 6);
}

// The months side by side in `area`; `gap` between them, and around the title and weekday texts.
QList<YearCalendar::MonthBox> YearCalendar::boxes(const QRect& area, const QFontMetrics& fm, int gap) const
{
    const int count = monthCount();
    const int cols = count == 12 ? 4 : count == 6 ? 3 : 2;
    const int rows = count / cols;
    // Sizes stay fractional until a box is placed, so rounding does not add up along a row. For
    // width 800, gap 6 and four columns a box gets 195.5 pixels, and the boxes start at 0, 201,
    // 403 and 604.
    const double bw = (area.width() - gap * (cols - 1)) / double(cols);
    const double bh = (area.height() - gap * (rows - 1)) / double(rows);
    const int edge = inset_ ? levelDepth_ + 1 : 1;
    QList<MonthBox> list;
    const QList<QDate> months = shownMonths();
    for (int i = 0; i < count; ++i) {
        MonthBox b;
        b.first = months[i];
        const int r = i / cols, c = i % cols;
        b.frame = QRect(area.left() + int(c * (bw + gap)), area.top() + int(r * (bh + gap)), int(bw), int(bh));
        const QRect in = b.frame.adjusted(edge, edge, -edge, -edge);
        b.title = QRect(in.left(), in.top(), in.width(), fm.height() + gap);
        b.weekdays = QRect(in.left(), b.title.bottom() + 1, in.width(), fm.height() + gap / 3);
        // The grid takes the rest down to the inner edge, but at least 6 pixels, which keeps cellH
        // at 1 or more for the division in dateAt().
        b.grid = QRect(in.left(), b.weekdays.bottom() + 1, in.width(), qMax(6, in.bottom() - b.weekdays.bottom()));
        b.cellW = b.grid.width() / 7.0;
        b.cellH = b.grid.height() / 6.0;
        list << b;
    }
    return list;
}

bool YearCalendar::isShown(const QDate& d) const { return shownIndex(d) >= 0; }

// Index n is the (n+1)-th shown day.
QDate YearCalendar::shownDay(int index) const
{
    // Takes off whole months: with January first, index 31 is past January's 31 days, becomes 0
    // and yields 1 February. An index beyond the last month falls through to an invalid date.
    for (const QDate& first : shownMonths()) {
        if (index < first.daysInMonth())
            return first.addDays(index);
        index -= first.daysInMonth();
    }
    return {};
}

// Reverse of shownDay(): with January first, 1 February gives 31 + 1 - 1 = 31. isShown() relies on
// the negative result for other days.
int YearCalendar::shownIndex(const QDate& d) const
{
    int n = 0;
    for (const QDate& first : shownMonths()) {
        if (d.year() == first.year() && d.month() == first.month())
            return n + d.day() - 1;
        n += first.daysInMonth();
    }
    return -1;
}

int YearCalendar::shownDayCount() const
{
    int n = 0;
    for (const QDate& first : shownMonths())
        n += first.daysInMonth();
    return n;
}

// Whether a day is marked: its colour, its bold font.
QString YearCalendar::dayDescription(const QDate& d) const
{
    const QString text = dayText(d.month(), d.day());
    if (!text.isEmpty())
        return text;
    QStringList m;
    if (dayColor(d.month(), d.day()).isValid())
        m << QStringLiteral("farbig markiert");
    if (dayFont(d.month(), d.day()) == 1)
        m << QStringLiteral("fett");
    return m.join(QStringLiteral(", "));
}

QString YearCalendar::defaultAccessibleName() const
{
    return QStringLiteral("Jahreskalender ") + QString::number(startYear_);
}

QRect YearCalendar::dayRect(const QDate& d) const
{
    if (!d.isValid())
        return {};
    for (const MonthBox& b : boxes()) {
        if (b.first.year() != d.year() || b.first.month() != d.month())
            continue;
        // Zero-based cell number with Monday as column 0. In a month starting on Wednesday, day 10
        // gives 2 + 9 = 11, so row 1, column 4, a Friday.
        const int n = b.first.dayOfWeek() - 1 + d.day() - 1;
        return b.cell(n / 7, n % 7);
    }
    return {};
}

QDate YearCalendar::dateAt(const QPoint& pos) const
{
    for (const MonthBox& b : boxes()) {
        if (!b.grid.contains(pos))
            continue;
        const int col = qBound(0, int((pos.x() - b.grid.left()) / b.cellW), 6);
        const int row = qBound(0, int((pos.y() - b.grid.top()) / b.cellH), 5);
        // Inverse of the sum in dayRect(): with the 1st on a Wednesday, row 0, column 2 gives 0 +
        // 2 - 2 + 1 = 1. Empty cells before or after the month fall out of range and yield an
        // invalid date.
        const int day = row * 7 + col - (b.first.dayOfWeek() - 1) + 1;
        if (day < 1 || day > b.first.daysInMonth())
            return {};
        return QDate(b.first.year(), b.first.month(), day);
    }
    return {};
}

QSize YearCalendar::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize((fm.horizontalAdvance(QStringLiteral("00")) + 10) * 7 * 4 + 40, (fm.height() + 6) * 8 * 3 + 30);
}

QSize YearCalendar::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(QStringLiteral("00")) * 7 * 2 + 40, fm.height() * 16);
}

void YearCalendar::setPrintLegend(const QList<LegendEntry>& legend, const QString& note)
{
    legend_ = legend;
    legendNote_ = note;
}

void YearCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintYear(p, rect(), false);
}

void YearCalendar::paintPrintPage(QPainter& p, const QRect& page) const { paintYear(p, page, true); }

void YearCalendar::paintYear(QPainter& p, const QRect& area, bool forPrint) const
{
    p.save();
    QFont normal = font();
    QRect monthArea = area.adjusted(4, 4, -4, -4);
    int gap = 6;
    if (forPrint) {
        // Sized to the page: twelve months of eight lines each in three rows, title and legend.
        normal.setPixelSize(qMax(6, area.height() / 64));
        gap = normal.pixelSize() / 2;
        p.fillRect(area, Qt::white);
        QFont titleFont = normal;
        titleFont.setBold(true);
        titleFont.setPixelSize(normal.pixelSize() * 8 / 5);
        const QFontMetrics tfm(titleFont);
        const QRect title(area.left(), area.top(), area.width(), tfm.height() * 3 / 2);
        p.setFont(titleFont);
        p.setPen(Qt::black);
        p.drawText(title, Qt::AlignCenter, printTitle_.isEmpty() ? QString::number(startYear_) : printTitle_);
        // A first pass without a painter finds the height, since the months get what remains. It
        // must use the same width and font as the second pass, or the lines would wrap differently
        // and miss the reserved space.
        const int legendHeight = paintLegend(nullptr, area, normal);
        monthArea = QRect(area.left(), title.bottom() + 1 + gap, area.width(),
                          area.height() - title.height() - 2 * gap - legendHeight);
        paintLegend(&p, QRect(area.left(), monthArea.bottom() + 1 + gap, area.width(), legendHeight), normal);
    } else {
        p.fillRect(area, backColor_);
    }
    const QColor back = forPrint ? QColor(Qt::white) : backColor_;
    const QColor titleFill = forPrint ? QColor(225, 225, 225) : titleColor_;
    QFont bold = normal;
    bold.setBold(true);
    for (const MonthBox& b : boxes(monthArea, QFontMetrics(normal), gap)) {
        p.fillRect(b.frame, back);
        // Paper gets a thin grey line whatever the border settings. On screen borderType_ picks
        // the look when inset; otherwise a type above 0 means a flat line.
        if (forPrint)
            drawEdge(p, b.frame, 1, 0, QColor(110, 110, 110));
        else if (inset_)
            drawEdge(p, b.frame, borderType_, levelDepth_, backColor_);
        else if (borderType_ > 0)
            drawEdge(p, b.frame, 1, 0, backColor_);
        p.fillRect(b.title, titleFill);
        p.setPen(textOn(titleFill));
        p.setFont(bold);
        p.drawText(b.title, Qt::AlignCenter, monthTitle(b.first));
        p.setFont(normal);
        p.setPen(textOn(back));
        for (int c = 0; c < 7; ++c) {
            // Borrows the column edges of the first week, so the weekday names stand exactly above
            // the days.
            QRect r = b.cell(0, c);
            r.setTop(b.weekdays.top());
            r.setBottom(b.weekdays.bottom());
            p.drawText(r, Qt::AlignCenter, weekdayShort(c + 1));
        }
        const int offset = b.first.dayOfWeek() - 1;
        for (int day = 1; day <= b.first.daysInMonth(); ++day) {
            const QDate d(b.first.year(), b.first.month(), day);
            const QRect r = b.cell((offset + day - 1) / 7, (offset + day - 1) % 7).adjusted(1, 1, -1, -1);
            const QColor fill = dayColor(d.month(), day);
            if (fill.isValid())
                p.fillRect(r, fill);
            // The day's own colour comes first: the number on a coloured Sunday is black or white,
            // not the weekend red.
            p.setPen(fill.isValid() ? textOn(fill) : d.dayOfWeek() >= 6 ? QColor(160, 0, 0) : textOn(back));
            p.setFont(dayFont(d.month(), day) == 1 ? bold : normal);
            p.drawText(r, Qt::AlignCenter, QString::number(day));
            // The mark is for the screen, with a thicker pen while the widget has the keyboard
            // focus.
            if (d == date_ && !forPrint) {
                p.setPen(QPen(palette().color(QPalette::Highlight), hasFocus() ? 3 : 2));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
    }
    p.restore();
}

// The legend's entries flow in lines across `area`, the note on a line of its own. Without a
// painter it only measures: the height it takes.
int YearCalendar::paintLegend(QPainter* p, const QRect& area, const QFont& font) const
{
    const QFontMetrics fm(font);
    if (p)
        p->setFont(font);
    const int line = fm.height() * 3 / 2, box = fm.height(), space = fm.horizontalAdvance(QStringLiteral("MM"));
    int x = area.left(), y = area.top();
    for (const LegendEntry& e : legend_) {
        const int w = box + space / 4 + fm.horizontalAdvance(e.second);
        // The first entry of a line stays there even if it is too wide; otherwise it would leave
        // an empty line above itself.
        if (x > area.left() && x + w > area.right()) {
            x = area.left();
            y += line;
        }
        if (p) {
            const QRect swatch(x, y + (line - box) / 2, box, box);
            p->fillRect(swatch, e.first);
            p->setPen(Qt::black);
            p->drawRect(swatch.adjusted(0, 0, -1, -1));
            p->drawText(QRect(x + box + space / 4, y, w, line), Qt::AlignLeft | Qt::AlignVCenter, e.second);
        }
        x += w + space;
    }
    // Until here y is the top of the last line, so its height is added. With a line of 30, entries
    // on two lines and a note, the result is 90; without entries and note it is 0.
    if (!legend_.isEmpty())
        y += line;
    if (!legendNote_.isEmpty()) {
        if (p) {
            p->setPen(Qt::black);
            p->drawText(QRect(area.left(), y, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, legendNote_);
        }
        y += line;
    }
    return y - area.top();
}

// A move out of the shown months changes nothing, but the event is still accepted and does not go
// on to the parent.
void YearCalendar::keyPressEvent(QKeyEvent* e)
{
    emit keyPressed(e->key());
    // Without a shown current day the keys start at the first shown day.
    const QDate from = isShown(date_) ? date_ : shownMonths().first();
    QDate to;
    switch (e->key()) {
    case Qt::Key_Left: to = from.addDays(-1); break;
    case Qt::Key_Right: to = from.addDays(1); break;
    case Qt::Key_Up: to = from.addDays(-7); break;
    case Qt::Key_Down: to = from.addDays(7); break;
    case Qt::Key_PageUp: to = from.addMonths(-1); break;
    case Qt::Key_PageDown: to = from.addMonths(1); break;
    default: QWidget::keyPressEvent(e); return;
    }
    // With no shown current day the first key press selects the starting day itself instead of
    // stepping away from it, so even Left selects something.
    if (!isShown(date_))
        to = from;
    if (isShown(to))
        userSelect(to);
    e->accept();
}

// The signal goes out when takeUserDate() returns true, with day, month and year in that order.
void YearCalendar::userSelect(const QDate& d)
{
    if (takeUserDate(d))
        emit dateChange(d.day(), d.month(), d.year());
}

} // namespace kavendro
