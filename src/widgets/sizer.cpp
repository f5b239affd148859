/*
 * Scales the controls of a window along with it, and offers a grip in the lower right corner and a
 * menu of percentage sizes. A resize reaches frmresize through eventFilter or the end of a drag;
 * it first records the initial geometry, font and columns of controls not yet seen as properties
 * on them, then sets them from these values times the ratio of the current to the initial window
 * size. Starting from the initial values keeps rounding from adding up. The field sizing (0 idle,
 * 1 grip pressed, 2 just resized) holds the scaling back during a drag.
 */
#include "widgets/sizer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace kavendro {

namespace {

// Initial values, kept on each object the first time a pass sees it.
constexpr const char* kGeo = "kavSizerGeometry";
constexpr const char* kPoint = "kavSizerPointSize";
constexpr const char* kPixel = "kavSizerPixelSize";
constexpr const char* kMargin = "kavSizerMargin";
constexpr const char* kColumns = "kavSizerColumns";
// The difference between these two sizes is what the tabs and border of a page frame take.
constexpr const char* kFrameSize = "kavSizerFrameSize";
constexpr const char* kPageSize = "kavSizerPageSize";

// Looks through nested layouts as well, but not into the layouts of the widgets found. A widget
// contained here gets its place from the layout, so setting its geometry would be undone.
bool layoutContains(const QLayout* layout, const QWidget* w)
{
    if (!layout)
        return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && layoutContains(item->layout(), w))
            return true;
    }
    return false;
}

bool isPageFrame(const QWidget* w)
{
    return qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QTabWidget*>(w);
}

QList<QWidget*> pagesOf(QWidget* frame)
{
    QList<QWidget*> pages;
    if (auto* s = qobject_cast<QStackedWidget*>(frame))
        for (int i = 0; i < s->count(); ++i)
            pages << s->widget(i);
    if (auto* t = qobject_cast<QTabWidget*>(frame))
        for (int i = 0; i < t->count(); ++i)
            pages << t->widget(i);
    return pages;
}

// The size of a page frame's pages: the frame's size less what its tabs and border take.
QSize pageSizeOf(QWidget* frame)
{
    if (auto* s = qobject_cast<QStackedWidget*>(frame))
        return s->contentsRect().size();
    if (auto* t = qobject_cast<QTabWidget*>(frame)) {
        if (t->currentWidget() && t->isVisible())
            return t->currentWidget()->size();
        // An estimate for a frame whose current page cannot be measured. A tab bar that is
        // invisible only because the whole tab widget is not shown still counts with its height.
        const int tabs = t->tabBar()->isVisible() || !t->isVisible() ? t->tabBar()->sizeHint().height() : 0;
        return QSize(t->width() - 4, t->height() - tabs - 4);
    }
    return frame->size();
}

QHeaderView* columnHeader(QWidget* w)
{
    if (auto* t = qobject_cast<QTreeView*>(w))
        return t->header();
    if (auto* t = qobject_cast<QTableView*>(w))
        return t->horizontalHeader();
    return nullptr;
}

QString columnWidths(const QHeaderView* h)
{
    QStringList l;
    // In logical order. A hidden column is written as 0, which widthcalc passes through and leaves
    // out when sharing the room.
    for (int i = 0; i < h->count(); ++i)
        l << QString::number(h->isSectionHidden(i) ? 0 : h->sectionSize(i));
    return l.join(QLatin1Char(','));
}

enum class Rule { None, Horizontal, Vertical };

Rule ruleOf(const QWidget* w, const QRect& r0)
{
    const auto* f = qobject_cast<const QFrame*>(w);
    // Labels and lists derive from QFrame too; comparing the exact class keeps them out.
    if (!f || f->metaObject() != &QFrame::staticMetaObject)
        return Rule::None;
    if (f->frameShape() == QFrame::HLine || r0.height() <= 2)
        return Rule::Horizontal;
    if (f->frameShape() == QFrame::VLine || r0.width() <= 2)
        return Rule::Vertical;
    return Rule::None;
}

} // namespace

