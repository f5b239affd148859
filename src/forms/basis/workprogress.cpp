#include "forms/basis/workprogress.h"

#include <QCoreApplication>

namespace kavendro {

WorkProgress::WorkProgress(QWidget* parent, const QString& text, const QString& finishing)
    : dlg_(text, QStringLiteral("Abbrechen"), 0, 0, parent), finishing_(finishing)
{
    dlg_.setObjectName(QStringLiteral("fortschritt"));
    if (parent)
        dlg_.setWindowTitle(parent->windowTitle());
    dlg_.setWindowModality(Qt::WindowModal);
    dlg_.setMinimumDuration(500);
}

void WorkProgress::operator()(int done, int total)
{
    // Steps come faster than anyone reads them: the bar moves (is painted and announced to screen
    // readers) a few dozen times a second. One step more than the work tells: the last one,
    // putting the file in place, stays open while the window shows.
    constexpr qint64 Interval = 40;   // ms
    if (done == total || !lastShown_.isValid() || lastShown_.elapsed() >= Interval) {
        lastShown_.start();
        dlg_.setMaximum(total + 1);
        dlg_.setValue(done);
    }
    // Events at every step: once the window shows, the user's input too (the window is modal over
    // the one that started the work); until then only timers, painting and the questions of
    // screen readers. Input held back by the latter waits for the former, so the window takes it
    // at every step, not only when the bar moves.
    QCoreApplication::processEvents(dlg_.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (dlg_.wasCanceled())
        throw Cancelled{};
    if (done == total) {
        dlg_.setCancelButton(nullptr);
        dlg_.setLabelText(finishing_);
    }
}

void WorkProgress::completed()
{
    dlg_.setValue(dlg_.maximum());
    dlg_.reset();
}

void WorkProgress::stopped() { dlg_.reset(); }

} // namespace kavendro
