#pragma once
// Debug assertions on the engine's own invariants: the frame loop's list of behaviours, the
// scene graph's links, the physics records.  They are checked in builds that define
// BRICKRUN_ASSERTS (the sanitizer and Debug builds) and compile to nothing elsewhere, without
// evaluating their condition.  A failed assertion is a bug in the engine, not in content: it
// prints the condition, what it guards and where, and aborts.
#include <cstdio>
#include <cstdlib>

namespace host {

[[noreturn]] inline void AssertionFailed(const char* condition, const char* what, const char* file,
                                         int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, what);
    std::abort();
}

}  // namespace host

#if defined(BRICKRUN_ASSERTS)
#define HOST_ASSERT(condition, what) \
    ((condition) ? (void)0 : ::host::AssertionFailed(#condition, what, __FILE__, __LINE__))
#else
#define HOST_ASSERT(condition, what) ((void)sizeof(condition))
#endif