Sizer::Sizer(QWidget* window) : QWidget(window), window_(window)
{
    // The size at this moment is the 100 percent for all later factors, which is why attach
    // applies the design size before it creates the sizer.
    resizewidth = oldwidth = window->width();
    resizeheight = oldheight = window->height();
    window->setMinimumSize(resizewidth / 2, resizeheight / 2);
    setFixedSize(14, 14);
    setCursor(Qt::SizeFDiagCursor);
    setAccessibleName(QStringLiteral("Fenstergröße"));
    window->installEventFilter(this);
    setpos();
}

Sizer* Sizer::attach(QWidget* window, const QSize& designSize)
{
    if (!window)
        return nullptr;
    // One sizer per window: a further call gets the first one and ignores designSize, as the base
    // size is already set.
    if (auto* s = of(window))
        return s;
    if (designSize.isValid())
        window->resize(designSize);
    return new Sizer(window);
}

Sizer* Sizer::of(const QWidget* window)
{
    return window ? window->findChild<Sizer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void Sizer::setpos()
{
    // The grip is 14 pixels square; the extra 1 pushes it one pixel past the window's right and
    // lower edges.
    move(window_->width() - 14 + 1, window_->height() - 14 + 1);
    show();
    if (sizing == 0)
        restack();
}

void Sizer::restack()
{
    if (myzorder != 1) {
        raise();
        return;
    }
    // At the bottom the grip could not be clicked under a sibling, so it comes up again when a
    // shown one covers its centre.
    lower();
    const QPoint corner = geometry().center();
    for (QWidget* sibling : window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (sibling != this && !sibling->isWindow() && !sibling->isHidden() && sibling->geometry().contains(corner)) {
            raise();
            return;
        }
}

// Growth counts in full, while shrinking is damped to two thirds for the height and three quarters
// for the width; the smaller result wins so that text fits both ways. At half height and half
// width hh is 0.667 and ww 0.625, so the font goes to 62.5 percent.
double Sizer::fontFactor(double h, double w)
{
    const double hh = h > 1 ? h : (2 * h + 1) / 3;
    const double ww = w > 1 ? w : (3 * w + 1) / 4;
    return qMin(hh, ww);
}

int Sizer::toWhole(double x)
{
    return int(x + 0.5);
}

QString Sizer::widthcalc(const QString& widths, double w, int count)
{
    // The -1 asks for the scroll bar width of the application's style.
    return widthcalc(widths, w, count, -1);
}

QString Sizer::widthcalc(const QString& widths, double w, int count, int scrollBarWidth)
{
    if (w == 1)
        return widths;
    const QStringList parts = widths.split(QLatin1Char(','));
    int zeros = 0;
    for (const QString& x : parts)
        if (!x.trimmed().isEmpty() && x.trimmed().toDouble() == 0)
            ++zeros;
    const int visible = count - zeros;
    if (visible <= 0)
        return widths;
    if (scrollBarWidth < 0)
        scrollBarWidth = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    // The 6 pixels and the scroll bar do not scale, so each visible column carries an equal share
    // of them through the calculation. For "100,0,50" with 3 columns, a bar of 16 and w 2, a is 22
    // / 2 = 11 and the result is "211,0,111": columns plus 22 go from 172 to exactly 344.
    const double a = (6.0 + scrollBarWidth) / visible;
    QStringList out;
    for (const QString& part : parts) {
        const QString x = part.trimmed();
        if (x.isEmpty())
            continue;
        const double v = x.toDouble();
        out << (v == 0 ? QStringLiteral("0") : QString::number(toWhole((v + a) * w - a)));
    }
    return out.join(QLatin1Char(','));
}

QList<Sizer::MenuEntry> Sizer::parseSizeMenu(const QString& text)
{
    auto caption = [](QString c) {
        // A literal & is doubled so that it shows, and only then does "\<" become the & that marks
        // the shortcut letter; the other way round that one would be doubled too.
        c.replace(QLatin1Char('&'), QStringLiteral("&&"));
        c.replace(QStringLiteral("\\<"), QStringLiteral("&"));
        return c;
    };
    QList<MenuEntry> entries;
    for (const QString& raw : text.split(QLatin1Char(';'))) {
        if (raw.isEmpty())
            continue;
        MenuEntry e;
        if (raw == QLatin1String("\\-")) {
            e.separator = true;
        } else if (const int eq = raw.indexOf(QLatin1Char('=')); eq >= 0) {
            // "150=\<Large" gives 150 percent and the caption "&Large".
            e.percent = raw.left(eq).trimmed().toInt();
            e.caption = caption(raw.mid(eq + 1));
        } else {
            // Without "=" the text is both percentage and caption. Text that is no whole number
            // gives 0, and sizemenu(int) ignores that.
            e.percent = raw.trimmed().toInt();
            e.caption = caption(raw);
        }
        entries << e;
    }
    return entries;
}

QMenu* Sizer::makeSizeMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const MenuEntry& e : parseSizeMenu(sizemenutext)) {
        if (e.separator) {
            menu->addSeparator();
            continue;
        }
        // Copied for the lambda, since e is gone by the time the action is triggered.
        const int p = e.percent;
        menu->addAction(e.caption, this, [this, p] { sizemenu(p); });
    }
    return menu;
}

