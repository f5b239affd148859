#include "widgets/yearcalendar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QWindow>
#include <array>

namespace kavendro {

namespace {

const QLocale& german()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

const std::array<const char*, 7> kShortDays = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// Black or white, whichever reads better on `fill`.
QColor textOn(const QColor& fill)
{
    return fill.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

// Shown days counted through the shown months: index n is the (n+1)-th shown day.
QDate shownDay(const YearCalendar* cal, int index)
{
    for (const QDate& first : cal->shownMonths()) {
        if (index < first.daysInMonth())
            return first.addDays(index);
        index -= first.daysInMonth();
    }
    return {};
}

int shownIndex(const YearCalendar* cal, const QDate& d)
{
    int n = 0;
    for (const QDate& first : cal->shownMonths()) {
        if (d.year() == first.year() && d.month() == first.month())
            return n + d.day() - 1;
        n += first.daysInMonth();
    }
    return -1;
}

int shownDayCount(const YearCalendar* cal)
{
    int n = 0;
    for (const QDate& first : cal->shownMonths())
        n += first.daysInMonth();
    return n;
}

// One shown day for screen readers: its date and whether it is marked.
class YearDayAccessible : public QAccessibleInterface {
public:
    YearDayAccessible(YearCalendar* cal, int index) : cal_(cal), index_(index) {}

    QDate date() const { return cal_ ? shownDay(cal_, index_) : QDate(); }
    bool isValid() const override { return cal_ && date().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return cal_ && cal_->window() ? cal_->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override { return {}; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(cal_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString marking() const
    {
        const QDate d = date();
        QStringList m;
        if (cal_->dayColor(d.month(), d.day()).isValid())
            m << QStringLiteral("farbig markiert");
        if (cal_->dayFont(d.month(), d.day()) == 1)
            m << QStringLiteral("fett");
        return m.join(QStringLiteral(", "));
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QString m = marking();
        switch (t) {
        case QAccessible::Name:
            return german().toString(date(), QStringLiteral("dddd, d. MMMM yyyy")) + (m.isEmpty() ? QString() : QStringLiteral(": ") + m);
        case QAccessible::Value:
        case QAccessible::Description:
            return m;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = cal_->dayRect(date());
        return QRect(cal_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        if (isValid() && cal_->date() == date()) {
            s.selected = true;
            s.focused = cal_->hasFocus();
        }
        if (!cal_ || !cal_->isVisible())
            s.invisible = true;
        return s;
    }

private:
    QPointer<YearCalendar> cal_;
    int index_;
};

// The calendar for screen readers: a list with one child per shown day.
class YearCalendarAccessible : public QAccessibleWidget {
public:
    explicit YearCalendarAccessible(YearCalendar* cal) : QAccessibleWidget(cal, QAccessible::List) {}
    ~YearCalendarAccessible() override
    {
        for (QAccessible::Id id : std::as_const(days_))
            QAccessible::deleteAccessibleInterface(id);
    }

    YearCalendar* cal() const { return static_cast<YearCalendar*>(widget()); }
    int dayCount() const { return shownDayCount(cal()); }

    int childCount() const override { return QAccessibleWidget::childCount() + dayCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int days = dayCount();
        if (index < 0)
            return nullptr;
        if (index >= days)
            return QAccessibleWidget::child(index - days);
        auto it = days_.constFind(index);
        if (it != days_.constEnd())
            return QAccessible::accessibleInterface(*it);
        auto* iface = new YearDayAccessible(cal(), index);
        days_.insert(index, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (auto it = days_.constBegin(); it != days_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < dayCount() ? it.key() : -1;
        const int i = QAccessibleWidget::indexOfChild(child);
        return i < 0 ? -1 : i + dayCount();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QDate d = cal()->dateAt(cal()->mapFromGlobal(QPoint(x, y)));
        if (d.isValid())
            return child(shownIndex(cal(), d));
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* focusChild() const override
    {
        const int i = shownIndex(cal(), cal()->date());
        return cal()->hasFocus() && i >= 0 ? child(i) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString own = QAccessibleWidget::text(t);
            return own.isEmpty() ? QStringLiteral("Jahreskalender ") + QString::number(cal()->StartYear()) : own;
        }
        return QAccessibleWidget::text(t);
    }

private:
    mutable QHash<int, QAccessible::Id> days_;
};

QAccessibleInterface* yearCalendarFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("kavendro::YearCalendar") && object && object->isWidgetType())
        return new YearCalendarAccessible(static_cast<YearCalendar*>(object));
    return nullptr;
}

void drawEdge(QPainter& p, const QRect& r, int type, int depth, const QColor& base)
{
    if (type <= 0)
        return;
    if (type == 1 || depth <= 0) {
        p.setPen(base.darker(180));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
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

QRect YearCalendar::MonthBox::cell(int row, int col) const
{
    const int l = grid.left() + int(col * cellW), r = grid.left() + int((col + 1) * cellW);
    const int t = grid.top() + int(row * cellH), b = grid.top() + int((row + 1) * cellH);
    return QRect(l, t, r - l, b - t);
}

YearCalendar::YearCalendar(QWidget* parent)
    : QWidget(parent), startYear_(QDate::currentDate().year()), date_(QDate::currentDate())
{
    static const bool installed = [] {
        QAccessible::installFactory(yearCalendarFactory);
        return true;
    }();
    Q_UNUSED(installed);
    wantDay_ = date_.day();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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

int YearCalendar::monthCount() const
{
    return displayType_ < 2 ? 12 : displayType_ < 4 ? 6 : 4;
}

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

void YearCalendar::setDay(int day) { setComponents(day, date_.month(), date_.year()); }
void YearCalendar::setMonth(int month) { setComponents(wantDay_, month, date_.year()); }
void YearCalendar::setYear(int year) { setComponents(wantDay_, date_.month(), year); }

void YearCalendar::setDate(const QDate& d)
{
    if (d.isValid())
        setComponents(d.day(), d.month(), d.year());
}

void YearCalendar::setComponents(int day, int month, int year)
{
    const QDate first(year, qBound(1, month, 12), 1);
    if (!first.isValid())
        return;
    wantDay_ = day;
    date_ = QDate(first.year(), first.month(), qBound(1, day, first.daysInMonth()));
    update();
}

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

void YearCalendar::clearDayAttributes()
{
    colours_.clear();
    fonts_.clear();
    update();
}

QList<YearCalendar::MonthBox> YearCalendar::boxes() const
{
    const int count = monthCount();
    const int cols = count == 12 ? 4 : count == 6 ? 3 : 2;
    const int rows = count / cols;
    const QRect area = rect().adjusted(4, 4, -4, -4);
    const int gap = 6;
    const double bw = (area.width() - gap * (cols - 1)) / double(cols);
    const double bh = (area.height() - gap * (rows - 1)) / double(rows);
    const QFontMetrics fm = fontMetrics();
    const int edge = inset_ ? levelDepth_ + 1 : 1;
    QList<MonthBox> list;
    const QList<QDate> months = shownMonths();
    for (int i = 0; i < count; ++i) {
        MonthBox b;
        b.first = months[i];
        const int r = i / cols, c = i % cols;
        b.frame = QRect(area.left() + int(c * (bw + gap)), area.top() + int(r * (bh + gap)), int(bw), int(bh));
        const QRect in = b.frame.adjusted(edge, edge, -edge, -edge);
        b.title = QRect(in.left(), in.top(), in.width(), fm.height() + 6);
        b.weekdays = QRect(in.left(), b.title.bottom() + 1, in.width(), fm.height() + 2);
        b.grid = QRect(in.left(), b.weekdays.bottom() + 1, in.width(), qMax(6, in.bottom() - b.weekdays.bottom()));
        b.cellW = b.grid.width() / 7.0;
        b.cellH = b.grid.height() / 6.0;
        list << b;
    }
    return list;
}

bool YearCalendar::isShown(const QDate& d) const { return shownIndex(this, d) >= 0; }

QRect YearCalendar::dayRect(const QDate& d) const
{
    if (!d.isValid())
        return {};
    for (const MonthBox& b : boxes()) {
        if (b.first.year() != d.year() || b.first.month() != d.month())
            continue;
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

void YearCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), backColor_);
    const QColor titleText = textOn(titleColor_);
    QFont normal = font();
    QFont bold = font();
    bold.setBold(true);
    for (const MonthBox& b : boxes()) {
        p.fillRect(b.frame, backColor_);
        if (inset_)
            drawEdge(p, b.frame, borderType_, levelDepth_, backColor_);
        else if (borderType_ > 0)
            drawEdge(p, b.frame, 1, 0, backColor_);
        p.fillRect(b.title, titleColor_);
        p.setPen(titleText);
        p.setFont(bold);
        p.drawText(b.title, Qt::AlignCenter,
                   german().monthName(b.first.month(), QLocale::LongFormat) + QLatin1Char(' ') + QString::number(b.first.year()));
        p.setFont(normal);
        p.setPen(textOn(backColor_));
        for (int c = 0; c < 7; ++c) {
            QRect r = b.cell(0, c);
            r.setTop(b.weekdays.top());
            r.setBottom(b.weekdays.bottom());
            p.drawText(r, Qt::AlignCenter, QString::fromLatin1(kShortDays[size_t(c)]));
        }
        const int offset = b.first.dayOfWeek() - 1;
        for (int day = 1; day <= b.first.daysInMonth(); ++day) {
            const QDate d(b.first.year(), b.first.month(), day);
            const QRect r = b.cell((offset + day - 1) / 7, (offset + day - 1) % 7).adjusted(1, 1, -1, -1);
            const QColor fill = dayColor(d.month(), day);
            if (fill.isValid())
                p.fillRect(r, fill);
            p.setPen(fill.isValid() ? textOn(fill) : d.dayOfWeek() >= 6 ? QColor(160, 0, 0) : textOn(backColor_));
            p.setFont(dayFont(d.month(), day) == 1 ? bold : normal);
            p.drawText(r, Qt::AlignCenter, QString::number(day));
            if (d == date_) {
                p.setPen(QPen(palette().color(QPalette::Highlight), hasFocus() ? 3 : 2));
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void YearCalendar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QDate d = dateAt(e->position().toPoint());
        if (d.isValid())
            userSelect(d);
    }
    QWidget::mousePressEvent(e);
}

void YearCalendar::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QDate d = dateAt(e->position().toPoint());
    if (!d.isValid())
        return;
    userSelect(d);
    emit doubleClicked();
}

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
    if (!isShown(date_))
        to = from;
    if (isShown(to))
        userSelect(to);
    e->accept();
}

void YearCalendar::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
    emit gotFocus();
}

void YearCalendar::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void YearCalendar::userSelect(const QDate& d)
{
    if (!d.isValid() || d == date_)
        return;
    date_ = d;
    wantDay_ = d.day();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent ev(this, QAccessible::Focus);
        ev.setChild(shownIndex(this, d));
        QAccessible::updateAccessibility(&ev);
    }
    emit dateChange(d.day(), d.month(), d.year());
}

} // namespace kavendro
