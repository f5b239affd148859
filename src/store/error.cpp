#include "store/error.h"

namespace kavendro::store {

Error::Error(int number, QString message, QString statement, std::source_location where)
    : number_(number), message_(std::move(message)), statement_(std::move(statement)),
      routine_(QString::fromUtf8(where.function_name())), line_(int(where.line()))
{
    what_ = message_.toUtf8();
    if (!statement_.isEmpty())
        what_ += "\n" + statement_.toUtf8();
}

QString busyNote()
{
    return QStringLiteral("Die Datenbank wird gerade von einem anderen Arbeitsplatz geändert. Es wurde nichts "
                          "gespeichert; bitte versuchen Sie es noch einmal.");
}

} // namespace kavendro::store
