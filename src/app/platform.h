#pragma once
// The few questions the program asks the operating system (the application object's Fktapi).
#include <QString>
#include <functional>

namespace kavendro {

class fktapi {
public:
    // The system directory stand-in: where the user settings file lies by default; no trailing '/'.
    QString winsysdir() const;
    // The user's temporary directory, with a trailing '/'.
    QString wintempdir() const;
};

// Turns the operating system's requests to end the program (on Unix: SIGTERM at shut-down,
// SIGHUP when the session ends, SIGINT) into a call of `onRequest` on the event loop, or, without
// one, an orderly QCoreApplication::quit(), so that the shutdown procedure runs as it does for the
// close box. Call after the application exists; a later call replaces `onRequest`.
void quitOnTerminationRequests(std::function<void()> onRequest = {});

} // namespace kavendro
