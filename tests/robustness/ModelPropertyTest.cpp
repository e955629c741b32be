// Random edits and runs of a circuit, checked after every operation against a plain model
// that holds elements by index. Under the sanitizers a link left pointing at a deleted
// element shows as a use after free at the next step or settling.

#include "model/Circuit.h"
#include "model/ElementKinds.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/ReferenceCircuit.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using reference::kNone;
using reference::ModelCircuit;
using reference::ModelElement;

class RandomEdits {
public:
    explicit RandomEdits(unsigned seed) : random(seed) {}

    // One operation on both circuits; returns its name for the failure message.
    std::string apply(Circuit& circuit, ModelCircuit& model) {
        const int size = static_cast<int>(circuit.size());
        const unsigned op = size == 0 ? 0 : pick(12);
        // Adding gets rarer as the circuit grows, so sizes stay around a few dozen.
        if (op == 0 || (op == 1 && pick(60) >= static_cast<unsigned>(size))) {
            const auto kind = static_cast<primID>(pick(kKindCount));
            addAt(circuit, kind, TPoint::fromInts(static_cast<int>(pick(600)), 0));
            model.add(kind);
            return std::string("add ") + kindName(kind);
        }
        const int target = static_cast<int>(pick(static_cast<unsigned>(size)));
        Primitive* element = circuit.at(static_cast<std::size_t>(target));
        const std::string at = std::string(" ").append(std::to_string(target + 1));
        switch (op) {
        case 1:
        case 2:
            circuit.remove(element);
            model.remove(target);
            return "remove" + at;
        case 3:
        case 4:
        case 5: {
            const int input = static_cast<int>(pick(2)) + 1;
            const int source = static_cast<int>(pick(static_cast<unsigned>(size)));
            Primitive* from = circuit.at(static_cast<std::size_t>(source));
            input == 1 ? element->link_input1(from) : element->link_input2(from);
            model.link(target, input, source);
            return "link" + at + " input " + std::to_string(input) + " from " +
                   std::to_string(source + 1);
        }
        case 6: {
            const int input = static_cast<int>(pick(2)) + 1;
            input == 1 ? element->link_input1(nullptr) : element->link_input2(nullptr);
            model.link(target, input, kNone);
            return "unlink" + at + " input " + std::to_string(input);
        }
        case 7:
        case 8:
            circuit.step();
            model.step();
            return "step";
        case 9:
            circuit.settleLights();
            model.settleLights();
            return "settle lights";
        case 10:
            element->hit();
            model.hit(target);
            return "hit" + at;
        default:
            if (pick(2) == 0) {
                circuit.resetAll();
                model.reset();
                return "reset";
            }
            const int rate = static_cast<int>(pick(4)) - 1;
            element->setRate(rate);
            model.setRate(target, rate);
            return "rate" + at + " " + std::to_string(rate);
        }
    }

private:
    unsigned pick(unsigned below) { return static_cast<unsigned>(random() % below); }

    std::mt19937 random;
};

::testing::AssertionResult agree(const Circuit& circuit, const ModelCircuit& model) {
    if (circuit.size() != model.elements.size())
        return ::testing::AssertionFailure()
               << circuit.size() << " elements, the model has " << model.elements.size();
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        const Primitive* e = circuit.at(i);
        const ModelElement& m = model.elements[i];
        for (const Primitive* link : {e->getLink1(), e->getLink2()}) {
            if (link && circuit.findpointer(link) == 0)
                return ::testing::AssertionFailure()
                       << "element " << i + 1 << " links to an element the circuit no longer holds";
        }
        const int link1 = circuit.findpointer(e->getLink1()) - 1;
        const int link2 = circuit.findpointer(e->getLink2()) - 1;
        if (e->getID() != m.kind || link1 != m.link1 || link2 != m.link2 ||
            e->getOutput() != m.output || e->getTempOutput() != m.pending)
            return ::testing::AssertionFailure()
                   << "element " << i + 1 << ": kind " << e->getID() << " links " << link1 << ","
                   << link2 << " levels " << e->getOutput() << "/" << e->getTempOutput()
                   << "; the model has kind " << m.kind << " links " << m.link1 << "," << m.link2
                   << " levels " << m.output << "/" << m.pending;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ModelProperty, RandomEditsKeepLinksValidAndLevelsAsTheModelSays) {
    constexpr int kRuns = 40;
    constexpr int kOperations = 2000;
    for (unsigned seed = 1; seed <= kRuns; ++seed) {
        Circuit circuit;
        ModelCircuit model;
        RandomEdits edits(seed);
        std::vector<std::string> history;
        for (int n = 0; n < kOperations; ++n) {
            history.push_back(edits.apply(circuit, model));
            const auto agreement = agree(circuit, model);
            if (!agreement) {
                const std::size_t shown = std::min<std::size_t>(history.size(), 8);
                std::string last;
                for (std::size_t h = history.size() - shown; h < history.size(); ++h)
                    last += "\n  " + history[h];
                FAIL() << "seed " << seed << " after operation " << n + 1 << ": "
                       << agreement.message() << "\nlast operations:" << last;
            }
        }
    }
}
