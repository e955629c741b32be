// Feeds arbitrary bytes to the circuit reader. An accepted file must come back from the
// writer as a file that reads to the same circuit and writes the same bytes again, and
// the circuit must survive stepping and being taken apart in any order. Any disagreement
// aborts, which libFuzzer reports as a crash with the input that caused it.

#include "model/Circuit.h"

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

// Kinds, positions, rates and links agree.
bool sameCircuit(const Circuit& a, const Circuit& b) {
    if (a.size() != b.size() || linkNumbers(a) != linkNumbers(b))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Primitive& x = *a.at(i);
        const Primitive& y = *b.at(i);
        if (x.getID() != y.getID() || x.getPosition() != y.getPosition() ||
            x.getRate() != y.getRate())
            return false;
    }
    return true;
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

void runAndTakeApart(Circuit& circuit, std::string_view input) {
    for (int s = 0; s < 3; ++s) {
        circuit.step();
        circuit.settleLights();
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
        circuit.step();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Circuit circuit;
    const FileResult result = circuit.readText(input);
    if (!result.ok()) {
        require(circuit.empty(), "a refused file left elements behind");
        require(!result.reason().empty() && result.reason().find('\n') == std::string::npos,
                "a refusal needs a reason of one line");
        return 0;
    }
    require(linksStayInside(circuit), "a link points outside the circuit");
    checkRoundTrip(circuit);
    runAndTakeApart(circuit, input);
    return 0;
}
