// Feeds arbitrary bytes to the circuit reader. Only numbers and white space may be
// accepted, followed by at most a labels section that starts with the word on a line of its
// own and gives only labels the rules allow, and a refusal names a line of the input. An accepted
// file must come back from the writer as a file that reads to the same circuit and writes the same
// bytes again, every clock must keep the rate the file gave it, and the circuit must survive
// stepping and being taken apart in any order. Any disagreement aborts, which libFuzzer reports as
// a crash with the input that caused it.

#include "model/Clock.h"
#include "model/Label.h"
#include "model/Simulation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_reader: %s\n", what);
        std::abort();
    }
}

constexpr int kOutside = -1;

// Per element the numbers of the elements feeding its inputs: 0 for none, kOutside for an
// element the circuit does not hold.
std::vector<std::pair<int, int>> linkNumbers(const Circuit& circuit) {
    std::unordered_map<const Primitive*, int> numbers{{nullptr, 0}};
    for (std::size_t i = 0; i < circuit.size(); ++i)
        numbers.emplace(circuit.at(i), static_cast<int>(i + 1));
    const auto numberOf = [&numbers](const Primitive* p) {
        const auto found = numbers.find(p);
        return found == numbers.end() ? kOutside : found->second;
    };
    std::vector<std::pair<int, int>> links;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        links.emplace_back(numberOf(circuit.at(i)->getLink1()),
                           numberOf(circuit.at(i)->getLink2()));
    return links;
}

// Compares addresses only: `p` may have been deleted.
bool linksTo(const Circuit& circuit, const Primitive* p) {
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        if (circuit.at(i)->getLink1() == p || circuit.at(i)->getLink2() == p)
            return true;
    }
    return false;
}

bool linksStayInside(const Circuit& circuit) {
    for (const auto& [link1, link2] : linkNumbers(circuit)) {
        if (link1 == kOutside || link2 == kOutside)
            return false;
    }
    return true;
}

// Kinds, positions, rates, labels and links agree.
bool sameCircuit(const Circuit& a, const Circuit& b) {
    if (a.size() != b.size() || linkNumbers(a) != linkNumbers(b))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Primitive& x = *a.at(i);
        const Primitive& y = *b.at(i);
        if (x.getID() != y.getID() || x.getPosition() != y.getPosition() ||
            x.getRate() != y.getRate() || x.getLabel() != y.getLabel())
            return false;
    }
    return true;
}

constexpr std::string_view kBlanks = " \t\v\f\r";

// The labels section, from its word on: the first byte that is neither a digit, a sign nor
// white space must start it. Empty when the file has none.
std::string_view labelSectionOf(std::string_view input) {
    const std::size_t word = input.find_first_not_of("0123456789+- \t\n\v\f\r");
    return word == std::string_view::npos ? std::string_view() : input.substr(word);
}

bool sectionStartsWithTheWordAlone(std::string_view input, std::string_view section) {
    const std::string_view before = input.substr(0, input.size() - section.size());
    const std::size_t lineStart = before.find_last_of('\n') + 1;
    const std::string_view firstLine = section.substr(0, section.find('\n'));
    return section.starts_with("labels") &&
           before.find_first_not_of(kBlanks, lineStart) == std::string_view::npos &&
           firstLine.find_first_not_of(kBlanks, 6) == std::string_view::npos;
}

// Every label keeps the rules and stands in the section after a space.
bool labelsComeFromTheSection(const Circuit& circuit, std::string_view section) {
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        const std::string_view label = circuit.at(i)->getLabel();
        if (label.empty())
            continue;
        if (!label_rules::isValid(label) ||
            section.find(" " + std::string(label)) == std::string_view::npos)
            return false;
    }
    return true;
}

// A rate that does not fit would have wrapped the period.
bool clocksKeepTheirRates(const Circuit& circuit) {
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        const auto* clock = dynamic_cast<const CLOCK*>(circuit.at(i));
        if (clock && clock->getPeriod() != 10 * clock->getRate())
            return false;
    }
    return true;
}

void checkRefusal(const Circuit& circuit, const FileResult& result, std::string_view input) {
    require(circuit.empty(), "a refused file left elements behind");
    require(!result.reason().empty() && result.reason().find('\n') == std::string::npos,
            "a refusal needs a reason of one line");
    const auto lines = std::count(input.begin(), input.end(), '\n') + 1;
    require(result.line() >= 1 && result.line() <= lines, "a refusal names no line of the file");
}

void checkRoundTrip(const Circuit& circuit) {
    std::string first;
    if (!circuit.writeText(first).ok()) {
        require(circuit.size() > Circuit::kMaxSavedElements, "writing a small circuit refused");
        return;
    }
    Circuit again;
    require(again.readText(first).ok(), "the written file is refused");
    require(sameCircuit(circuit, again), "the written file reads to another circuit");
    std::string second;
    require(again.writeText(second).ok() && second == first, "writing again gives other bytes");
}

// Runs as a window does, then takes the circuit apart with a step after each removal.
void runAndTakeApart(Simulation& simulation, std::string_view input) {
    Circuit& circuit = simulation.circuit();
    for (int s = 0; s < 3; ++s) {
        simulation.step();
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const Level level = circuit.at(i)->getOutput();
            require(level == 0 || level == 1, "a level other than 0 or 1");
        }
    }
    std::mt19937 random(static_cast<std::uint32_t>(std::hash<std::string_view>{}(input)));
    while (!circuit.empty()) {
        Primitive* removed = circuit.at(random() % circuit.size());
        circuit.remove(removed);
        require(!linksTo(circuit, removed), "a link points at a removed element");
        simulation.edited();
        simulation.step();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Simulation simulation;
    const Circuit& circuit = simulation.circuit();
    const FileResult result = simulation.readText(input);
    if (!result.ok()) {
        checkRefusal(circuit, result, input);
        return 0;
    }
    const std::string_view section = labelSectionOf(input);
    require(section.empty() || sectionStartsWithTheWordAlone(input, section),
            "text that is neither a number nor the labels section was accepted");
    require(labelsComeFromTheSection(circuit, section), "a label the file does not give");
    require(linksStayInside(circuit), "a link points outside the circuit");
    require(clocksKeepTheirRates(circuit), "a clock's period is not ten times its rate");
    checkRoundTrip(circuit);
    runAndTakeApart(simulation, input);
    return 0;
}
