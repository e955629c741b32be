#pragma once

#include <cstdint>

class Primitive;

// Told by a Simulation what happened to its levels, after the lights have settled, so
// that what a listener reads is what every front end shows. Each callback does nothing
// unless overridden; a listener takes the ones it needs.
class SimulationListener {
public:
    // The circuit took the elements of a file or text.
    virtual void afterLoad() {}
    // Step number `step` (counted from 1 after the last reset) was taken.
    virtual void afterStep(uint64_t step) { static_cast<void>(step); }
    // Every element is back at its starting state and the count at 0.
    virtual void afterReset() {}
    // A SWITCH changed its level.
    virtual void afterToggle(const Primitive& element) { static_cast<void>(element); }
    // An edit of the circuit (a command of the window, or its undo or redo) ended.
    virtual void afterEdit() {}

protected:
    SimulationListener() = default;
    SimulationListener(const SimulationListener&) = default;
    SimulationListener& operator=(const SimulationListener&) = default;
    // Never deleted through this interface: a simulation holds its listeners, not owns them.
    ~SimulationListener() = default;
};
