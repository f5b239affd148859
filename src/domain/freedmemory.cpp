#include "domain/freedmemory.h"

#if defined(__GLIBC__)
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
