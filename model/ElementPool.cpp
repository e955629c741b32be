#include "ElementPool.h"

#include "platform/HugePages.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kSlotsPerSlab = 1024;
// From this much memory on, a reservation is taken as huge pages: about where one
// costs a fresh process less than faulting in the 4 KiB pages it replaces, even when
// the file holds half the elements its size allows.
constexpr std::size_t kHugeReservation = kHugePageBytes / 2;

struct FreeSlot {
    FreeSlot* next;
};

struct alignas(std::max_align_t) Slot {
    std::byte bytes[ElementPool::kSlotSize];
};

// Every slab ever made, so that they stay reachable and nothing reports them as leaked.
// Never destroyed: elements may be deleted during the destruction of other statics.
struct Slabs {
    std::mutex lock;
    std::vector<std::unique_ptr<Slot[]>> all;

    Slot* add(std::size_t slots) {
        const std::lock_guard<std::mutex> hold(lock);
        all.push_back(std::make_unique_for_overwrite<Slot[]>(slots));
        return all.back().get();
    }
};
Slabs& slabs() {
    static Slabs* const instance = new Slabs;
    return *instance;
}

// The slots this thread freed, how many, and the part of its newest slab not handed out
// yet.
thread_local FreeSlot* freeSlots = nullptr;
thread_local std::size_t freeCount = 0;
thread_local Slot* unused = nullptr;
thread_local Slot* unusedEnd = nullptr;

// What is left of the newest slab is given up: its slots were never written, so they
// hold no memory unless they share a page with slots that were.
void startSlab(std::size_t slots) {
    if (slots * sizeof(Slot) >= kHugeReservation) {
        const HugePages pages = mapHugePages(slots * sizeof(Slot));
        if (pages.start) {
            unused = static_cast<Slot*>(pages.start);
            unusedEnd = unused + pages.bytes / sizeof(Slot);
            return;
        }
    }
    unused = slabs().add(slots);
    unusedEnd = unused + slots;
}

void* takeSlot() {
    if (FreeSlot* slot = freeSlots) {
        freeSlots = slot->next;
        --freeCount;
        return slot;
    }
    if (unused == unusedEnd)
        startSlab(kSlotsPerSlab);
    return unused++;
}

} // namespace

void* ElementPool::allocate(std::size_t size) {
    if (!ElementPool::kPooled || size > ElementPool::kSlotSize)
        return ::operator new(size);
    return takeSlot();
}

void ElementPool::release(void* memory, std::size_t size) noexcept {
    if (!memory)
        return;
    if (!ElementPool::kPooled || size > ElementPool::kSlotSize) {
        ::operator delete(memory);
        return;
    }
    freeSlots = new (memory) FreeSlot{freeSlots};
    ++freeCount;
}

void ElementPool::reserve(std::size_t count) {
    const auto left = static_cast<std::size_t>(unusedEnd - unused);
    if (!ElementPool::kPooled || freeCount + left >= count)
        return;
    startSlab(std::max(count - freeCount, kSlotsPerSlab));
}
