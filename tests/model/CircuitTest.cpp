/*
 * Builds small circuits from elements added at known places, then edits, steps or writes them and
 * compares the result with levels, numbers or file text worked out by hand. Raw element pointers
 * serve as identities throughout: the circuit owns the elements, and takeOut hands that ownership
 * to a DetachedElements value until putBack consumes it. Numbers from findpointer start at one,
 * while at() and the stored positions start at zero. Tests that toggle or reset go through
 * Simulation; the others call Circuit directly. Text from writeText stands in for the whole
 * structure when order and wires must come back unchanged.
 */
#include "model/Circuit.h"
#include "model/Clock.h"
#include "model/Gates.h"
#include "model/Simulation.h"
#include "model/Switch.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/RandomCircuit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

TEST(Circuit, EmptyCircuitDoesNothing) {
    Simulation simulation;
    const Circuit& circuit = simulation.circuit();
    simulation.step();
    simulation.reset();
    simulation.edited();
    EXPECT_EQ(circuit.find(TPoint(0, 0)), nullptr);
    // Zero is the answer for "not in this circuit", which is free for that use because element
    // numbers start at one.
    EXPECT_EQ(circuit.findpointer(nullptr), 0);
}

TEST(Circuit, KeepsInsertionOrderAndNumbersFromOne) {
    Circuit circuit;
    std::vector<Primitive*> added;
    for (int i = 0; i < 25; ++i)
        added.push_back(addAt(circuit, pAND, TPoint::fromInts(40 * i, 0)));
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(circuit.at(i), added[i]);
        EXPECT_EQ(circuit.findpointer(added[i]), static_cast<int16_t>(i + 1));
    }
    // Built on the stack and never added, so the circuit has no number for it although its type
    // matches the elements held.
    AND stranger;
    EXPECT_EQ(circuit.findpointer(&stranger), 0);
}

