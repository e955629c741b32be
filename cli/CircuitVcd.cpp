/*
 * Samples element outputs as '0' or '1' after each step and hands them to the writer.
 */
#include "CircuitVcd.h"

#include "model/ElementNames.h"

CircuitVcd::CircuitVcd(std::ostream& out, Simulation& s)
    : simulation(s), writer(out, signalNames(s.circuit())), levels(s.circuit().size()) {
    simulation.addListener(*this);
}

CircuitVcd::~CircuitVcd() {
    simulation.removeListener(*this);
}

void CircuitVcd::record(uint64_t step) {
    const Circuit& circuit = simulation.circuit();
    // The size is fixed at construction, so elements added later are not recorded.
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = circuit.at(i)->getOutput() != 0 ? '1' : '0';
    writer.record(step, levels);
}
