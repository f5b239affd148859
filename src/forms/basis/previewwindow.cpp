/*
 * Shows printed pages on the screen through the callbacks in PreviewPages and sends the same pages
 * to the printer or a PDF file. relayout asks for the page count under the printer's present page
 * layout and hands count, paper size and paint callback to PageView, which works out the scroll
 * ranges and paints what is in view. PageView reports a new page or zoom through `moved`, and
 * showPosition brings the tool bar up to date. The tool bar in turn steers PageView, so
 * comparisons and blocked signals keep the two from answering each other without end. The tool bar
 * must exist before the first relayout, which writes into its fields.
 */
#include "forms/basis/previewwindow.h"
#include "forms/basis/keyboard.h"
#include "forms/basis/workprogress.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kavendro {

namespace {

// The tool bar's pictures, drawn in the text colour (no picture files to load): arrows to the
// ends and by one page, a sheet (upright or across) with a mark, a magnifier with plus or minus,
// a printer, a disk.
enum class Picture { First, Previous, Next, Last, FitWidth, FitPage, ZoomIn, ZoomOut, Portrait, Landscape, Printer, Disk };

// Coordinates below lie in a field of 24 by 24 with y growing downwards. The ground stays
// transparent, so the picture fits a button of any colour.
QIcon draw(Picture picture, const QColor& ink)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.5));
    // `d` is the arrow's direction at length 3; each stroke of the head goes back by `d` and
    // sideways by its perpendicular. From (12, 12) to (3, 12), `d` is (-3, 0) and the strokes end
    // at (6, 9) and (6, 15). The two points must differ, as their distance is a divisor.
    const auto arrow = [&p](QPointF from, QPointF to) {
        p.drawLine(from, to);
        const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y()) * 3;
        p.drawLine(to, to - d + QPointF(-d.y(), d.x()));
        p.drawLine(to, to - d - QPointF(-d.y(), d.x()));
    };
    // Both arguments are x positions: a tip smaller than the base points left. The brush is taken
    // back so that rectangles and ellipses stay hollow.
    const auto triangle = [&p, &ink](double tip, double base) {
        p.setBrush(ink);
        p.drawPolygon(QPolygonF{QPointF(tip, 12), QPointF(base, 6), QPointF(base, 18)});
        p.setBrush(Qt::NoBrush);
    };
    switch (picture) {
    case Picture::First:
        p.drawLine(QPointF(5.5, 6), QPointF(5.5, 18));
        triangle(7, 17);
        break;
    case Picture::Previous:
        triangle(6, 16);
        break;
    case Picture::Next:
        triangle(18, 8);
        break;
    case Picture::Last:
        p.drawLine(QPointF(18.5, 6), QPointF(18.5, 18));
        triangle(17, 7);
        break;
    case Picture::FitWidth:
        p.drawRect(QRectF(6.5, 3.5, 11, 17));
        arrow({12, 12}, {3, 12});
        arrow({12, 12}, {21, 12});
        break;
    case Picture::FitPage:
        p.drawRect(QRectF(2.5, 2.5, 19, 19));
        p.drawRect(QRectF(7.5, 5.5, 9, 13));
        break;
    case Picture::ZoomIn:
    case Picture::ZoomOut:
        p.drawEllipse(QRectF(3.5, 3.5, 12, 12));
        // The thick pen is for the magnifier's handle only; the signs in the lens need the thin
        // one again.
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
        // The level stroke above serves as the minus and as half of the plus.
        if (picture == Picture::ZoomIn)
            p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
        break;
    case Picture::Portrait:
        p.drawRect(QRectF(6.5, 2.5, 11, 19));
        p.drawLine(QPointF(9, 7.5), QPointF(15, 7.5));
        p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
        break;
    case Picture::Landscape:
        p.drawRect(QRectF(2.5, 6.5, 19, 11));
        p.drawLine(QPointF(5, 10.5), QPointF(19, 10.5));
        p.drawLine(QPointF(5, 13.5), QPointF(19, 13.5));
        break;
    case Picture::Printer:
        p.drawRect(QRectF(7.5, 2.5, 9, 6));
        p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
        // Covers the lower edge of the printer's body, so that the sheet appears to lie in front
        // of it.
        p.fillRect(QRectF(7, 14, 10, 8), Qt::white);
        p.drawRect(QRectF(7.5, 14.5, 9, 7));
        break;
    case Picture::Disk:
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.drawRect(QRectF(7.5, 3.5, 9, 6));
        p.drawRect(QRectF(6.5, 13.5, 11, 7));
        break;
    }
    return QIcon(pixmap);
}

