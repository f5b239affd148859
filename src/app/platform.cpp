#include "app/platform.h"
#include "domain/settings.h"

namespace kavendro {

QString fktapi::winsysdir() const { return kavendro::winsysdir(); }

QString fktapi::wintempdir() const { return kavendro::wintempdir(); }

} // namespace kavendro
