#include "domain/freedmemory.h"

// Included before the test below: it is what defines __GLIBC__.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace kavendro {

void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace kavendro
