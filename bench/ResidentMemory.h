#pragma once
// The process's resident memory, read from /proc/self/statm, and the heap's bytes in use, from
// the C library's allocator: when resident memory grows while the heap in use does not, the
// growth is the allocator's free space (fragmentation), not memory the program still holds.
#include <malloc.h>
#include <unistd.h>

#include <fstream>

/// Resident set size in bytes, or 0 where /proc is not there.
inline double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

/// Bytes of heap the program has allocated and not freed (small and mapped blocks), in bytes.
inline double HeapInUseBytes() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}
