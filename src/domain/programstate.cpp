/*
 * Creates the one shared state object on first use.
 */
#include "domain/programstate.h"
#include "store/database.h"

namespace kavendro {

ProgramState::ProgramState() = default;
// Destroying db needs Database's full type, included here.
ProgramState::~ProgramState() = default;

ProgramState& state()
{
    static ProgramState s;
    return s;
}

} // namespace kavendro
