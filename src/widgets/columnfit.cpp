/*
 * Sizes columns from their contents and keeps widths the program sets apart from widths the user
 * drags. Both facts are kept as dynamic properties on the header itself, so that separate calls
 * share them without an object of their own. The sizing functions raise one flag through a scope
 * guard, and the handler that watchColumnSizing installs marks the header as sized by the user
 * only while that flag is down. The pixels that a sizing call returns as lacking are what
 * keepLastColumnWhole needs to decide between stretching and scrolling.
 */
#include "widgets/columnfit.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace kavendro {

namespace {
const char* const kProgramSizing = "programSizing";
const char* const kSizedByUser = "sizedByUser";
} // namespace

// The former value is kept and put back instead of plain false, so that guards can nest: when an
// inner one ends, the outer one's flag still stands.
ProgramSizing::ProgramSizing(QHeaderView* header) : header_(header), was_(header->property(kProgramSizing).toBool())
{
    header_->setProperty(kProgramSizing, true);
}

ProgramSizing::~ProgramSizing()
{
    header_->setProperty(kProgramSizing, was_);
}

void watchColumnSizing(QHeaderView* header)
{
    // A width changed while the pointer presses on the header is the user's; the stretched last
    // column follows the list's own size and is no choice of his.
    QObject::connect(header, &QHeaderView::sectionResized, header, [header] {
        if (!header->property(kProgramSizing).toBool() && QGuiApplication::mouseButtons() != Qt::NoButton
            && header->viewport()->underMouse())
            header->setProperty(kSizedByUser, true);
    });
    QObject::connect(header, &QHeaderView::sectionHandleDoubleClicked, header,
                     [header] { header->setProperty(kSizedByUser, true); });
}

bool columnsSizedByUser(const QHeaderView* header)
{
    // A header whose handles were not touched lacks the property; the invalid variant then reads
    // as false.
    return header->property(kSizedByUser).toBool();
}

namespace {
int sizeColumns(QAbstractItemView* view, QHeaderView* header, bool narrowToo)
{
    const ProgramSizing sizing(header);
    int needed = 2 * view->frameWidth() + 4;
    // Room for the vertical bar is counted even while it is hidden, since later rows can bring it
    // up.
    if (view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        needed += view->verticalScrollBar()->sizeHint().width();
    // The section that stretches is last by position on screen, so the visual index is turned into
    // a logical one.
    const int last = header->stretchLastSection() ? header->logicalIndex(header->count() - 1) : -1;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        int width = qMax(view->sizeHintForColumn(c), header->sectionSizeHint(c));
        // The stretched last column's present width is the room left, no width of its own.
        if (!narrowToo && c != last)
            width = qMax(width, header->sectionSize(c));
        if (narrowToo || width != header->sectionSize(c))
            header->resizeSection(c, width);
        // For the stretched column this adds what its contents need, not the width it has now;
        // otherwise missing room would go unnoticed. With 520 needed in a view 500 wide, 20 is
        // returned.
        needed += width;
    }
    return qMax(0, needed - view->width());
}
} // namespace

int fitColumnsToContents(QAbstractItemView* view, QHeaderView* header) { return sizeColumns(view, header, true); }

int widenColumnsToContents(QAbstractItemView* view, QHeaderView* header) { return sizeColumns(view, header, false); }

MeasuredRows::MeasuredRows(QHeaderView* header, int rows) : header_(header), was_(header->resizeContentsPrecision())
{
    header_->setResizeContentsPrecision(rows);
}

MeasuredRows::~MeasuredRows()
{
    header_->setResizeContentsPrecision(was_);
}

void keepLastColumnWhole(QAbstractItemView* view, QHeaderView* header, int lack)
{
    // Searches from the right end of the visual order, as the user may have moved columns and some
    // may be hidden.
    int last = -1;
    for (int v = header->count() - 1; v >= 0 && last < 0; --v)
        if (!header->isSectionHidden(header->logicalIndex(v)))
            last = header->logicalIndex(v);
    if (last < 0)
        return;
    const ProgramSizing sizing(header);
    if (lack <= 0) {
        header->setStretchLastSection(true);
        return;
    }
    const int width = qMax(view->sizeHintForColumn(last), header->sectionSizeHint(last));
    // Stretching must end first: while it is on, the header itself decides this column's width.
    header->setStretchLastSection(false);
    header->resizeSection(last, width);
}

void widenWithinScreen(QWidget* window, int pixels)
{
    if (pixels <= 0)
        return;
    int width = window->width() + pixels;
    const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (s) {
        // The frame a window manager adds counts against the screen too.
        const int frame = window->isVisible() ? window->frameGeometry().width() - window->width() : 0;
        width = qMin(width, s->availableGeometry().width() - frame);
    }
    // The window grows or stays, it never shrinks: 800 wide plus 300 on a screen of 1000 with a
    // frame of 10 gives 990, while one already wider than the screen is left alone.
    if (width > window->width())
        window->resize(width, window->height());
}

} // namespace kavendro
