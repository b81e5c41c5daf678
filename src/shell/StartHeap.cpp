#include "shell/StartHeap.h"

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdint>
#include <cstdlib>

namespace StartHeap {

#if defined(__GLIBC__) && defined(__linux__)

namespace {

// The allocator's own default for the space kept at the top of the heap (mallopt(3)).
constexpr int defaultTopPad = 128 * 1024;
// Blocks this small come from the heap, never from a mapping of their own.
constexpr std::size_t heapBlock = 96 * 1024;
constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;

} // namespace

bool reserve(std::size_t bytes) {
    if (mallopt(M_TOP_PAD, int(bytes)) == 0)
        return false;
    // The heap grows by the pad the next time its free top is used up: take blocks until it has grown.
    std::array<void*, 64> blocks{};
    const void* const endBefore = sbrk(0);
    void* first = nullptr;
    std::size_t taken = 0;
    while (taken < blocks.size() && sbrk(0) == endBefore) {
        blocks[taken] = std::malloc(heapBlock);
        if (!blocks[taken])
            break;
        if (!first)
            first = blocks[taken];
        ++taken;
    }
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(first) + hugePage - 1) & ~(hugePage - 1);
    const bool grown = end != reinterpret_cast<std::uintptr_t>(endBefore) && start < end;
    const bool marked = grown && madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) == 0;
    // Freed, the blocks join the heap's free top, which the pad keeps.
    for (std::size_t i = 0; i < taken; ++i)
        std::free(blocks[i]);
    return marked;
}

void endReserve() {
    mallopt(M_TOP_PAD, defaultTopPad);
}

#else

bool reserve(std::size_t) {
    return false;
}

void endReserve() {}

#endif

} // namespace StartHeap
