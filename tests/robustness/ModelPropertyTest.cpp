// Random edits and runs of a circuit, checked after every operation against a plain model
// that holds elements by index. Under the sanitizers a link left pointing at a deleted
// element shows as a use after free at the next step or settling.

#include "model/Clock.h"
#include "model/ElementKinds.h"
#include "model/Simulation.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/RandomCircuit.h"
#include "tests/support/ReferenceCircuit.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using reference::kNone;
using reference::ModelCircuit;
using reference::ModelElement;

::testing::AssertionResult agree(const Circuit& circuit, const ModelCircuit& model);

// Draws one random operation at a time and applies it to the circuit and to the model with the
// same indices. The operation drawn depends on the seed and on the current size, so a seed repeats
// a run only while both sides start from the same circuit.
class RandomEdits {
public:
    // Adding gets rarer as the circuit grows past `typicalSize`.
    RandomEdits(unsigned seed, unsigned typicalSize) : random(seed), typicalSize(typicalSize) {}

    // One operation on both circuits; returns its name for the failure message.
    std::string apply(Simulation& simulation, ModelCircuit& model) {
        // Edits made straight on the circuit bypass the simulation, so the model settles its
        // lights only in the cases that go through a Simulation call. Settling after a plain link
        // or remove would make the two sides differ.
        Circuit& circuit = simulation.circuit();
        const int size = static_cast<int>(circuit.size());
        // An empty circuit can only be added to. This also guarantees that every pick below has a
        // size above zero.
        const unsigned op = size == 0 ? 0 : pick(15);
        // With a typical size of 60 and 30 elements, op 1 adds about half the time and otherwise
        // falls through to remove. From 60 elements on it always removes, so ops 1 and 2 then
        // balance op 0 and the insert of op 11.
        if (op == 0 || (op == 1 && pick(typicalSize) >= static_cast<unsigned>(size))) {
            const auto kind = static_cast<primID>(pick(kKindCount));
            addAt(circuit, kind, TPoint::fromInts(static_cast<int>(pick(600)), 0));
            model.add(kind);
            return std::string("add ") + kindName(kind);
        }
        const int target = static_cast<int>(pick(static_cast<unsigned>(size)));
        Primitive* element = circuit.at(static_cast<std::size_t>(target));
        // Messages count elements from 1, as agree does, while target counts from 0. The text is
        // built before the switch because a removal leaves element unusable.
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
            // The source may be the target itself, so elements that feed themselves are covered
            // too.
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
            // Steps the circuit without the simulation, so neither side settles its lights here,
            // unlike the next case.
            circuit.step();
            model.step();
            return "engine step";
        case 8:
            simulation.step();
            model.step();
            model.settleLights();
            return "step";
        case 9:
            simulation.edited();
            model.settleLights();
            return "edited";
        case 10:
            // Only a SWITCH changes, and only then do the lights settle.
            simulation.toggle(*element);
            if (model.elements[static_cast<std::size_t>(target)].kind == pSWITCH) {
                model.hit(target);
                model.settleLights();
            }
            return "toggle" + at;
        case 11: {
            const auto kind = static_cast<primID>(pick(kKindCount));
            // The target index is below the size, so something always moves up one place. Links in
            // the model are indices and have to follow their elements, which agree checks by
            // position.
            circuit.insert(static_cast<std::size_t>(target), makeElement(kind));
            model.insert(target, kind);
            return std::string("insert ") + kindName(kind) + " at" + at;
        }
        case 12:
            return takeOutAndPutBack(simulation, model, target) + at;
        case 13:
            simulation.reset();
            model.reset();
            model.settleLights();
            return "reset";
        default: {
            // Rates run from -1 to 2, so zero and a negative rate are tried as well.
            const int rate = static_cast<int>(pick(4)) - 1;
            circuit.setRate(element, rate);
            model.setRate(target, rate);
            return "rate" + at + " " + std::to_string(rate);
        }
        }
    }

private:
    // Needs below to be above zero, as a remainder by zero is undefined.
    unsigned pick(unsigned below) { return static_cast<unsigned>(random() % below); }

    // The element stays out for a few steps, which must neither see it nor change it.
    std::string takeOutAndPutBack(Simulation& simulation, ModelCircuit& model, int target) {
        Circuit& circuit = simulation.circuit();
        DetachedElements removed = circuit.takeOut(circuit.at(static_cast<std::size_t>(target)));
        const ModelCircuit::Removed modelRemoved = model.takeOut(target);
        // Zero to two steps. With zero, the element still misses the settling that follows.
        const unsigned steps = pick(3);
        for (unsigned s = 0; s < steps; ++s) {
            circuit.step();
            model.step();
        }
        // Settles the lights while the element is out, so they have to do without its level.
        simulation.edited();
        model.settleLights();
        const std::string name = "take out for " + std::to_string(steps) + " steps";
        // Left out on a disagreement, so that the check after the operation reports it.
        if (!agree(circuit, model))
            return name;
        // Nothing is settled after this, on either side, so the next check sees the levels exactly
        // as putting back leaves them.
        circuit.putBack(std::move(removed));
        model.putBack(modelRemoved);
        return name + ", put back";
    }

    std::mt19937 random;
    unsigned typicalSize;
};

