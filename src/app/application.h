#pragma once
// The application object oApp: settings access, the global error handler (in notify()), the
// system directories, the tips and About windows.
#include "app/platform.h"
#include "domain/settings.h"

#include <QApplication>

namespace kavendro {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // Everything that escapes an event handler ends here and is shown by ErrorHandler; the
    // program goes on.
    bool notify(QObject* receiver, QEvent* event) override;

    // The two settings files as set at start.
    QString inidatei_app() const;
    QString inidatei_user() const;
    QString HandleIni(const QString& section, const QString& key, const QString& file, IniAction action,
                      const QString& value = {}) const;
    void ErrorHandler(int number, const QString& message, const QString& statement, const QString& routine,
                      int line) const;

    fktapi Fktapi;
};

// The application object, while one exists (null in programs that use a plain QApplication).
Application* oApp();

// Runs the start sequence, the event loop and Ende; returns the exit code.
int runKavendro(int argc, char** argv);

} // namespace kavendro
