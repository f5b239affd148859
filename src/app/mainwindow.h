#pragma once
// The main window: title, icon, menu bar, status bar with a clock, the logo on the background,
// and the planner filling it.
#include <QMainWindow>
#include <QPixmap>
#include <functional>

class QLabel;

namespace kavendro {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();

    // Draws the picture on the background, anchored at the top left corner (null: none).
    void setLogo(const QPixmap& logo);
    // The planner widget that fills the window (null: the background alone). Takes ownership.
    void setPlaner(QWidget* planer);
    QWidget* planer() const { return planer_; }
    // Removes and deletes the planner widget.
    void closePlaner();

    // Called for every request to close the window (close box, session end).
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    class Background;
    Background* background_;
    QWidget* planer_ = nullptr;
    QLabel* clock_;
};

} // namespace kavendro