::testing::AssertionResult agree(const Circuit& circuit, const ModelCircuit& model) {
    // Has to come first, because the loop indexes the model with the circuit's positions.
    if (circuit.size() != model.elements.size())
        return ::testing::AssertionFailure()
               << circuit.size() << " elements, the model has " << model.elements.size();
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        const Primitive* e = circuit.at(i);
        const ModelElement& m = model.elements[i];
        // A link to an element that is gone would come out below as index -1. Catching it here
        // gives it a message of its own.
        for (const Primitive* link : {e->getLink1(), e->getLink2()}) {
            if (link && circuit.findpointer(link) == 0)
                return ::testing::AssertionFailure()
                       << "element " << i + 1 << " links to an element the circuit no longer holds";
        }
        // Positions from findpointer start at 1, so the first element gives index 0, as in the
        // model.
        const int link1 = circuit.findpointer(e->getLink1()) - 1;
        const int link2 = circuit.findpointer(e->getLink2()) - 1;
        // Any icon other than the kind's own counts as shown.
        const int shown = e->getIcon() == TIcon(kindOf(e->getID()).icon) ? 0 : 1;
        const auto* clock = dynamic_cast<const CLOCK*>(e);
        // Only a CLOCK has these values. For other kinds the model's own are copied, so the
        // comparison cannot fail on them.
        const int period = clock ? clock->getPeriod() : m.period;
        const int count = clock ? clock->getCount() : m.count;
        // Pending levels are compared too, so a difference is reported even while the outputs
        // still agree.
        if (e->getID() != m.kind || link1 != m.link1 || link2 != m.link2 ||
            e->getOutput() != m.output || e->getTempOutput() != m.pending ||
            shown != (m.shown != 0) || period != m.period || count != m.count)
            return ::testing::AssertionFailure()
                   << "element " << i + 1 << ": kind " << e->getID() << " links " << link1 << ","
                   << link2 << " levels " << e->getOutput() << "/" << e->getTempOutput()
                   << " shown " << shown << " clock " << period << "/" << count
                   << "; the model has kind " << m.kind << " links " << m.link1 << "," << m.link2
                   << " levels " << m.output << "/" << m.pending << " shown " << m.shown
                   << " clock " << m.period << "/" << m.count;
    }
    return ::testing::AssertionSuccess();
}

// Runs the operations on both, stopping at the first disagreement with the last few.
void expectAgreementThroughout(Simulation& simulation, ModelCircuit& model, RandomEdits& edits,
                               int operations) {
    std::vector<std::string> history;
    for (int n = 0; n < operations; ++n) {
        history.push_back(edits.apply(simulation, model));
        const auto agreement = agree(simulation.circuit(), model);
        if (!agreement) {
            // After 20 operations the list starts at index 12. With fewer than 8 it starts at 0,
            // and the unsigned subtraction cannot wrap.
            const std::size_t shown = std::min<std::size_t>(history.size(), 8);
            std::string last;
            for (std::size_t h = history.size() - shown; h < history.size(); ++h)
                last += "\n  " + history[h];
            // FAIL returns from this function only, so the calling test goes on to its next seed
            // with fresh objects.
            FAIL() << "after operation " << n + 1 << ": " << agreement.message()
                   << "\nlast operations:" << last;
        }
    }
}

// A random circuit with many LIGHTs that read and feed gates and other LIGHTs, before and
// after themselves in the circuit.
void fillWithChainsOfLights(Circuit& circuit, std::size_t count, unsigned seed) {
    fillRandomCircuit(circuit, count, seed);
    std::mt19937 random(seed);
    // For a count of 400 this inserts 133 lights. The circuit must not be empty, since each
    // position is a remainder by its size.
    for (std::size_t i = 0; i < count / 3; ++i) {
        Primitive* light = circuit.insert(random() % circuit.size(), makeElement(pLIGHT));
        circuit.link(light, Input::One, circuit.at(random() % circuit.size()));
        // The reader picked may be a LIGHT inserted earlier or this one itself, which is how
        // chains and loops of lights arise.
        circuit.link(circuit.at(random() % circuit.size()), random() % 2 ? Input::One : Input::Two,
                     light);
    }
}

} // namespace

// Each seed starts empty, so its first operation is always an add.
TEST(ModelProperty, RandomEditsKeepLinksValidAndLevelsAsTheModelSays) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Simulation simulation;
        ModelCircuit model;
        RandomEdits edits(seed, 60);
        expectAgreementThroughout(simulation, model, edits, 2000);
    }
}

TEST(ModelProperty, LargeCircuitsRichInLightsStepAsTheModelSaysThroughEdits) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Simulation simulation;
        fillWithChainsOfLights(simulation.circuit(), 400, seed);
        // Taken only once the circuit is filled, because from here on the model changes solely
        // through the same edits.
        ModelCircuit model = reference::modelOf(simulation.circuit());
        // The factor gives the edits a different seed from the one that filled the circuit.
        RandomEdits edits(seed * 7919, 500);
        expectAgreementThroughout(simulation, model, edits, 1500);
    }
}
