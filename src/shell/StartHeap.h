#pragma once

#include <cstddef>

// The start allocates a few megabytes in many small pieces, and touching each new page of the heap for the first time
// costs a page fault; on virtual machines that is most of the start's time in the kernel. reserve() grows the heap
// once by the given size and asks the kernel to back that part with huge pages, so the start faults a few times
// instead of a thousand. endReserve() lets the allocator shrink the heap as usual again; call it once the start is
// over. (Setting the pad also fixes the allocator's thresholds for mapping and trimming at their defaults for the
// rest of the run, as any such setting does: large blocks are always mapped on their own.) Both do nothing where the
// C library or the kernel offers no such control.
//
// Measured with bench_shell_startup, the start with and without the reserve alone, 40 to 80 interleaved runs on a
// loaded machine: it shows the main window 12 to 14 ms sooner, of a start of 105 to 116 ms.
namespace StartHeap {

constexpr std::size_t startReserveBytes = std::size_t(16) << 20;

// Whether the heap now holds the reserve, marked for huge pages.
bool reserve(std::size_t bytes);
void endReserve();

} // namespace StartHeap
