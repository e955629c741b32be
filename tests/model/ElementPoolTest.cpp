// The element pool: memory given back serves the next elements, an element may be deleted
// on another thread than the one that made it, and objects larger than a slot still get
// memory of their own size.

#include "model/ElementPool.h"
#include "model/Circuit.h"
#include "model/ElementKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::unique_ptr<Primitive>> makeElements(std::size_t count) {
    std::vector<std::unique_ptr<Primitive>> elements;
    for (std::size_t i = 0; i < count; ++i)
        elements.push_back(makeElement(static_cast<primID>(i % kKindCount)));
    return elements;
}

} // namespace

TEST(ElementPool, TheMemoryOfDeletedElementsServesTheNextOnes) {
    if (!ElementPool::kPooled)
        GTEST_SKIP() << "elements come from the general allocator under AddressSanitizer";
    std::set<const void*> freed;
    for (const auto& element : makeElements(3000))
        freed.insert(element.get());
    const auto again = makeElements(3000);
    EXPECT_TRUE(std::all_of(again.begin(), again.end(),
                            [&](const auto& element) { return freed.contains(element.get()); }));
}

TEST(ElementPool, ElementsMadeOnOneThreadAreDeletedOnAnother) {
    auto elements = makeElements(5000);
    std::thread([&elements] { elements.clear(); }).join();
    std::vector<std::unique_ptr<Primitive>> onAThread;
    std::thread([&onAThread] { onAThread = makeElements(5000); }).join();
    auto here = makeElements(5000);
    std::set<const void*> distinct;
    for (const auto* list : {&onAThread, &here}) {
        for (const auto& element : *list) {
            element->move(TPoint(3, 4));
            EXPECT_EQ(element->getPosition(), TPoint(3, 4));
            distinct.insert(element.get());
        }
    }
    EXPECT_EQ(distinct.size(), 10000u) << "no slot is handed out twice";
}

TEST(ElementPool, ObjectsLargerThanASlotGetTheirWholeSize) {
    constexpr std::size_t kLarge = 4 * ElementPool::kSlotSize;
    void* large = ElementPool::allocate(kLarge);
    void* small = ElementPool::allocate(ElementPool::kSlotSize);
    std::memset(large, 0x5A, kLarge);
    std::memset(small, 0xA5, ElementPool::kSlotSize);
    EXPECT_TRUE(std::all_of(static_cast<unsigned char*>(large),
                            static_cast<unsigned char*>(large) + kLarge,
                            [](unsigned char byte) { return byte == 0x5A; }));
    ElementPool::release(small, ElementPool::kSlotSize);
    ElementPool::release(large, kLarge);
}

// On a thread of its own, so that the pool starts empty: a reservation beyond the slots
// freed before it serves first those, then one stretch of fresh slots, in order.
TEST(ElementPool, AReservationServesFreedSlotsFirstThenOneStretch) {
    if (!ElementPool::kPooled)
        GTEST_SKIP() << "elements come from the general allocator under AddressSanitizer";
    struct Case {
        std::size_t freed, reserved;
    };
    for (const Case c : {Case{0, 40000}, Case{3000, 3000}, Case{3000, 20000}, Case{5, 10}}) {
        SCOPED_TRACE(testing::Message() << c.freed << " freed, " << c.reserved << " reserved");
        std::thread([c] {
            std::set<const void*> freed;
            for (const auto& element : makeElements(c.freed))
                freed.insert(element.get());
            ElementPool::reserve(c.reserved);
            const auto elements = makeElements(c.reserved);
            const std::size_t reused = std::min(c.freed, c.reserved);
            for (std::size_t i = 0; i < elements.size(); ++i) {
                const auto* at = reinterpret_cast<const std::byte*>(elements[i].get());
                if (i < reused) {
                    EXPECT_TRUE(freed.contains(at)) << i;
                } else if (i > reused) {
                    EXPECT_EQ(at - reinterpret_cast<const std::byte*>(elements[i - 1].get()),
                              static_cast<std::ptrdiff_t>(ElementPool::kSlotSize))
                        << i;
                }
            }
        }).join();
    }
}

// On a thread of its own, so that the pool starts empty: the elements a file makes take
// the slots the elements of a deleted circuit gave back, rather than new memory.
TEST(ElementPool, AFileReadAfterACircuitWasDeletedTakesItsSlots) {
    if (!ElementPool::kPooled)
        GTEST_SKIP() << "elements come from the general allocator under AddressSanitizer";
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += std::to_string(i % kKindCount) +
                (i % kKindCount == pCLOCK ? " 0 0\n3 \n" : " 0 0\n") + std::to_string(i) + " 1\n";
    std::thread([&text] {
        std::set<const void*> freed;
        {
            Circuit first;
            ASSERT_TRUE(first.readText(text).ok());
            for (std::size_t i = 0; i < first.size(); ++i)
                freed.insert(first.at(i));
        }
        Circuit second;
        ASSERT_TRUE(second.readText(text).ok());
        ASSERT_EQ(second.size(), freed.size());
        for (std::size_t i = 0; i < second.size(); ++i)
            EXPECT_TRUE(freed.contains(second.at(i))) << i;
    }).join();
}
