// Stepping and refreshing a running circuit must not touch the heap: a running window
// steps every 10 ms for as long as it runs.

#include "tests/support/RandomCircuit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

TEST(StepAllocation, StepSettleHitAndResetAllocateNothing) {
    Circuit circuit;
    fillRandomCircuit(circuit, 2000);
    const std::size_t before = allocations;
    for (int i = 0; i < 50; ++i) {
        circuit.step();
        circuit.settleLights();
        circuit.at(static_cast<std::size_t>(i))->hit();
    }
    circuit.resetAll();
    EXPECT_EQ(allocations, before);
}
