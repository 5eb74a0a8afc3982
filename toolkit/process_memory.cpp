// Handing freed heap back to the system, with glibc's malloc_trim where the library is glibc.
#include "toolkit/process_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kubolux {

void release_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace kubolux
