#pragma once
// The program's run: the start sequence, the event loop and the shutdown procedure Ende.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QTimer;

namespace kavendro {

class MainWindow;
class PlanerHooks;
class Splash;

struct StartOptions {
    // The random number in [0, 1) for the online news; drawn afresh at every start by default.
    std::function<double()> random;
    // Width of the screen for the 800-pixel rule (0: the primary screen's).
    int screenWidth = 0;
    // How long the splash stays at least, in milliseconds.
    int splashMs = 2000;
    bool showSplash = true;
};

class Program : public QObject {
    Q_OBJECT
public:
    explicit Program(StartOptions options = {});
    ~Program() override;

    // Start steps up to the tips, preview and online news; false when the program was ended
    // during the start (data directory, user prompt).
    bool start();
    // Waits for events until the program is ended, then runs Ende; returns the exit code.
    int exec();

    // The shutdown procedure: writes the user's settings and ends the program. Runs once.
    // Settings that cannot be written are reported to the user when one is there to read it.
    void Ende(bool userPresent = true);
    bool ended() const { return ended_; }

    MainWindow* mainWindow() const { return main_.get(); }
    PlanerHooks* planer() const;

    // Opens the planner in the main window (reopening the database when it is closed).
    void openPlaner();
    void closePlaner();
    void tearDown();           // closes the planner and the database
    // Closes the planner and the database, runs the wipe or reorganisation window, reopens both.
    bool FktDelData();
    bool FktReorgan();

private:
    void readSettings();
    void showSplash();
    void connectEndRequests();
    void startHeartbeat();
    void dressMainWindow();
    void showMainWindow();
    bool findDatabase();
    void openDatabase();
    void buildLookupLists();
    void restorePlacement();
    void preparePlaner();
    void startOptionals();
    bool maintenance(void (*run)(QWidget*));
    // A request to end the program: quits the event loop; during the start (no event loop yet)
    // closes the open prompt and lets the start end through Ende.
    void endRequest();
    bool endRequested();

    StartOptions opt_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<Splash> splash_;
    QTimer* heartbeat_ = nullptr;
    // The planner made while the splash is shown, hidden until the user prompt is answered.
    QPointer<QWidget> preparedPlaner_;
    bool ended_ = false;
    bool running_ = false;     // inside the event loop
    bool endRequested_ = false;   // the system asked to end while the start was still running
    bool placed_ = false;      // the main window's placement was restored (start step 16)
};

} // namespace kavendro
