#pragma once
// The process's resident memory, read from /proc/self/statm.
#include <unistd.h>
#include <fstream>

/// Resident set size in bytes, or 0 where /proc is not there.
inline double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}