void Sizer::sizemenu()
{
    QMenu* menu = makeSizeMenu(this);
    menu->exec(QCursor::pos());
    delete menu;
}

void Sizer::sizemenu(int percent)
{
    if (percent <= 0)
        return;
    // Percent of the initial size, not of the current one: 150 on a base of 800 by 600 gives 1200
    // by 900 however large the window is now.
    QSize size(toWhole(resizewidth * percent / 100.0), toWhole(resizeheight * percent / 100.0));
    // A preset larger than the screen leaves room for keeps the proportions and takes the room
    // there is: the grip stays on the screen, so the window can always be made smaller again.
    const QSize room = roomOnScreen();
    if (room.isValid() && (size.width() > room.width() || size.height() > room.height())) {
        // For 1200 by 900 in a room of 600 by 600, s is the smaller of 0.5 and 0.667, giving 600
        // by 450. Cutting off the fraction instead of rounding keeps the size within the room.
        const double s = qMin(double(room.width()) / size.width(), double(room.height()) / size.height());
        size = QSize(int(size.width() * s), int(size.height() * s));
    }
    resizeWindow(size);
}

QSize Sizer::roomOnScreen() const
{
    // A window placed by hand inside another widget is bounded by that widget, not the screen.
    QWidget* parent = window_->parentWidget();
    // The invalid size returned here means no limit to sizemenu.
    if (!window_->isWindow() && !(parent && layoutContains(parent->layout(), window_)))
        return {};
    QWidget* top = window_->window();
    QScreen* screen = top->screen();
    if (!screen)
        return {};
    const QRect avail = screen->availableGeometry();
    // A window standing so far right or down that even its minimum size would not fit moves
    // to the screen's top-left corner first.
    auto room = [&] {
        const QRect frame = top->frameGeometry();
        const QSize borders = frame.size() - top->size();
        const QSize around = top->size() - window_->size();   // the main window's menu, status bar
        // right() and bottom() are the last pixels inside, hence the + 1. With a right edge of
        // 1919, a frame starting at 100 and borders of 16, a top-level window has 1920 - 100 - 16
        // = 1804 pixels of width.
        return QSize(avail.right() + 1 - frame.left(), avail.bottom() + 1 - frame.top()) - borders - around;
    };
    QSize r = room();
    if (r.width() < window_->minimumWidth() || r.height() < window_->minimumHeight()) {
        top->move(avail.topLeft());
        // The lambda reads the frame anew, so this call counts from the new position.
        r = room();
    }
    return r;
}

