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

using ElementPool::FreeSlot;
using ElementPool::Slot;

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

thread_local ElementPool::ThreadSlots mine;

// What is left of the newest slab is given up: its slots were never written, so they
// hold no memory unless they share a page with slots that were.
void startSlab(std::size_t slots) {
    if (slots * sizeof(Slot) >= kHugeReservation) {
        const HugePages pages = mapHugePages(slots * sizeof(Slot));
        if (pages.start) {
            mine.unused = static_cast<Slot*>(pages.start);
            mine.unusedEnd = mine.unused + pages.bytes / sizeof(Slot);
            return;
        }
    }
    mine.unused = slabs().add(slots);
    mine.unusedEnd = mine.unused + slots;
}

} // namespace

void* ElementPool::allocate(std::size_t size) {
    if (!ElementPool::kPooled || size > ElementPool::kSlotSize)
        return ::operator new(size);
    if (!mine.freed && mine.unused == mine.unusedEnd)
        startSlab(kSlotsPerSlab);
    return takeSlot(mine);
}

void ElementPool::release(void* memory, std::size_t size) noexcept {
    if (!memory)
        return;
    if (!ElementPool::kPooled || size > ElementPool::kSlotSize) {
        ::operator delete(memory);
        return;
    }
    mine.freed = new (memory) FreeSlot{mine.freed};
    ++mine.freedCount;
}

void ElementPool::reserve(std::size_t count) {
    const auto left = static_cast<std::size_t>(mine.unusedEnd - mine.unused);
    if (!ElementPool::kPooled || mine.freedCount + left >= count)
        return;
    startSlab(std::max(count - mine.freedCount, kSlotsPerSlab));
}

ElementPool::ThreadSlots& ElementPool::threadSlots() {
    return mine;
}
