#pragma once

#include <cstddef>
#include <new>

// The memory of elements: slots of one size cut from large slabs, with a free list per
// thread. A load makes tens of thousands of elements at once; taking them from here costs
// a few instructions each instead of a call of the general allocator, and since slabs are
// kept for the life of the process, the memory of a closed circuit serves the next load
// instead of being given back to the system and faulted in again page by page.
//
// A slot freed on another thread than the one that took it joins that other thread's
// list; slabs are never freed, so this is safe. Under AddressSanitizer every element goes
// to the general allocator, so that a use after delete is still caught.
namespace ElementPool {

// Room for the largest element kind.
constexpr std::size_t kSlotSize = 64;

// Whether elements come from the pool rather than the general allocator.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Memory for an object of `size` bytes; larger ones come from the general allocator.
void* allocate(std::size_t size);
// Makes sure that this thread's next `count` elements need no more memory from the
// system; a load calls it with as many elements as its file can hold. Room for many is
// taken as huge pages (platform/HugePages), so that a fresh process pays one fault per
// 2 MiB of elements instead of one per 4 KiB; slots never handed out cost no memory.
void reserve(std::size_t count);
// Gives back what allocate(size) returned.
void release(void* memory, std::size_t size) noexcept;

struct FreeSlot {
    FreeSlot* next;
};
struct alignas(std::max_align_t) Slot {
    std::byte bytes[kSlotSize];
};
// A thread's slots: those it freed, how many, and the part of its newest slab not handed
// out yet.
struct ThreadSlots {
    FreeSlot* freed = nullptr;
    std::size_t freedCount = 0;
    Slot* unused = nullptr;
    Slot* unusedEnd = nullptr;
};
// This thread's, for taking many slots in a row without a call each.
ThreadSlots& threadSlots();

// Where this thread's next `count` slots are, when takeSlot hands them out one after another
// from one stretch (no freed slot to reuse, and room enough left); else null.
inline Slot* nextSlots(const ThreadSlots& pool, std::size_t count) {
    const bool inARow =
        kPooled && !pool.freed && static_cast<std::size_t>(pool.unusedEnd - pool.unused) >= count;
    return inARow ? pool.unused : nullptr;
}

// A slot of this thread's, as allocate(kSlotSize) gives it; inline, so that after a
// reserve a load takes each of its elements' slots in a few instructions.
inline void* takeSlot(ThreadSlots& pool) {
    if constexpr (!kPooled)
        return ::operator new(kSlotSize);
    if (FreeSlot* slot = pool.freed) {
        pool.freed = slot->next;
        --pool.freedCount;
        return slot;
    }
    if (pool.unused != pool.unusedEnd)
        return pool.unused++;
    return allocate(kSlotSize);
}

} // namespace ElementPool
