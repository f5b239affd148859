/*
 * Holds the chosen date of a calendar widget, turns mouse, tooltip and print requests into calls
 * on its day functions, and presents the shown days to screen readers as list items. Dates set by
 * the program go through setComponents, which remembers the wanted day of the month apart from the
 * date in use; takeUserDate takes a valid date as it is and reports the move of focus. The
 * accessibility classes store no dates but ask the calendar by day index at each call.
 */
#include "widgets/calendarwidget.h"
#include "domain/clock.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QToolTip>
#include <QWindow>

namespace kavendro {

namespace {

// One shown day for screen readers: its date, and what the calendar says of it.
class DayAccessible : public QAccessibleInterface {
public:
    DayAccessible(CalendarWidget* cal, int index) : cal_(cal), index_(index) {}

    // The day is looked up by index at each call, so the same object stands for another date once
    // the calendar shows other days. A deleted calendar gives an invalid date.
    QDate date() const { return cal_ ? cal_->shownDay(index_) : QDate(); }
    bool isValid() const override { return cal_ && date().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return cal_ && cal_->window() ? cal_->window()->windowHandle() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(cal_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QDate d = date();
        const QString txt = cal_->dayDescription(d);
        switch (t) {
        case QAccessible::Name:
            // A day described as "Urlaub" is named "Montag, 3. März 2025: Urlaub"; without a
            // description the colon is left out.
            return CalendarWidget::german().toString(d, QStringLiteral("dddd, d. MMMM yyyy"))
                   + (txt.isEmpty() ? QString() : QStringLiteral(": ") + txt.trimmed());
        case QAccessible::Value:
        case QAccessible::Description:
            return txt;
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
        // dayRect is in widget coordinates, while screen readers expect screen coordinates.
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
    QPointer<CalendarWidget> cal_;
    int index_;
};

// The calendar for screen readers: a list with one child per shown day, then its own widgets.
class CalendarAccessible : public QAccessibleWidget {
public:
    explicit CalendarAccessible(CalendarWidget* cal) : QAccessibleWidget(cal, QAccessible::List) {}
    ~CalendarAccessible() override
    {
        // Registering handed the day objects to the QAccessible cache, so they are deleted through
        // their ids.
        for (QAccessible::Id id : std::as_const(days_))
            QAccessible::deleteAccessibleInterface(id);
    }

    CalendarWidget* cal() const { return static_cast<CalendarWidget*>(widget()); }
    int dayCount() const { return cal()->shownDayCount(); }

    int childCount() const override { return QAccessibleWidget::childCount() + dayCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int days = dayCount();
        if (index < 0)
            return nullptr;
        // Days come first, the children of the base class after them: with 42 days, index 43 is
        // child 1 of the base class.
        if (index >= days)
            return QAccessibleWidget::child(index - days);
        auto it = days_.constFind(index);
        if (it != days_.constEnd())
            return QAccessible::accessibleInterface(*it);
        // Made at the first request and registered, so later requests for this index return the
        // same object.
        auto* iface = new DayAccessible(cal(), index);
        days_.insert(index, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Entries from a time when more days were shown stay in the hash. With 28 days shown now,
        // the object kept for index 35 is reported as -1, because child gives that index to the
        // base class.
        for (auto it = days_.constBegin(); it != days_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < dayCount() ? it.key() : -1;
        const int i = QAccessibleWidget::indexOfChild(child);
        return i < 0 ? -1 : i + dayCount();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates; where it hits no shown day, the base class looks
        // among the child widgets.
        const QDate d = cal()->dateAt(cal()->mapFromGlobal(QPoint(x, y)));
        const int i = d.isValid() ? cal()->shownIndex(d) : -1;
        if (i >= 0)
            return child(i);
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* focusChild() const override
    {
        const int i = cal()->shownIndex(cal()->date());
        return cal()->hasFocus() && i >= 0 ? child(i) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString own = QAccessibleWidget::text(t);
            return own.isEmpty() ? cal()->defaultAccessibleName() : own;
        }
        return QAccessibleWidget::text(t);
    }

private:
    // Shown day index → registered interface.
    mutable QHash<int, QAccessible::Id> days_;
};

QAccessibleInterface* calendarFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's class name and then with those of its base classes, so derived
    // calendars match here too. The cast relies on this name check.
    if (className == QLatin1String("kavendro::CalendarWidget") && object && object->isWidgetType())
        return new CalendarAccessible(static_cast<CalendarWidget*>(object));
    return nullptr;
}

} // namespace

CalendarWidget::CalendarWidget(QWidget* parent) : QWidget(parent), date_(today())
{
    static const bool installed = [] {
        QAccessible::installFactory(calendarFactory);
        return true;
    }();
    Q_UNUSED(installed);
    wantDay_ = date_.day();
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background first, so painting has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CalendarWidget::~CalendarWidget()
{
    // The screen readers' view asks the calendar's own functions; from here on only the plain
    // widget is left, so the view goes now rather than with the widget.
    if (QAccessible::isActive())
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(this))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

const QLocale& CalendarWidget::german()
{
    static const QLocale l(QLocale::German, QLocale::Germany);
    return l;
}

QString CalendarWidget::monthTitle(const QDate& d)
{
    return german().monthName(d.month(), QLocale::LongFormat) + QLatin1Char(' ') + QString::number(d.year());
}

void CalendarWidget::setDay(int day) { setComponents(day, date_.month(), date_.year()); }
// Uses the wanted day, not the one in date_: from 31 January 2025, month 2 gives 28 February, and
// month 3 after that gives 31 March.
void CalendarWidget::setMonth(int month) { setComponents(wantDay_, month, date_.year()); }
void CalendarWidget::setYear(int year) { setComponents(wantDay_, date_.month(), year); }

void CalendarWidget::setDate(const QDate& d)
{
    if (d.isValid())
        setComponents(d.day(), d.month(), d.year());
}

void CalendarWidget::setComponents(int day, int month, int year)
{
    // The first of the month tests the year and yields the month's length. A month of 13 becomes
    // 12; a year QDate rejects, such as 0, leaves everything unchanged.
    const QDate first(year, qBound(1, month, 12), 1);
    if (!first.isValid())
        return;
    wantDay_ = day;
    date_ = QDate(first.year(), first.month(), qBound(1, day, first.daysInMonth()));
    update();
}

bool CalendarWidget::takeUserDate(const QDate& d)
{
    // False tells the caller that nothing changed. Otherwise the wanted day follows the choice, so
    // after a pick of 28 February a change to March gives the 28th.
    if (!d.isValid() || d == date_)
        return false;
    date_ = d;
    wantDay_ = d.day();
    update();
    if (QAccessible::isActive()) {
        // Sent after date_ is set, because the day's state and focusChild compare with it.
        QAccessibleEvent ev(this, QAccessible::Focus);
        ev.setChild(shownIndex(d));
        QAccessible::updateAccessibility(&ev);
    }
    return true;
}

bool CalendarWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* he = static_cast<QHelpEvent*>(e);
        const QDate d = dateAt(he->pos());
        const QString tip = d.isValid() ? toolTipFor(d) : QString();
        // An empty tip hides one still open. Passing the day's rectangle makes Qt take the tip
        // down when the pointer leaves that day.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), tip, this, dayRect(d));
        return true;
    }
    return QWidget::event(e);
}

void CalendarWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QDate d = dateAt(e->position().toPoint());
        if (d.isValid())
            userSelect(d);
    }
    QWidget::mousePressEvent(e);
}

void CalendarWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QDate d = dateAt(e->position().toPoint());
    if (!d.isValid())
        return;
    userSelect(d);
    emit doubleClicked();
}

void CalendarWidget::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
    emit gotFocus();
}

void CalendarWidget::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void CalendarWidget::print(QPrinter* printer) const
{
    if (!printer)
        return;
    QPainter p;
    if (!p.begin(printer))
        return;
    paintPage(p, *printer);
    p.end();
}

void CalendarWidget::paintPage(QPainter& p, const QPrinter& printer) const
{
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Outside full-page mode the painter starts at the corner of the printable area, so an area at
    // 100,100 sized 2000 by 3000 is passed on at 0,0 with the same size.
    paintPrintPage(p, QRect(QPoint(0, 0), page.size()));
}

} // namespace kavendro
