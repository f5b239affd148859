/*
 * Keeps the one Dialoge pointer, never deleting it; installDialoge must run before dialoge() is
 * used.
 */
#include "forms/dialoge.h"
#include <stdexcept>

namespace kavendro {

namespace {
Dialoge* g_dialoge = nullptr;
}

Dialoge& dialoge()
{
    if (!g_dialoge)
        throw std::logic_error("no Dialoge installed");
    return *g_dialoge;
}

void installDialoge(Dialoge* d) { g_dialoge = d; }

} // namespace kavendro
