// Running a circuit (stepping, switches, Reset, the lights settled after an edit) must not
// touch the heap: a running window steps every 10 ms for as long as it runs.

#include "model/Simulation.h"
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

// Told of every event, as a window or a recorder is.
struct Listening : SimulationListener {
    void afterStep(uint64_t) override { ++heard; }
    void afterToggle(const Primitive&) override { ++heard; }
    void afterReset() override { ++heard; }
    int heard = 0;
};

TEST(StepAllocation, StepSettleToggleAndResetAllocateNothing) {
    Simulation simulation;
    fillRandomCircuit(simulation.circuit(), 2000);
    Listening listener;
    simulation.addListener(listener);
    int switches = 0;
    for (std::size_t i = 0; i < 50; ++i)
        switches += simulation.circuit().at(i)->getID() == pSWITCH ? 1 : 0;
    const std::size_t before = allocations;
    for (int i = 0; i < 50; ++i) {
        simulation.step();
        simulation.toggle(*simulation.circuit().at(static_cast<std::size_t>(i)));
        simulation.edited();
    }
    simulation.reset();
    EXPECT_EQ(allocations, before);
    EXPECT_EQ(listener.heard, 50 + switches + 1) << "every event was told";
}
