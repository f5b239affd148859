#include "app/appfenster.h"
#include "domain/programstate.h"
#include "forms/autor.h"
#include "forms/userbea.h"
#include "widgets/helpviewer.h"

namespace kavendro {

bool AppFenster::UserBea(QWidget* parent)
{
    kavendro::UserBea w(parent);
    return w.exec() == QDialog::Accepted;
}

void AppFenster::Autor(QWidget* parent)
{
    kavendro::Autor w(parent);
    w.exec();
}

void AppFenster::Help(QWidget* parent, const QString& topic)
{
    HelpViewer::open(parent, state().startDir + QStringLiteral("/Help"), topic);
}

} // namespace kavendro
