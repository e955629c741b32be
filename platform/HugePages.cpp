#include "HugePages.h"

#include <cstdint>
#include <sys/mman.h>

HugePages mapHugePages(std::size_t atLeast) {
    const std::size_t bytes = (atLeast + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    if (bytes == 0)
        return {};
    // A huge page more than needed, so that an aligned stretch lies inside; the rest is
    // unmapped again, leaving one region of whole huge pages.
    const std::size_t mapped = bytes + kHugePageBytes;
    void* region =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED)
        return {};
    const auto first = reinterpret_cast<std::uintptr_t>(region);
    const std::uintptr_t start = (first + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t end = start + bytes;
    if (start != first)
        ::munmap(region, start - first);
    if (end != first + mapped)
        ::munmap(reinterpret_cast<void*>(end), first + mapped - end);
    // Only advice: without huge pages the memory is there all the same.
    ::madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
    return {reinterpret_cast<void*>(start), bytes};
}
