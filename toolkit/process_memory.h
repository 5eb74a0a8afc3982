// The process's heap: memory the program has freed is handed back to the system, so that a run of
// many games holds no more than one game needs.
#pragma once

namespace kubolux {

// Gives the system back the free memory at the top and inside the heap that the C library would
// otherwise keep for later allocations; nothing where the library has no way to.
void release_free_memory();

} // namespace kubolux
