#pragma once
// The splash screen: borderless, centred, above other windows; "Kavendro", "Version 2020" and the
// splash picture scaled with its proportions kept. waitUntil() ends early on a key or a click.
#include <QElapsedTimer>
#include <QWidget>

class QEventLoop;

namespace kavendro {

class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(const QString& pictureFile);

    // Starts the two seconds anew.
    void noteTime() { shown_.start(); }
    // Waits until `ms` milliseconds have passed since the time noted last, or a key or click.
    void waitRest(int ms);

protected:
    void keyPressEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QElapsedTimer shown_;
    QEventLoop* loop_ = nullptr;
    bool skipped_ = false;
};

} // namespace kavendro