void Sizer::resizeWindow(const QSize& size)
{
    // A window that fills a layout of its container (the planner in the main window) would be
    // put back by that layout: the top-level window grows or shrinks by the difference instead.
    QWidget* parent = window_->parentWidget();
    if (!window_->isWindow() && parent && layoutContains(parent->layout(), window_)) {
        QWidget* top = window_->window();
        top->resize(top->size() + size - window_->size());
        return;
    }
    window_->resize(size);
}

void Sizer::frmresize()
{
    // Stops when the size is the one last scaled for, and during a drag; mouseReleaseEvent resets
    // sizing and calls again.
    if ((window_->width() == oldwidth && window_->height() == oldheight) || sizing != 0)
        return;
    if (resizewidth <= 0 || resizeheight <= 0)
        return;
    // Stored before any control changes, so a nested call at the same size returns at once.
    oldwidth = window_->width();
    oldheight = window_->height();
    const double h = double(window_->height()) / resizeheight;
    const double w = double(window_->width()) / resizewidth;
    const double f = fontsizing ? fontFactor(h, w) : 1.0;

    // Painting is held back so that no half-arranged window shows. The former setting is put back
    // because the caller may have switched updates off itself.
    const bool updates = window_->updatesEnabled();
    window_->setUpdatesEnabled(false);
    // All initial values are taken before anything is changed: a control that adjusts itself
    // when its container changes must not hand us an already changed value.
    capture(window_);
    scaleChildren(window_, h, w, f);
    setpos();
    window_->setUpdatesEnabled(updates);
}

bool Sizer::isContainer(const QWidget* w) const
{
    if (w == window_)
        return true;
    // This property overrules the class test in both directions.
    const QVariant p = w->property("sizerContainer");
    if (p.isValid())
        return p.toBool();
    const QMetaObject* m = w->metaObject();
    // QWidget and QFrame count only as exact classes: a control derived from them arranges its own
    // inside, so its children are left alone unless the property says otherwise. Group boxes and
    // page frames count with their subclasses.
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || qobject_cast<const QGroupBox*>(w)
           || isPageFrame(w);
}

void Sizer::capture(QWidget* w) const
{
    // Leaves out the control and everything below it; scale makes the same test.
    if (w->property("sizerSkip").toBool())
        return;
    // Recorded only once, so later passes keep the first values although the control has been
    // scaled since. The children are visited each time, which picks up controls added later.
    if (w != window_ && !w->property(kGeo).isValid()) {
        w->setProperty(kGeo, w->geometry());
        const QFont font = w->font();
        // A font taken over from the container starts from the container's initial size.
        QWidget* parent = w->parentWidget();
        if (!w->testAttribute(Qt::WA_SetFont) && parent && parent->property(kGeo).isValid()) {
            w->setProperty(kPoint, parent->property(kPoint));
            w->setProperty(kPixel, parent->property(kPixel));
        } else {
            // A Qt font is set either in points or in pixels and reports -1 for the other;
            // scaleFont goes by the positive one.
            w->setProperty(kPoint, font.pointSizeF());
            w->setProperty(kPixel, font.pixelSize());
        }
        if (auto* l = qobject_cast<QLabel*>(w))
            w->setProperty(kMargin, l->margin());
        if (QHeaderView* hv = columnHeader(w))
            w->setProperty(kColumns, columnWidths(hv));
        if (isPageFrame(w)) {
            w->setProperty(kFrameSize, w->size());
            w->setProperty(kPageSize, pageSizeOf(w));
        }
    }
    if (!isContainer(w))
        return;
    // A tab widget's direct children are its tab bar and inner stack, which it places itself, so
    // only the pages are taken.
    const QList<QWidget*> children = isPageFrame(w) ? pagesOf(w) : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* c : children)
        if (c != this && !c->isWindow())
            capture(c);
}

