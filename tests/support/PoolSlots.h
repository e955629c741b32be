#pragma once

#include "model/ElementPool.h"

#include <gtest/gtest.h>

#include <cstddef>

// How this thread's element pool hands out the slots a load takes next: one after another
// from one stretch, as in a fresh process, or starting with one freed by an earlier
// circuit, as after a close. A load wires its elements differently in the two cases.
enum class NextSlots { InARow, AfterAFreedOne };

// For as long as it lives, this thread's pool hands out its next slots as asked (where the
// pool is used at all: under AddressSanitizer every element comes from the general
// allocator).
class PoolSlots {
public:
    explicit PoolSlots(NextSlots next) : pool(ElementPool::threadSlots()) {
        if (next == NextSlots::AfterAFreedOne) {
            ElementPool::release(ElementPool::takeSlot(pool), ElementPool::kSlotSize);
            return;
        }
        // The freed slots are set aside and given back after.
        setAside = pool.freed;
        setAsideCount = pool.freedCount;
        pool.freed = nullptr;
        pool.freedCount = 0;
    }
    PoolSlots(const PoolSlots&) = delete;
    PoolSlots& operator=(const PoolSlots&) = delete;
    ~PoolSlots() {
        if (!setAside)
            return;
        ElementPool::FreeSlot** end = &pool.freed;
        while (*end)
            end = &(*end)->next;
        *end = setAside;
        pool.freedCount += setAsideCount;
    }

private:
    ElementPool::ThreadSlots& pool;
    ElementPool::FreeSlot* setAside = nullptr;
    std::size_t setAsideCount = 0;
};

// Runs `read` once with each way the pool can hand out slots.
template <class Read> void withEachWayOfSlots(const Read& read) {
    for (const NextSlots next : {NextSlots::InARow, NextSlots::AfterAFreedOne}) {
        SCOPED_TRACE(next == NextSlots::InARow ? "slots in a row" : "after a freed slot");
        const PoolSlots slots(next);
        read();
    }
}
