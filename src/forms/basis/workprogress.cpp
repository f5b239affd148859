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
    // Steps come faster than anyone reads them: painting each one would slow the work.
    constexpr qint64 Interval = 40;   // ms
    if (done < total && lastShown_.isValid() && lastShown_.elapsed() < Interval)
        return;
    lastShown_.start();
    // One step more than the work tells: the last one, putting the file in place, stays open
    // while the window shows.
    dlg_.setMaximum(total + 1);
    dlg_.setValue(done);
    // Until the window shows, only timers and painting run here, never the user's input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
