#pragma once
// Large work (a report preview, the calendar export) frees most of what it allocated when it
// ends, but the C allocator keeps freed blocks for reuse: without handing them back the program
// would stay at the size of its largest piece of work.
namespace kavendro {

// Hands the memory freed so far back to the system.
void releaseFreedMemory();

} // namespace kavendro
