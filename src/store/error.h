#pragma once
// The one error type of the store: every failing statement throws it, and the application's
// error handler shows it (number, message, statement, routine, line).
#include <QString>
#include <exception>
#include <source_location>

namespace kavendro::store {

class Error : public std::exception {
public:
    Error(int number, QString message, QString statement = {},
          std::source_location where = std::source_location::current());

    int number() const { return number_; }
    const QString& message() const { return message_; }      // German, for the user
    const QString& statement() const { return statement_; }  // the failing SQL, if any
    const QString& routine() const { return routine_; }
    int line() const { return line_; }
    const char* what() const noexcept override { return what_.constData(); }

    // The routine as the message names it: "Klasse::Funktion" (or the function alone) from the
    // compiler's full signature, without return type, namespaces and parameters.
    static QString routineName(const char* functionName);
    // A database driver's text on one line, for the end of a German sentence: the driver's own
    // line breaks would push the message beyond its five lines.
    static QString driverText(const QString& text);

private:
    int number_;
    QString message_, statement_, routine_;
    int line_;
    QByteArray what_;
};

// Error numbers of the store.
enum ErrorNumber : int {
    ErrOpen = 1001,          // database cannot be opened / is no database
    ErrSchemaNewer = 1002,   // schema version newer than this program
    ErrStatement = 1003,     // a statement failed
    ErrTooLong = 1004,       // a text longer than its field
    ErrExclusive = 1005,     // exclusive use refused, another workstation is present
    ErrReadOnly = 1006,      // data directory or file not writable
    ErrServer = 1007,        // PostgreSQL server not reachable
    ErrBusy = 1008,          // another workstation holds the lock longer than we wait: nothing written
    ErrConflict = 1009,      // deadlock or serialization failure; transaction() retries, then ErrBusy
    ErrFull = 1010,          // the data disk is full: nothing written
};

// The note a user gets when a write met a busy database and nothing was saved.
QString busyNote();

} // namespace kavendro::store