TEST(Circuit, FindUsesTheIconBoxWithoutRightAndBottomEdges) {
    Circuit circuit;
    Primitive* gate = addAt(circuit, pAND, TPoint(100, 40));
    struct Case {
        TPoint point;
        bool found;
    };
    // The box is 32 by 32 from the element's corner, with left and top included: at (100, 40) it
    // covers x 100 to 131 and y 40 to 71. So (131, 71) hits, while x 132 or y 72 is already
    // outside.
    const Case cases[] = {{{100, 40}, true},  {{131, 71}, true}, {{132, 40}, false},
                          {{100, 72}, false}, {{99, 50}, false}, {{115, 39}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(circuit.find(c.point), c.found ? gate : nullptr)
            << c.point.x << ", " << c.point.y;
}

TEST(Circuit, FindPrefersTheElementAddedFirst) {
    Circuit circuit;
    Primitive* first = addAt(circuit, pOR, TPoint(0, 0));
    Primitive* second = addAt(circuit, pNOT, TPoint(16, 16));
    // The boxes overlap: the first covers 0 to 31 and the second 16 to 47 on both axes. (20, 20)
    // lies in both, so order decides; (40, 40) lies in the second alone.
    EXPECT_EQ(circuit.find(TPoint(20, 20)), first);
    EXPECT_EQ(circuit.find(TPoint(40, 40)), second);
}

TEST(Circuit, RemoveClosesTheGapAndClearsEveryLinkToTheElement) {
    Circuit circuit;
    Primitive* source = addAt(circuit, pHIGH);
    Primitive* gate = addAt(circuit, pAND);
    Primitive* inverter = addAt(circuit, pNOT);
    Primitive* light = addAt(circuit, pLIGHT);
    gate->link_input1(source);
    gate->link_input2(source);
    inverter->link_input1(source);
    light->link_input1(inverter);
    circuit.step();
    circuit.step();
    // The level must be high before the removal, or the last check could not tell a held level
    // from one that fell to 0.
    ASSERT_EQ(gate->getOutput(), 1);

    circuit.remove(source);
    EXPECT_EQ(circuit.size(), 3u);
    EXPECT_EQ(circuit.at(0), gate);
    // The light was number 4; with the first element gone, those behind it move down by one.
    EXPECT_EQ(circuit.findpointer(light), 3);
    EXPECT_EQ(gate->getLink1(), nullptr);
    EXPECT_EQ(gate->getLink2(), nullptr);
    EXPECT_EQ(inverter->getLink1(), nullptr);
    EXPECT_EQ(light->getLink1(), inverter) << "links to other elements stay";
    circuit.step();
    EXPECT_EQ(gate->getOutput(), 1) << "an unlinked AND holds its last level";
}

TEST(Circuit, RemoveClearsASelfLinkAndIgnoresStrangers) {
    Circuit circuit;
    Primitive* gate = addAt(circuit, pOR);
    // The element to be removed is also its own reader, so clearing links has to cope with a
    // reader that is itself leaving.
    gate->link_input1(gate);
    Primitive* other = addAt(circuit, pOR);
    other->link_input2(gate);
    circuit.remove(gate);
    EXPECT_EQ(other->getLink2(), nullptr);

    OR stranger;
    // Removing an element the circuit doesn't hold, or null, changes nothing: the one remaining
    // element stays.
    circuit.remove(&stranger);
    circuit.remove(nullptr);
    EXPECT_EQ(circuit.size(), 1u);
}

TEST(Circuit, RemoveTakesTheElementItselfNotAnEqualOne) {
    Circuit circuit;
    Primitive* first = addAt(circuit, pAND);
    Primitive* second = addAt(circuit, pAND);
    // Equality compares content, and two fresh ANDs at the same place have the same content. A
    // removal that searched by == would find the first and take the wrong one.
    ASSERT_TRUE(*first == *second);
    circuit.remove(second);
    ASSERT_EQ(circuit.size(), 1u);
    EXPECT_EQ(circuit.at(0), first);
}

TEST(Circuit, StepIsSynchronous) {
    Circuit circuit;
    Primitive* a = addAt(circuit, pNOT);
    Primitive* b = addAt(circuit, pNOT);
    a->link_input1(b);
    b->link_input1(a);
    // Both start at 0 and read each other's level from before the step, so both go to 1 and then
    // both to 0. Updating in place would let b see a's new 1 and stay at 0.
    circuit.step();
    EXPECT_EQ(a->getOutput(), 1);
    EXPECT_EQ(b->getOutput(), 1);
    circuit.step();
    EXPECT_EQ(a->getOutput(), 0);
    EXPECT_EQ(b->getOutput(), 0);
}

TEST(Circuit, EachGateOnAPathAddsOneStepOfDelay) {
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    auto* sw = static_cast<SWITCH*>(addAt(circuit, pSWITCH));
    Primitive* first = addAt(circuit, pNOT);
    Primitive* second = addAt(circuit, pNOT);
    Primitive* light = addAt(circuit, pLIGHT);
    first->link_input1(sw);
    second->link_input1(first);
    light->link_input1(second);
    // Lets the chain settle first: with the switch at 0 the first NOT goes to 1 and the second to
    // 0. After one step alone the second would still be at 1, having read the first's old 0.
    simulation.step(3);
    ASSERT_EQ(light->getOutput(), 0);
    simulation.toggle(*sw);
    EXPECT_EQ(light->getOutput(), 0);
    // The first NOT falls to 0 here, but the second still read its old 1. The next step raises the
    // second, and the light shows that level within the same step, so two gates cost two steps and
    // the light adds none.
    simulation.step();
    EXPECT_EQ(light->getOutput(), 0);
    simulation.step();
    EXPECT_EQ(light->getOutput(), 1);
}

namespace {

// Uses EXPECT because an ASSERT macro returns without a value and can't be used in a function that
// returns a string. On failure the text is still returned.
std::string fileText(const Circuit& circuit) {
    std::string text;
    EXPECT_TRUE(circuit.writeText(text).ok());
    return text;
}

} // namespace

TEST(Circuit, TakeOutAndPutBackRestoreOrderAndEveryWire) {
    Circuit circuit;
    Primitive* sw = addAt(circuit, pSWITCH, TPoint(0, 0));
    Primitive* gate = addAt(circuit, pAND, TPoint(50, 0));
    Primitive* light = addAt(circuit, pLIGHT, TPoint(100, 0));
    Primitive* other = addAt(circuit, pOR, TPoint(150, 0));
    circuit.link(gate, Input::One, sw);
    // The gate reads itself and is read twice by one other element, so restoring must bring back a
    // self link and both inputs of a single reader.
    circuit.link(gate, Input::Two, gate);
    circuit.link(light, Input::One, gate);
    circuit.link(other, Input::One, gate);
    circuit.link(other, Input::Two, gate);
    const std::string before = fileText(circuit);

    // Ownership moves into the result, so the raw gate pointer stays valid while the result lives.
    DetachedElements removed = circuit.takeOut(gate);
    ASSERT_EQ(removed.taken.size(), 1u);
    EXPECT_EQ(removed.taken[0].element.get(), gate);
    EXPECT_EQ(removed.taken[0].position, 1u);
    EXPECT_EQ(circuit.size(), 3u);
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        EXPECT_NE(circuit.at(i)->getLink1(), gate);
        EXPECT_NE(circuit.at(i)->getLink2(), gate);
    }
    EXPECT_EQ(gate->getLink1(), sw) << "its own links stay with the element";

    circuit.putBack(std::move(removed));
    EXPECT_EQ(circuit.at(1), gate);
    EXPECT_EQ(fileText(circuit), before);
}

// A group that leaves together keeps the wires among its members; wires from the rest
// into it are cut and come back with it, each element at its old place.
TEST(Circuit, GroupTakenOutAndPutBackKeepsOrderLevelsAndWires) {
    Circuit circuit;
    Primitive* sw = addAt(circuit, pSWITCH, TPoint(0, 0));
    Primitive* gate = addAt(circuit, pAND, TPoint(50, 0));
    Primitive* inverter = addAt(circuit, pNOT, TPoint(90, 0));
    Primitive* light = addAt(circuit, pLIGHT, TPoint(100, 0));
    Primitive* other = addAt(circuit, pOR, TPoint(150, 0));
    circuit.link(gate, Input::One, sw);
    circuit.link(inverter, Input::One, gate);
    circuit.link(light, Input::One, inverter);
    circuit.link(other, Input::One, gate);
    circuit.link(other, Input::Two, sw);
    // Gives the inverter a level other than its initial 0: it reads the gate's old 0 and goes to
    // 1. A circuit that reset levels on the way back would then be noticed.
    sw->hit();
    circuit.step();
    const std::string before = fileText(circuit);
    const Level inverterLevel = inverter->getOutput();

    // Listed against element order and with a null, to show that the result is sorted and the null
    // skipped.
    Primitive* group[] = {light, gate, nullptr};
    DetachedElements removed = circuit.takeOut(group);
    ASSERT_EQ(removed.taken.size(), 2u);
    EXPECT_EQ(removed.taken[0].element.get(), gate) << "taken in element order";
    // Positions are those from before anything left: the light keeps 3, not the 2 it would have
    // once the gate is gone.
    EXPECT_EQ(removed.taken[1].position, 3u);
    EXPECT_EQ(circuit.size(), 3u);
    EXPECT_EQ(inverter->getLink1(), nullptr);
    EXPECT_EQ(other->getLink1(), nullptr);
    EXPECT_EQ(other->getLink2(), sw) << "wires from the rest stay";
    EXPECT_EQ(light->getLink1(), inverter) << "its own links stay with the element";

    circuit.putBack(std::move(removed));
    EXPECT_EQ(fileText(circuit), before);
    EXPECT_EQ(circuit.at(1), gate);
    EXPECT_EQ(circuit.at(3), light);
    EXPECT_EQ(inverter->getOutput(), inverterLevel) << "levels are not touched";
    EXPECT_EQ(circuit.findpointer(light), 4) << "the element answers to its circuit again";
}

TEST(Circuit, PutBackAppendsElementsNumberedPastTheEnd) {
    Circuit source;
    Primitive* high = addAt(source, pHIGH, TPoint(1, 2));
    Primitive* light = addAt(source, pLIGHT, TPoint(3, 4));
    source.link(light, Input::One, high);
    Primitive* all[] = {high, light};
    DetachedElements moved = source.takeOut(all);
    EXPECT_TRUE(source.empty());
    EXPECT_TRUE(moved.readers.empty()) << "links inside the group are no readers";

    Circuit target;
    addAt(target, pAND);
    // The positions still hold the places in the source, 0 and 1, which would put the elements
    // ahead of or around the AND. Renumbered, they become 1 and 2, just past the target's single
    // element.
    for (std::size_t i = 0; i < moved.taken.size(); ++i)
        moved.taken[i].position = target.size() + i;
    target.putBack(std::move(moved));
    // Each element here takes two lines: type and place, then the numbers its two inputs read, 0
    // for none. The light's link is written as 2, because the HIGH that was number 1 in the source
    // is number 2 here.
    EXPECT_EQ(fileText(target), "0 0 0\n0 0\n3 1 2\n0 0\n6 3 4\n2 0\n");
}

TEST(Circuit, PartOfTheCircuitIsWrittenWithItsInnerWiresOnly) {
    Circuit circuit;
    Primitive* outside = addAt(circuit, pHIGH, TPoint(0, 0));
    Primitive* clock = addAt(circuit, pCLOCK, TPoint(5, 6));
    Primitive* gate = addAt(circuit, pAND, TPoint(7, 8));
    circuit.setRate(clock, 3);
    circuit.link(gate, Input::One, outside);
    circuit.link(gate, Input::Two, clock);
    std::string text;
    const Primitive* part[] = {gate, clock};
    ASSERT_TRUE(circuit.writeText(text, part).ok());
    // The clock comes first although the gate was passed first, since element order rules. Numbers
    // count within the part: the clock is 1, and the wire from outside becomes 0.
    EXPECT_EQ(text, "7 5 6\n3 \n0 0\n0 7 8\n0 1\n");
}

TEST(Circuit, InsertPutsTheElementAtItsPlaceInTheOrder) {
    Circuit circuit;
    addAt(circuit, pAND);
    addAt(circuit, pOR);
    Primitive* inserted = circuit.insert(1, makeElement(pNOT));
    EXPECT_EQ(circuit.findpointer(inserted), 2);
    // A position past the end appends: with three elements present, 99 gives number 4.
    Primitive* last = circuit.insert(99, makeElement(pHIGH));
    EXPECT_EQ(circuit.findpointer(last), 4);
}

TEST(Circuit, CountsEditsButNotSimulation) {
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    Primitive* sw = addAt(circuit, pSWITCH);
    Primitive* clock = addAt(circuit, pCLOCK);
    Primitive* light = addAt(circuit, pLIGHT);
    uint64_t count = circuit.changes();
    // Takes the new count as the next baseline, so a call reports only edits made since the call
    // before it.
    const auto changed = [&] {
        const bool moved = circuit.changes() != count;
        count = circuit.changes();
        return moved;
    };
    simulation.toggle(*sw);
    simulation.step();
    simulation.reset();
    EXPECT_FALSE(changed()) << "levels are not what the file holds";

    EXPECT_TRUE(circuit.link(light, Input::One, sw));
    EXPECT_TRUE(changed());
    EXPECT_FALSE(circuit.link(light, Input::Two, sw)) << "a NOT or LIGHT has one input";
    EXPECT_FALSE(changed());
    EXPECT_FALSE(circuit.link(sw, Input::One, light)) << "a source refuses links";
    EXPECT_FALSE(changed());
    // The switch already stands at (0, 0), so the move is refused as no change; setting the clock
    // to its present rate below is treated alike.
    EXPECT_FALSE(circuit.move(sw, TPoint(0, 0)));
    EXPECT_TRUE(circuit.move(sw, TPoint(1, 0)));
    EXPECT_TRUE(changed());
    EXPECT_FALSE(circuit.setRate(clock, 1));
    EXPECT_TRUE(circuit.setRate(clock, 3));
    EXPECT_TRUE(changed());
    light->link_input1(nullptr);
    EXPECT_TRUE(changed()) << "an element held by the circuit reports its own edits";
    circuit.remove(clock);
    EXPECT_TRUE(changed());

    Circuit other;
    Primitive* elsewhere = addAt(other, pAND);
    const uint64_t otherCount = other.changes();
    // The input was cleared above, so this link is a real edit again and would show in the other
    // circuit if counts were shared.
    circuit.link(light, Input::One, sw);
    EXPECT_EQ(other.changes(), otherCount) << "each circuit counts only its own edits";
    EXPECT_EQ(elsewhere->getLink1(), nullptr);
}

// The levels copied by position are each element's own, whether the cells still stand in
// element order (a fresh circuit, switches toggled) or no longer do (an element put
// first, a step plan, a group taken out and put back).
TEST(Circuit, CopiedLevelsAreTheElementsOwnAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(Simulation&)> change;
    };
    const auto toggleSwitches = [](Simulation& s) {
        for (std::size_t i = 0; i < s.circuit().size(); ++i)
            s.toggle(*s.circuit().at(i));
    };
    const Case cases[] = {
        {"switches toggled", toggleSwitches},
        {"an element put first, then switches toggled",
         [&](Simulation& s) {
             s.circuit().insert(0, std::make_unique<SWITCH>());
             toggleSwitches(s);
         }},
        {"stepped", [](Simulation& s) { s.step(7); }},
        {"stepped, a group taken out",
         [](Simulation& s) {
             s.step(7);
             Primitive* group[] = {s.circuit().at(3), s.circuit().at(40)};
             // The returned elements are dropped at once and destroyed with the result, so the
             // group pointers must not be used afterwards.
             s.circuit().takeOut(group);
         }},
        {"stepped, a group taken out and put back",
         [](Simulation& s) {
             s.step(7);
             Primitive* group[] = {s.circuit().at(3), s.circuit().at(40)};
             s.circuit().putBack(s.circuit().takeOut(group));
             // Steps again so that the restored elements have been through a step before their
             // levels are compared.
             s.step(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulation simulation;
        fillRandomCircuit(simulation.circuit(), 120, 3);
        c.change(simulation);
        const Circuit& circuit = simulation.circuit();
        std::vector<Level> copied;
        circuit.copyLevels(copied);
        // Must stop the test on a mismatch, because the loop indexes the copy by the circuit's
        // size.
        ASSERT_EQ(copied.size(), circuit.size());
        std::size_t high = 0;
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            EXPECT_EQ(copied[i], circuit.at(i)->getOutput()) << "element " << i + 1;
            high += copied[i];
        }
        EXPECT_GT(high, 0u) << "a case where every level is low shows nothing";
    }
}
