#include "CircuitVcd.h"

#include "model/ElementNames.h"

namespace {
std::vector<std::string> namesOf(const Circuit& circuit) {
    std::vector<std::string> names;
    names.reserve(circuit.size());
    for (std::size_t i = 0; i < circuit.size(); ++i)
        names.push_back(elementName(circuit, i));
    return names;
}
} // namespace

CircuitVcd::CircuitVcd(std::ostream& out, Simulation& s)
    : simulation(s), writer(out, namesOf(s.circuit())), levels(s.circuit().size()) {
    simulation.addListener(*this);
}

CircuitVcd::~CircuitVcd() {
    simulation.removeListener(*this);
}

void CircuitVcd::record(uint64_t step) {
    const Circuit& circuit = simulation.circuit();
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = circuit.at(i)->getOutput() != 0 ? '1' : '0';
    writer.record(step, levels);
}
