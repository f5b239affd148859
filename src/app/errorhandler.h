#pragma once
// The global error handler: what escapes an event handler (or a start step) is shown in one fixed
// message, and the work goes on.
#include <QString>
#include <exception>

namespace kavendro {

// Error numbers for failures that are not the store's.
enum : int { ErrStdException = 9999, ErrUnknown = 9998 };

// The five lines of the message: "Fehler:" with the number right-aligned in 10, the message,
// the statement, the routine, "Zeile:" with the line right-aligned in 10.
QString errorHandlerText(int number, const QString& message, const QString& statement,
                         const QString& routine, int line);

// Shows the message with an OK button, no icon and the title "Error Handler von dem aktiven Programm".
void ErrorHandler(int number, const QString& message, const QString& statement, const QString& routine,
                  int line);
// The message for errors of the embedded controls.
void ComponentErrorHandler();

// Reports the exception `e` through the matching handler above.
void reportException(std::exception_ptr e);

// Runs f and reports what it throws; true when it ran through.
template <class F>
bool guarded(F&& f)
{
    try {
        f();
        return true;
    } catch (...) {
        reportException(std::current_exception());
        return false;
    }
}

} // namespace kavendro
