/*
 * Carries Unix termination signals into the Qt event loop. The signal handler writes one byte to a
 * socket pair; a notifier on the other end then runs the stored callback, or quits the application
 * when there is none. Elsewhere such requests are not hooked.
 */
#include "app/platform.h"
#include "domain/settings.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace kavendro {

// The qualifier reaches the free function; without it the method would call itself.
QString fktapi::winsysdir() const { return kavendro::winsysdir(); }

QString fktapi::wintempdir() const { return kavendro::wintempdir(); }

#ifdef Q_OS_UNIX
namespace {
int g_signalPipe[2] = {-1, -1};
std::function<void()> g_onRequest;

void onSignal(int)
{
    const char c = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    [[maybe_unused]] const auto n = ::write(g_signalPipe[0], &c, 1);
}
} // namespace

void quitOnTerminationRequests(std::function<void()> onRequest)
{
    g_onRequest = std::move(onRequest);
    // A later call finds the sockets open and only swaps the callback.
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char c;
        // Takes the byte out, or the notifier would keep firing.
        [[maybe_unused]] const auto n = ::read(g_signalPipe[1], &c, 1);
        if (g_onRequest)
            g_onRequest();
        else
            QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &sa, nullptr);
}
#else
void quitOnTerminationRequests(std::function<void()>) {}
#endif

} // namespace kavendro
