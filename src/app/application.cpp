#include "app/application.h"
#include <QApplication>
#include <QLabel>

namespace kavendro {

int runKavendro(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel l(QStringLiteral("Kavendro"));
    l.show();
    return app.exec();
}

} // namespace kavendro
