/*
 * Writes a simulation's levels as a Value Change Dump. Building the writer puts out the header and
 * then starts listening, so later steps reach record by themselves; the caller records the
 * starting levels and calls finish. Wires are matched to elements by index, so the circuit must
 * keep its elements while the writer lives.
 */
#include "VcdWriter.h"

#include "model/ElementNames.h"

#include <algorithm>

namespace {
char levelOf(const Primitive* element) {
    return element->getOutput() != 0 ? '1' : '0';
}
} // namespace

// The 'x' equals neither level, so the first record writes every wire.
VcdWriter::VcdWriter(std::ostream& output, Simulation& s)
    : out(output), simulation(s), circuit(s.circuit()), lastLevels(circuit.size(), 'x') {
    identifiers.reserve(circuit.size());
    for (std::size_t i = 0; i < circuit.size(); ++i)
        identifiers.push_back(identifierFor(i));
    writeHeader();
    simulation.addListener(*this);
}

VcdWriter::~VcdWriter() {
    // The simulation must not be left calling a writer that is gone, so it has to outlive this
    // one.
    simulation.removeListener(*this);
}

// Identifiers are short strings of the printable characters '!' to '~'.
std::string VcdWriter::identifierFor(std::size_t element) {
    constexpr std::size_t kDigits = '~' - '!' + 1;
    std::string id;
    do {
        // Base 94, lowest digit first: element 0 is '!', 93 is '~', and 94 is '!' followed by '"'.
        id += static_cast<char>('!' + element % kDigits);
        element /= kDigits;
    } while (element > 0);
    return id;
}

std::string VcdWriter::referenceFor(std::string_view name) {
    std::string reference(name);
    std::replace(reference.begin(), reference.end(), ' ', '_');
    return reference;
}

// Viewers list signals by name, and some keep only one of a name, so names are distinct.
void VcdWriter::writeHeader() {
    out << "$version torvane-sim $end\n"
        << "$comment one time unit per simulation step $end\n"
        << "$timescale 1 ns $end\n"
        << "$scope module circuit $end\n";
    const std::vector<std::string> names = distinctElementNames(circuit, referenceFor);
    for (std::size_t i = 0; i < circuit.size(); ++i)
        out << "$var wire 1 " << identifiers[i] << ' ' << names[i] << " $end\n";
    out << "$upscope $end\n$enddefinitions $end\n";
}

void VcdWriter::record(uint64_t step) {
    bool timeWritten = false;
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        const char level = levelOf(circuit.at(i));
        if (level == lastLevels[i])
            continue;
        // The time line waits for the first change, so a step that changes nothing writes nothing.
        if (!timeWritten) {
            out << '#' << step << '\n' << (anyRecorded ? "" : "$dumpvars\n");
            timeWritten = true;
        }
        out << level << identifiers[i] << '\n';
        lastLevels[i] = level;
    }
    if (timeWritten && !anyRecorded)
        out << "$end\n";
    if (timeWritten)
        lastTimeWritten = step;
    anyRecorded = anyRecorded || timeWritten;
}

void VcdWriter::finish(uint64_t lastStep) {
    // With the last change at step 4 and the run ending at 10, this adds #10; a change at step 10
    // has already written that time.
    if (lastStep > lastTimeWritten || !anyRecorded)
        out << '#' << lastStep << '\n';
}
