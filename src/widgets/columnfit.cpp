#include "widgets/columnfit.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace kavendro {

int fitColumnsToContents(QAbstractItemView* view, QHeaderView* header)
{
    int noetig = 2 * view->frameWidth() + 4;
    if (view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        noetig += view->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int breite = qMax(view->sizeHintForColumn(c), header->sectionSizeHint(c));
        header->resizeSection(c, breite);
        noetig += breite;
    }
    return qMax(0, noetig - view->width());
}

void widenWithinScreen(QWidget* window, int pixels)
{
    if (pixels <= 0)
        return;
    int breite = window->width() + pixels;
    const QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (s) {
        // The frame a window manager adds counts against the screen too.
        const int rahmen = window->isVisible() ? window->frameGeometry().width() - window->width() : 0;
        breite = qMin(breite, s->availableGeometry().width() - rahmen);
    }
    if (breite > window->width())
        window->resize(breite, window->height());
}

} // namespace kavendro
