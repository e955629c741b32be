#include "ElementPool.h"

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kSlotsPerSlab = 1024;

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

    Slot* add() {
        const std::lock_guard<std::mutex> hold(lock);
        all.push_back(std::make_unique_for_overwrite<Slot[]>(kSlotsPerSlab));
        return all.back().get();
    }
};
Slabs& slabs() {
    static Slabs* const instance = new Slabs;
    return *instance;
}

// The slots this thread freed, and the part of its newest slab not handed out yet.
thread_local FreeSlot* freeSlots = nullptr;
thread_local Slot* unused = nullptr;
thread_local Slot* unusedEnd = nullptr;

void* takeSlot() {
    if (FreeSlot* slot = freeSlots) {
        freeSlots = slot->next;
        return slot;
    }
    if (unused == unusedEnd) {
        unused = slabs().add();
        unusedEnd = unused + kSlotsPerSlab;
    }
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
}
