// The element pool: memory given back serves the next elements, an element may be deleted
// on another thread than the one that made it, and objects larger than a slot still get
// memory of their own size.

#include "model/ElementPool.h"
#include "model/ElementKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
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
