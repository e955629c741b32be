#pragma once

#include <cstddef>

// Memory for a large array that lives as long as the process: whole 2 MiB pages of address
// space, aligned to them and marked for transparent huge pages. Where the system grants
// one, the first write into each 2 MiB maps it in one fault instead of 512 faults of a
// 4 KiB page each, which is most of what filling the array costs a fresh process. Where it
// does not, the pages come one by one as for any other memory. Pages never written cost
// nothing but address space.
struct HugePages {
    void* start = nullptr; // null when the system gave no memory
    std::size_t bytes = 0; // at least those asked for, a whole number of huge pages
};

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Never given back.
HugePages mapHugePages(std::size_t atLeast);