QHash<quint64, QIcon> drawnBefore;

// Drawn once for each text colour the program shows them in; let go with the application.
QIcon drawn(Picture picture, const QColor& ink)
{
    // Pixmaps must not outlive the application object, as this static hash otherwise would. The
    // routine is registered before the first picture goes in, and not again while the hash holds
    // any.
    if (drawnBefore.isEmpty())
        qAddPostRoutine([] { drawnBefore.clear(); });
    // The picture's number takes the low 8 bits, the colour the 32 above: ink 0xff000000 with Next
    // (2) gives 0xff00000002.
    const quint64 key = quint64(ink.rgba()) << 8 | quint64(picture);
    auto it = drawnBefore.constFind(key);
    if (it == drawnBefore.cend())
        it = drawnBefore.insert(key, draw(picture, ink));
    return *it;
}

} // namespace

// The pages one below the other on a grey ground, each painted into an image of its size on the
// screen when it first comes into view; only the pages in view keep their images.
class PreviewWindow::PageView : public QAbstractScrollArea {
public:
    // Width and Page work out the scale from the viewport each time it is needed; None goes by
    // `zoom_`.
    enum class Fit { None, Width, Page };
    std::function<void()> moved;   // the current page or the zoom changed

    explicit PageView(QWidget* parent) : QAbstractScrollArea(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
        // When the user scrolls, the page at the middle of the viewport becomes the current one.
        // During goTo this is off: with several small pages in view, the middle would name a later
        // page than the one asked for.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (!jumping_)
                setCurrent(pageAt(verticalScrollBar()->value() + viewport()->height() / 2));
        });
    }

    // `count` pages of paper `paper` (printer pixels at `dpi`) whose printable area starts at
    // `origin`, painted by `paint`.
    void setPages(int count, const QSizeF& paper, const QPointF& origin, double dpi,
                  const std::function<void(QPainter&, int)>& paint)
    {
        count_ = count;
        paper_ = paper;
        origin_ = origin;
        dpi_ = dpi;
        paint_ = paint;
        images_.clear();
        // Keeps the reader's place if it still exists: page index 9 of a document now 4 pages long
        // becomes 3. The inner max gives clamp a valid range when there are no pages.
        current_ = std::clamp(current_, 0, std::max(0, count_ - 1));
        arrange();
    }

    void setFit(Fit fit)
    {
        fit_ = fit;
        arrange();
    }
    Fit fit() const { return fit_; }
    // Zoom 1 shows the paper in its real size.
    double zoom() const { return scale() * dpi_ / std::max(1, logicalDpiX()); }
    // Starts from the zoom on the screen, also when that came from a fit: a whole page shown at
    // 0.6 grows to 0.75. Leaving the fit makes the new zoom survive a resize.
    void zoomBy(double factor)
    {
        zoom_ = std::clamp(zoom() * factor, 0.1, 8.0);
        fit_ = Fit::None;
        arrange();
    }

    int current() const { return current_; }
    // Takes any number and limits it to the existing pages, so callers may pass current() - 1 or +
    // 1 at either end. Near the end of the scroll range the page may not reach the top, yet it is
    // still the current one.
    void goTo(int page)
    {
        setCurrent(std::clamp(page, 0, std::max(0, count_ - 1)));
        // The scroll bar emits valueChanged from within setValue, so the flag has to enclose just
        // this call.
        jumping_ = true;
        verticalScrollBar()->setValue(int(pageTop(current_)) - gap);
        jumping_ = false;
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        // A fit depends on the viewport's size, and so do the scroll ranges at a fixed zoom.
        arrange();
    }
    // paintEvent places the pages by the scroll bars' values, so the viewport is repainted as a
    // whole instead of being shifted.
    void scrollContentsBy(int, int) override { viewport()->update(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(viewport());
        if (count_ == 0)
            return;
        const QSize size = pageSize();
        const int top = verticalScrollBar()->value(), height = viewport()->height();
        // Each page takes its height and one gap. With a height of 988 that is 1000 pixels:
        // scrolled to 1500 in a viewport 800 high, first is 1488 / 1000 = 1 and last 2300 / 1000 =
        // 2.
        const int first = std::max(0, (top - gap) / (size.height() + gap));
        const int last = std::min(count_ - 1, (top + height) / (size.height() + gap));
        // Centred while the page is narrower than the viewport, otherwise starting at the gap and
        // moved by the horizontal scroll bar.
        const int left = std::max(gap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
        // Before new images are made, so that memory depends on the pages in view and not on the
        // length of the document.
        images_.removeIf([&](const Image& image) { return image.page < first || image.page > last; });
        for (int page = first; page <= last; ++page) {
            const QRect r(QPoint(left, int(pageTop(page)) - top), size);
            p.fillRect(r.translated(3, 3), palette().shadow());
            // Zoomed in, only the part of the page in view.
            const QRect part = r.intersected(viewport()->rect()).translated(-r.topLeft());
            if (!part.isEmpty())
                p.drawImage(r.topLeft() + part.topLeft(), image(page, size, part));
        }
    }

private:
    static constexpr int gap = 12;

    // Screen pixels for one printer pixel. Paper 4960 pixels wide in a viewport of 1016 gives
    // (1016 - 24) / 4960 = 0.2 when fitted to the width; at zoom 1, a 96 dpi screen and a 600 dpi
    // printer give 0.16.
    double scale() const
    {
        // Until setPages has brought a paper size there is nothing to divide by.
        if (paper_.isEmpty())
            return 1;
        const double width = (viewport()->width() - 2.0 * gap) / paper_.width();
        const double height = (viewport()->height() - 2.0 * gap) / paper_.height();
        switch (fit_) {
        case Fit::Width:
            // A viewport narrower than the two gaps would give a negative scale.
            return std::max(width, 0.01);
        case Fit::Page:
            return std::max(std::min(width, height), 0.01);
        case Fit::None:
            break;
        }
        return zoom_ * logicalDpiX() / dpi_;
    }
    // Rounded to whole pixels once, here, so that painting, scrolling and pageAt agree on where a
    // page lies. At least one pixel each way keeps the divisors above zero.
    QSize pageSize() const { return (paper_ * scale()).toSize().expandedTo(QSize(1, 1)); }
    double pageTop(int page) const { return gap + double(page) * (pageSize().height() + gap); }
    // `y` counts from the top of the whole scrolled area; the gap above a page belongs to that
    // page.
    int pageAt(int y) const { return std::clamp(int(y / double(pageSize().height() + gap)), 0, std::max(0, count_ - 1)); }

    // Expects a page already within range, and reports only a real change.
    void setCurrent(int page)
    {
        const bool changed = page != current_;
        current_ = page;
        if (changed && moved)
            moved();
    }

    // Scroll ranges for the pages at the current zoom; the current page stays at the top.
    void arrange()
    {
        const QSize size = pageSize();
        // The parts are measured in screen pixels of the old page size and would not match the new
        // one.
        images_.clear();
        horizontalScrollBar()->setRange(0, std::max(0, size.width() + 2 * gap - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        // pageTop of the page after the last is the end of the whole column, closing gap included:
        // 3 pages of 988 end at 3012, so a viewport 800 high scrolls up to 2212.
        verticalScrollBar()->setRange(0, std::max(0, int(pageTop(count_)) - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(std::max(1, size.height() / 20));
        goTo(current_);
        viewport()->update();
        // goTo reports only a change of page; this call covers a new zoom or page count on the
        // same page.
        if (moved)
            moved();
    }

    // The part `part` of the page painted in the printer's resolution, scaled to `size` on the
    // screen.
    const QImage& image(int page, const QSize& size, const QRect& part)
    {
        // The reference returned points into `images_` and holds only until that list changes;
        // paintEvent draws from it at once.
        for (const Image& i : images_)
            if (i.page == page && i.part == part)
                return i.image;
        // Another part of this page is out of date now, so there is at most one image for each
        // page.
        images_.removeIf([page](const Image& i) { return i.page == page; });
        const double ratio = devicePixelRatioF();
        // On a screen with ratio 2, a part of 500 by 400 gets an image of 1000 by 800 and is still
        // drawn at 500 by 400.
        QImage image(part.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // Fonts take their size from the device's resolution: the printer's, as when printed.
        image.setDotsPerMeterX(qRound(dpi_ / 0.0254));
        image.setDotsPerMeterY(qRound(dpi_ / 0.0254));
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // These steps act on a point in reverse order: from the printable area's corner to the
        // paper's corner in printer pixels, then to screen pixels, then to the corner of the
        // visible part. In another order the offsets would be scaled wrongly.
        p.translate(-part.topLeft());
        p.scale(size.width() / paper_.width(), size.height() / paper_.height());
        p.translate(origin_);
        if (paint_)
            paint_(p, page);
        // The painter must let go of the image before it is moved into the list.
        p.end();
        images_.append({page, part, std::move(image)});
        return images_.last().image;
    }

    int count_ = 0;
    QSizeF paper_;
    QPointF origin_;
    // Above zero from the start, since it is a divisor and the view may be resized before
    // setPages.
    double dpi_ = 72;
    std::function<void(QPainter&, int)> paint_;
    Fit fit_ = Fit::Page;
    // Used only with Fit::None; zoom() gives the value shown on the screen in every mode.
    double zoom_ = 1;
    int current_ = 0;
    bool jumping_ = false;
    struct Image {
        int page;
        // In screen pixels from the page's top left corner, at the current zoom.
        QRect part;
        QImage image;
    };
    QList<Image> images_;
};

// The printer is held by reference: it must outlive the window, and turning the paper changes the
// caller's object. The callbacks are copied.
PreviewWindow::PreviewWindow(QWidget* parent, QPrinter& printer, const PreviewPages& pages, const QString& pdfName)
    : QDialog(parent), printer_(printer), pages_(pages)
{
    setWindowTitle(QStringLiteral("Vorschau"));
    setObjectName(QStringLiteral("PreviewWindow"));
    view_ = new PageView(this);
    view_->setObjectName(QStringLiteral("pages"));
    view_->setAccessibleName(QStringLiteral("Seiten"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolBar(pdfName));
    column->addWidget(view_, 1);
    // Set after the tool bar is built, whose fields showPosition writes to, and before relayout,
    // so that the first layout already fills them in.
    view_->moved = [this] { showPosition(); };
    relayout();
    view_->setFocus();
    // Large also where no window manager honours the maximised state.
    if (const QScreen* s = screen())
        resize(s->availableGeometry().size() * 9 / 10);
    setWindowState(windowState() | Qt::WindowMaximized);
}

PreviewWindow::~PreviewWindow() = default;

// The number field's maximum doubles as the store for the page count; relayout sets it, to 0 when
// there are no pages.
int PreviewWindow::pageCount() const { return pageNumber_->maximum(); }

int PreviewWindow::currentPage() const { return view_->current(); }

QToolBar* PreviewWindow::buildToolBar(const QString& pdfName)
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QColor ink = palette().color(QPalette::ButtonText);
    // An action of a group is a choice, which takes effect when it is checked (a screen reader
    // checks it without triggering it).
    const auto action = [&](const char* name, const QString& text, const QString& tip, const QKeySequence& keys,
                            Picture icon, auto slot, QActionGroup* group = nullptr) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setIcon(drawn(icon, ink));
        a->setShortcut(keys);
        a->setToolTip(keys.isEmpty() ? tip : tip + QStringLiteral(" (%1)").arg(keys.toString(QKeySequence::NativeText)));
        if (group) {
            a->setCheckable(true);
            group->addAction(a);
            // The action losing its check emits toggled as well, hence the test. Checks set by the
            // program arrive here too, so a slot must bear being called for the state already in
            // force.
            connect(a, &QAction::toggled, this, [slot](bool checked) {
                if (checked)
                    slot();
            });
        } else {
            connect(a, &QAction::triggered, this, slot);
        }
        return a;
    };
    action("actFirst", QStringLiteral("Erste Seite"), QStringLiteral("Zeigt die erste Seite"),
           QKeySequence(Qt::CTRL | Qt::Key_Home), Picture::First, [this] { view_->goTo(0); });
    action("actPrevious", QStringLiteral("Vorherige Seite"), QStringLiteral("Zeigt die vorherige Seite"),
           QKeySequence(Qt::Key_PageUp), Picture::Previous, [this] { view_->goTo(view_->current() - 1); });
    auto* pageLabel = new QLabel(QStringLiteral(" Seite "), bar);
    bar->addWidget(pageLabel);
    pageNumber_ = new QSpinBox(bar);
    pageNumber_->setObjectName(QStringLiteral("pageNumber"));
    pageNumber_->setAccessibleName(QStringLiteral("Seite"));
    pageNumber_->setToolTip(QStringLiteral("Die gezeigte Seite; eine Zahl und Eingabe zeigt diese Seite"));
    // Typing 125 asks for page 125 once it is complete, not for 1 and 12 on the way.
    pageNumber_->setKeyboardTracking(false);
    pageLabel->setBuddy(pageNumber_);
    bar->addWidget(pageNumber_);
    pageTotal_ = new QLabel(bar);
    pageTotal_->setObjectName(QStringLiteral("pageTotal"));
    bar->addWidget(pageTotal_);
    // The field counts from 1, the view from 0. A number the view already shows is ignored.
    connect(pageNumber_, &QSpinBox::valueChanged, this, [this](int page) {
        if (page - 1 != view_->current())
            view_->goTo(page - 1);
    });
    action("actNext", QStringLiteral("Nächste Seite"), QStringLiteral("Zeigt die nächste Seite"),
           QKeySequence(Qt::Key_PageDown), Picture::Next, [this] { view_->goTo(view_->current() + 1); });
    action("actLast", QStringLiteral("Letzte Seite"), QStringLiteral("Zeigt die letzte Seite"),
           QKeySequence(Qt::CTRL | Qt::Key_End), Picture::Last, [this] { view_->goTo(pageCount() - 1); });

    bar->addSeparator();
    auto* fits = new QActionGroup(this);
    fitWidth_ = action("actFitWidth", QStringLiteral("Seitenbreite"), QStringLiteral("Zeigt die Seiten so breit wie das Fenster"), {},
                       Picture::FitWidth, [this] { view_->setFit(PageView::Fit::Width); }, fits);
    fitPage_ = action("actFitPage", QStringLiteral("Ganze Seite"), QStringLiteral("Zeigt jeweils eine ganze Seite"), {},
                      Picture::FitPage, [this] { view_->setFit(PageView::Fit::Page); }, fits);
    // 1.25 and 0.8 multiply to 1, so one step in and one out lead back to the same zoom within its
    // limits.
    action("actZoomIn", QStringLiteral("Vergrößern"), QStringLiteral("Zeigt die Seiten größer"), QKeySequence::ZoomIn, Picture::ZoomIn,
           [this] { view_->zoomBy(1.25); });
    action("actZoomOut", QStringLiteral("Verkleinern"), QStringLiteral("Zeigt die Seiten kleiner"), QKeySequence::ZoomOut, Picture::ZoomOut,
           [this] { view_->zoomBy(0.8); });
    zoomShown_ = new QLabel(bar);
    zoomShown_->setObjectName(QStringLiteral("zoom"));
    zoomShown_->setAccessibleName(QStringLiteral("Vergrößerung"));
    bar->addWidget(zoomShown_);

    bar->addSeparator();
    auto* orientations = new QActionGroup(this);
    // relayout checks the action of the present orientation, which leads back here; the comparison
    // then stops it from laying out all the pages again. The slots copy this lambda, as they
    // outlive the function.
    const auto turn = [this](QPageLayout::Orientation o) {
        if (printer_.pageLayout().orientation() == o)
            return;
        printer_.setPageOrientation(o);
        relayout();
    };
    portrait_ = action("actPortrait", QStringLiteral("Hochformat"), QStringLiteral("Druckt die Seiten im Hochformat"), {}, Picture::Portrait,
                       [turn] { turn(QPageLayout::Portrait); }, orientations);
    landscape_ = action("actLandscape", QStringLiteral("Querformat"), QStringLiteral("Druckt die Seiten im Querformat"), {}, Picture::Landscape,
                        [turn] { turn(QPageLayout::Landscape); }, orientations);

    bar->addSeparator();
    action("actPrint", QStringLiteral("Drucken..."), QStringLiteral("Druckt die Seiten über die Druckerauswahl"), QKeySequence::Print,
           Picture::Printer, [this] { print(); });
    if (!pdfName.isEmpty()) {
        action("actPdf", QStringLiteral("Als PDF speichern..."), QStringLiteral("Speichert die Seiten als PDF-Datei"),
               QKeySequence::Save, Picture::Disk, [this, pdfName] {
                   // A cancel is thrown as an exception, which must not leave a slot and pass
                   // through Qt's event loop.
                   try {
                       pdfSpeichern(this, printer_, [this](QPrinter* p) { pages_.print(p); }, pdfName);
                   } catch (const WorkProgress::Cancelled&) {
                       // Stopped by the user: nothing of the file remains, nothing to say.
                   }
               });
    }
    // Last, because it sets the focus and order of the buttons and fields that the bar holds by
    // now.
    tabToToolButtons(bar);
    return bar;
}

// Runs at the start and after each turn of the paper, since both page count and paper size depend
// on the orientation. Without a layout callback there are no pages.
void PreviewWindow::relayout()
{
    const int count = pages_.layout ? pages_.layout(printer_) : 0;
    const double dpi = printer_.resolution();
    const QPageLayout page = printer_.pageLayout();
    const QRect paper = page.fullRectPixels(int(dpi)), area = page.paintRectPixels(int(dpi));
    // Before setPages, whose `moved` call leads to showPosition and so to pageCount(), which reads
    // this range.
    pageNumber_->setRange(count > 0 ? 1 : 0, count);
    pageTotal_->setText(QStringLiteral(" von %1 ").arg(count));
    portrait_->setChecked(page.orientation() == QPageLayout::Portrait);
    landscape_->setChecked(page.orientation() == QPageLayout::Landscape);
    // The difference of the two corners is the printer's margin, by which PageView shifts what the
    // callback paints.
    view_->setPages(count, paper.size(), area.topLeft() - paper.topLeft(), dpi, pages_.paintPage);
}

void PreviewWindow::showPosition()
{
    const int page = view_->current() + 1;
    {
        // The number is only shown here and must not come back as a request to go to a page; the
        // block ends with the braces.
        const QSignalBlocker quiet(pageNumber_);
        pageNumber_->setValue(page);
    }
    // A fit that becomes checked here calls setFit, which leads here once more; by then the check
    // is set, no signal follows and the round ends. After zoomBy both are unchecked.
    fitWidth_->setChecked(view_->fit() == PageView::Fit::Width);
    fitPage_->setChecked(view_->fit() == PageView::Fit::Page);
    zoomShown_->setText(QStringLiteral(" %1 % ").arg(qRound(view_->zoom() * 100)));
    view_->setAccessibleDescription(QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount()));
}

void PreviewWindow::print()
{
    if (!dialoge().choosePrinter(this, printer_))
        return;
    QString errors;
    try {
        // Without a print callback this counts as failed. An empty text from printSafely means
        // success.
        errors = printSafely(printer_, [this](QPrinter* p) { return pages_.print && pages_.print(p); });
    } catch (const WorkProgress::Cancelled&) {
        return;   // stopped by the user: the preview stays for another try
    }
    if (!errors.isEmpty()) {
        dialoge().hinweis(this, errors);
        return;
    }
    // Reached only after printing without errors; a dismissed printer dialog, a cancel or an error
    // leaves the preview open.
    accept();
}

} // namespace kavendro
