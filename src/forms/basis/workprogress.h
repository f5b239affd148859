#pragma once
// Long work the user may stop: a progress window with "Abbrechen" over the window that started
// the work, shown only once the work takes a while. The work tells it its steps as it goes; after
// "Abbrechen" the next step throws WorkProgress::Cancelled, which unwinds the work (each part of it
// cleans up on its way out, so nothing of a file remains) up to the window that catches it.
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>

namespace kavendro {

class WorkProgress {
public:
    struct Cancelled {};

    // `text` while the work runs; `finishing` once its last step is told, when only what cannot
    // be stopped remains (putting the file in its place) and "Abbrechen" goes. The window carries
    // the title of `parent`.
    WorkProgress(QWidget* parent, const QString& text, const QString& finishing);

    // `done` of `total` steps. Lets the window paint itself and, once it shows, take the user's
    // input (the bar moves a few dozen times a second at most; the last step always shows);
    // throws Cancelled when "Abbrechen" was pressed.
    void operator()(int done, int total);
    // The work is done: the bar reaches its end and the window goes.
    void completed();
    // The work ended otherwise (stopped or failed): the window goes.
    void stopped();

private:
    QProgressDialog dlg_;
    QString finishing_;
    QElapsedTimer lastShown_;
};

} // namespace kavendro