void Sizer::scaleChildren(QWidget* container, double h, double w, double f)
{
    for (QWidget* c : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c != this && !c->isWindow())
            scale(c, h, w, f);
}

namespace {

// To its recorded place and size, scaled; thin 3-D rules keep their thickness while position and
// length scale.
void placeScaled(QWidget* wd, double h, double w)
{
    const QRect r0 = wd->property(kGeo).toRect();
    QRect r(Sizer::toWhole(r0.x() * w), Sizer::toWhole(r0.y() * h), Sizer::toWhole(r0.width() * w),
            Sizer::toWhole(r0.height() * h));
    switch (ruleOf(wd, r0)) {
    case Rule::Horizontal: r.setHeight(r0.height()); break;
    case Rule::Vertical: r.setWidth(r0.width()); break;
    case Rule::None: break;
    }
    wd->setGeometry(r);
}

// Its recorded font size (in points or pixels), scaled.
void scaleFont(QWidget* wd, double f)
{
    const double pt0 = wd->property(kPoint).toDouble();
    const int px0 = wd->property(kPixel).toInt();
    QFont font = wd->font();
    if (pt0 > 0) {
        // Factor 1 brings back the recorded size unrounded, so 8.25 points does not end as 8.
        // Other factors give whole points, at least 1.
        const double pt = f == 1.0 ? pt0 : qMax(1, Sizer::toWhole(pt0 * f));
        // setFont makes the font the control's own, so it is not called when the size, perhaps
        // taken over from the container, already fits.
        if (font.pointSizeF() != pt) {
            font.setPointSizeF(pt);
            wd->setFont(font);
        }
    } else if (px0 > 0) {
        const int px = f == 1.0 ? px0 : qMax(1, Sizer::toWhole(px0 * f));
        if (font.pixelSize() != px) {
            font.setPixelSize(px);
            wd->setFont(font);
        }
    }
}

// A list's recorded column widths, scaled.
void scaleColumns(QWidget* wd, QHeaderView* hv, double w)
{
    const QStringList widths =
        Sizer::widthcalc(wd->property(kColumns).toString(), w, hv->count()).split(QLatin1Char(','));
    // A stretched last column takes what the others leave; giving it a width as well would
    // make the columns wider than the list by the rounding and the scroll bar.
    int stretched = -1;
    // Goes from the right in visual order, because columns can be moved, while widths and hiding
    // are addressed by logical index.
    for (int v = hv->count() - 1; v >= 0 && hv->stretchLastSection(); --v)
        if (!hv->isSectionHidden(hv->logicalIndex(v))) {
            stretched = hv->logicalIndex(v);
            break;
        }
    int others = 0;
    for (int i = 0; i < hv->count() && i < widths.size(); ++i) {
        const int cw = widths[i].toInt();
        // A column recorded as hidden but shown since has width 0 here; it keeps its present
        // width, which still counts among the others.
        if (cw > 0 && !hv->isSectionHidden(i) && i != stretched)
            hv->resizeSection(i, cw);
        if (!hv->isSectionHidden(i) && i != stretched)
            others += hv->sectionSize(i);
    }
    // The stretched column never gets narrower than the width last given to it: that is
    // the room the others leave, less a vertical scroll bar that may still come.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(wd); area && stretched >= 0) {
        QScrollBar* bar = area->verticalScrollBar();
        // Room is kept only for a bar that is not shown but may come; a visible one has already
        // narrowed the viewport. With a viewport of 300, others of 180 and a bar of 16 the last
        // column gets 104.
        const int barWidth = bar && !bar->isVisible() && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                                 ? wd->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, wd)
                                 : 0;
        hv->resizeSection(stretched, qMax(hv->minimumSectionSize(), area->viewport()->width() - others - barWidth));
    }
}

} // namespace

