// The process's resident memory, in MiB, as the kernel counts it.
#pragma once

#include <fstream>
#include <unistd.h>

namespace kubolux {

inline double resident_mebibytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

} // namespace kubolux
