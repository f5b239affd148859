/*
 * Sets up the application object, runs the program and takes everything down in reverse order.
 * runKavendro installs the dialog and window services that the rest of the code reaches through
 * dialoge() and fenster(), then starts Program. While events are delivered, notify() catches what
 * their handlers throw.
 */
#include "app/application.h"
#include "app/appfenster.h"
#include "app/errorhandler.h"
#include "app/program.h"
#include "domain/programstate.h"
#include "forms/basis/fenster.h"
#include "forms/basis/qtdialoge.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kavendro {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kavendro"));
    setOrganizationName(QStringLiteral("Kavendro"));
    setApplicationVersion(QStringLiteral("2020"));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // Exceptions must not travel through Qt's event loop, so they stop here. The handler passes on
    // the exception pointer, which lets reportException sort it by type; false tells Qt that the
    // event was not handled.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
        return false;
    }
}

QString Application::inidatei_app() const { return state().inidatei_app; }
QString Application::inidatei_user() const { return state().inidatei_user; }

QString Application::HandleIni(const QString& section, const QString& key, const QString& file,
                               IniAction action, const QString& value) const
{
    // The prefix is essential: a plain HandleIni would find this member first and call itself
    // without end. The same holds for ErrorHandler below.
    return kavendro::HandleIni(section, key, file, action, value);
}

void Application::ErrorHandler(int number, const QString& message, const QString& statement,
                               const QString& routine, int line) const
{
    kavendro::ErrorHandler(number, message, statement, routine, line);
}


Application* oApp() { return qobject_cast<Application*>(QCoreApplication::instance()); }

int runKavendro(int argc, char** argv)
{
    Application app(argc, argv);
    // Qt's own texts (file and colour dialogs, context menus) in German.
    QTranslator qtGerman;
    // For this locale Qt looks for names such as qtbase_de_DE and then shorter ones such as
    // qtbase_de. If none is found, Qt's texts stay untranslated and the start goes on.
    if (qtGerman.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtGerman);
    QtDialoge dialoge;
    installDialoge(&dialoge);
    AppFenster windows;
    installFenster(&windows);

    // Stays 0 when start() returns false, so a start that was broken off also ends with exit code
    // 0.
    int rc = 0;
    {
        // The inner block destroys Program before the services are uninstalled, so its destructor
        // can still show messages and open windows.
        Program program;
        if (program.start())
            rc = program.exec();
    }
    // The installed pointers refer to local objects of this function and are cleared before those
    // go out of scope.
    installFenster(nullptr);
    installDialoge(nullptr);
    return rc;
}

} // namespace kavendro