void Sizer::scale(QWidget* wd, double h, double w, double f)
{
    if (wd->property("sizerSkip").toBool() || !wd->property(kGeo).isValid())
        return;
    QWidget* parent = wd->parentWidget();
    // Place and size are set only where nothing else does so. Controls in a layout and pages in a
    // page frame get just their font, margin and columns here.
    const bool placed = parent && !layoutContains(parent->layout(), wd) && !isPageFrame(parent)
                        && !qobject_cast<QStackedWidget*>(parent);
    if (placed)
        placeScaled(wd, h, w);
    scaleFont(wd, f);
    if (auto* l = qobject_cast<QLabel*>(wd)) {
        const int m0 = wd->property(kMargin).toInt();
        // A margin of 4 at h 2 becomes (4 + 2) * 2 - 1.5 = 10.5, rounded to 11. At h 1 the formula
        // would turn 4 into 5, so the recorded margin is used instead.
        if (m0 > 0)
            l->setMargin(h == 1.0 ? m0 : qMax(0, toWhole((m0 + 2) * h - 1.5)));
    }
    if (QHeaderView* hv = columnHeader(wd))
        scaleColumns(wd, hv, w);

    if (!isContainer(wd))
        return;
    if (isPageFrame(wd)) {
        // The pages scale by their own factors; the tabs and the border keep their size.
        const QSize frame0 = wd->property(kFrameSize).toSize();
        const QSize page0 = wd->property(kPageSize).toSize();
        // What tabs and border take is subtracted unscaled. A frame of 400 by 300 with pages of
        // 396 by 270 loses 4 by 30; at 800 by 600 its pages are 796 by 570, so ph is 2.11 and not
        // 2.
        const QSize page = wd->size() - (frame0 - page0);
        const double ph = page0.height() > 0 ? double(page.height()) / page0.height() : h;
        const double pw = page0.width() > 0 ? double(page.width()) / page0.width() : w;
        for (QWidget* p : pagesOf(wd))
            scale(p, ph, pw, f);
        return;
    }
    scaleChildren(wd, h, w, f);
}

void Sizer::dosize(int x, int y)
{
    // Adds the pointer's travel since the last call to the window size. As sizing is not 0 here,
    // the resize event moves the grip but scales no controls.
    resizeWindow(QSize(window_->width() + x - aktx, window_->height() + y - akty));
    setpos();
    aktx = x;
    akty = y;
    sizing = 2;
}

void Sizer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), formcolor);
    // Three diagonal ridges towards the corner, each a highlight over a shading.
    for (int k = 2; k <= 10; k += 4) {
        p.setPen(hilightcolor);
        p.drawLine(k, 13, 13, k);
        p.setPen(shadowcolor);
        p.drawLine(k + 1, 13, 13, k + 1);
        p.drawLine(k + 2, 13, 13, k + 2);
    }
}

void Sizer::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QPoint g = e->globalPosition().toPoint();
        // Screen coordinates, because the grip moves along with the window and positions within it
        // would shift during the drag.
        aktx = g.x();
        akty = g.y();
        sizing = 1;
        raise();
    }
    e->accept();
}

void Sizer::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton) || sizing == 0)
        return;
    // The first move after a resize only switches back to 1. No travel is lost: aktx and akty
    // still hold the position of the last resize, so the next move covers both steps.
    if (sizing == 2) {
        sizing = 1;
        return;
    }
    const QPoint g = e->globalPosition().toPoint();
    dosize(g.x(), g.y());
}

void Sizer::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && sizing != 0) {
        const QPoint g = e->globalPosition().toPoint();
        dosize(g.x(), g.y());
        // Has to come after dosize, which leaves 2 here, and before frmresize, which does nothing
        // unless this is 0. restack makes up for the stacking that setpos left out during the
        // drag.
        sizing = 0;
        restack();
        if (relayout)
            frmresize();
    } else if (e->button() == Qt::RightButton) {
        sizemenu();
    }
    e->accept();
}

bool Sizer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        if (sizing == 0 && relayout)
            frmresize();
        // Needed even after frmresize, which returns early without moving the grip when the size
        // is unchanged or a drag is under way.
        setpos();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kavendro
