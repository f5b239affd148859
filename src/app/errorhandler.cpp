/*
 * Turns errors into messages on the screen. reportException is the entry for caught exceptions: it
 * rethrows the pointer to learn the type, then picks a plain note, the component message or the
 * five-line error text. All of them go through dialoge(), so that service has to be installed
 * first, and use the active window as parent.
 */
#include "app/errorhandler.h"
#include "forms/basis/dialoge.h"
#include "store/error.h"
#include "widgets/componenterror.h"

#include <QApplication>

namespace kavendro {

QString errorHandlerText(int number, const QString& message, const QString& statement,
                         const QString& routine, int line)
{
    // The width 10 pads with spaces on the left: number 9999 gives "Fehler:" followed by six
    // spaces and 9999.
    return QStringLiteral("Fehler:%1\n%2\n%3\n%4\nZeile:%5")
        .arg(number, 10)
        .arg(message, statement, routine)
        .arg(line, 10);
}

void ErrorHandler(int number, const QString& message, const QString& statement, const QString& routine,
                  int line)
{
    dialoge().message(QApplication::activeWindow(), errorHandlerText(number, message, statement, routine, line),
                      QStringLiteral("Error Handler von dem aktiven Programm"), MsgIcon::None, MsgButtons::Ok,
                      MsgAnswer::Ok);
}

void ComponentErrorHandler()
{
    dialoge().message(QApplication::activeWindow(),
                      QStringLiteral("Ihr Betriebssystem läßt den Zugriff auf die Bilder nicht zu"),
                      QStringLiteral("ErrHandler: OLE-Fehlermeldung"), MsgIcon::Information, MsgButtons::Ok,
                      MsgAnswer::Ok);
}

void reportException(std::exception_ptr e)
{
    // An exception pointer can only be examined by throwing it again, so `e` must not be null. The
    // first matching handler wins, which is why the specific types stand before std::exception and
    // the catch-all comes last.
    try {
        std::rethrow_exception(e);
    } catch (const store::Error& err) {
        // A busy or full database is no program error: a plain note, nothing was written.
        if (err.number() == store::ErrBusy || err.number() == store::ErrConflict || err.number() == store::ErrFull) {
            dialoge().hinweis(QApplication::activeWindow(), err.message());
            return;
        }
        ErrorHandler(err.number(), err.message(), err.statement(), err.routine(), err.line());
    } catch (const ComponentError&) {
        ComponentErrorHandler();
    } catch (const std::exception& err) {
        // what() is taken as text in the system's 8-bit encoding. Statement and routine are
        // unknown here, so their two rows stay empty and the line is 0.
        ErrorHandler(ErrStdException, QString::fromLocal8Bit(err.what()), QString(), QString(), 0);
    } catch (...) {
        ErrorHandler(ErrUnknown, QStringLiteral("Unbekannter Fehler"), QString(), QString(), 0);
    }
}

} // namespace kavendro
