#pragma once
// Marks memory that a pool keeps for reuse as off limits under AddressSanitizer, so that code
// touching a block after giving it back is still reported; without the sanitizer these do
// nothing.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define HOST_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOST_POOL_POISONS 1
#endif
#endif
#ifdef HOST_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace host {

/// Off limits: `bytes` bytes from `block` are kept, not in use.
inline void Poison(void* block, std::size_t bytes) {
#ifdef HOST_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(block, bytes);
#else
    (void)block, (void)bytes;
#endif
}

/// In use again.
inline void Unpoison(void* block, std::size_t bytes) {
#ifdef HOST_POOL_POISONS
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block, (void)bytes;
#endif
}

}  // namespace host
