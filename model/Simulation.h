#pragma once

#include "Circuit.h"
#include "SimulationListener.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A circuit and the running of it: steps, the step count, switches and Reset. Every front
// end runs a circuit through one of these, so that all of them show the same levels: the
// lights settle (see Circuit::settleLights) after a load, after each step, after Reset,
// after each switch toggled and once after each edit, and at no other time.
//
// Edits do not go through here (they go straight to circuit(), as the undo commands make
// them); whoever makes one says so with edited() when it is done.
class Simulation {
public:
    Simulation() = default;
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    Circuit& circuit() { return held; }
    const Circuit& circuit() const { return held; }

    // Appends the elements of a circuit file, or of circuit text, or a copy of another
    // circuit (links and rates; levels start low). A refusal adds nothing and says why.
    FileResult load(const std::string& filename);
    FileResult readText(std::string_view text);
    FileResult readCopyOf(const Circuit& other);

    // One step, or `count` steps each told to the listeners. Allocates nothing.
    void step();
    void step(uint64_t count);
    // Steps since the simulation was made or last reset.
    uint64_t stepCount() const { return steps; }
    // Change Switch: a SWITCH held by the circuit flips its level; other elements ignore it.
    void toggle(Primitive& element);
    // Sets a SWITCH to the level given (toggling it only when it stands elsewhere).
    void setSwitch(Primitive& element, bool high);
    // Every element back at its starting state and the count at 0.
    void reset();
    // Called once when an edit of circuit() is complete, however many changes it made.
    void edited();

    // Listeners are told in the order they were added; each must stay alive until it is
    // removed or the simulation ends. Either may happen while the listeners are told.
    void addListener(SimulationListener& listener);
    void removeListener(SimulationListener& listener);

private:
    // `wasEmpty`: whether the circuit held nothing before the read.
    FileResult afterRead(FileResult result, bool wasEmpty);
    template <class Callback> void tell(Callback callback);
    template <class Callback> [[gnu::noinline]] void tellEach(Callback callback);

    Circuit held;
    uint64_t steps = 0;
    // Null where one was removed while the listeners were being told.
    std::vector<SimulationListener*> listeners;
    int telling = 0;
    bool blanked = false; // whether listeners holds a null
};
