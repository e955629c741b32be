#include "model/Circuit.h"
#include "model/Clock.h"
#include "model/Gates.h"
#include "model/Switch.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/RecordingDC.h"

#include <gtest/gtest.h>

TEST(Circuit, EmptyCircuitDoesNothing) {
    Circuit circuit;
    RecordingDC dc;
    circuit.step();
    circuit.resetAll();
    circuit.displayAll(dc);
    EXPECT_TRUE(dc.calls.empty());
    EXPECT_EQ(circuit.find(TPoint(0, 0)), nullptr);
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
    ASSERT_EQ(gate->getOutput(), 1);

    circuit.remove(source);
    EXPECT_EQ(circuit.size(), 3u);
    EXPECT_EQ(circuit.at(0), gate);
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
    gate->link_input1(gate);
    Primitive* other = addAt(circuit, pOR);
    other->link_input2(gate);
    circuit.remove(gate);
    EXPECT_EQ(other->getLink2(), nullptr);

    OR stranger;
    circuit.remove(&stranger);
    circuit.remove(nullptr);
    EXPECT_EQ(circuit.size(), 1u);
}

TEST(Circuit, RemoveTakesTheElementItselfNotAnEqualOne) {
    Circuit circuit;
    Primitive* first = addAt(circuit, pAND);
    Primitive* second = addAt(circuit, pAND);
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
    circuit.step();
    EXPECT_EQ(a->getOutput(), 1);
    EXPECT_EQ(b->getOutput(), 1);
    circuit.step();
    EXPECT_EQ(a->getOutput(), 0);
    EXPECT_EQ(b->getOutput(), 0);
}

TEST(Circuit, EachGateOnAPathAddsOneStepOfDelay) {
    Circuit circuit;
    NullDC refresh;
    auto* sw = static_cast<SWITCH*>(addAt(circuit, pSWITCH));
    Primitive* first = addAt(circuit, pNOT);
    Primitive* second = addAt(circuit, pNOT);
    Primitive* light = addAt(circuit, pLIGHT);
    first->link_input1(sw);
    second->link_input1(first);
    light->link_input1(second);
    for (int i = 0; i < 3; ++i) {
        circuit.step();
        circuit.displayAll(refresh);
    }
    ASSERT_EQ(light->getOutput(), 0);
    sw->hit();
    circuit.step();
    circuit.displayAll(refresh);
    EXPECT_EQ(light->getOutput(), 0);
    circuit.step();
    circuit.displayAll(refresh);
    EXPECT_EQ(light->getOutput(), 1);
}

TEST(Circuit, ResetAllClearsLevelsButKeepsLinksPositionsAndClockCount) {
    Circuit circuit;
    Primitive* sw = addAt(circuit, pSWITCH, TPoint(3, 4));
    Primitive* light = addAt(circuit, pLIGHT);
    auto* clock = static_cast<CLOCK*>(addAt(circuit, pCLOCK));
    light->link_input1(sw);
    sw->hit();
    for (int i = 0; i < 4; ++i)
        circuit.step();
    light->evaluate();
    circuit.resetAll();
    for (Primitive* e : {sw, light, static_cast<Primitive*>(clock)})
        EXPECT_EQ(e->getOutput(), 0);
    EXPECT_EQ(sw->getIcon().id(), IDI_SWITCHOFF);
    EXPECT_EQ(light->getIcon().id(), IDI_LIGHTOFF);
    EXPECT_EQ(light->getLink1(), sw);
    EXPECT_EQ(sw->getPosition(), TPoint(3, 4));
    EXPECT_EQ(clock->getCount(), 4);
}

TEST(Circuit, AddgateDrawsOnlyOnAValidSurface) {
    Circuit circuit;
    RecordingDC invalid(false);
    circuit.addgate(makeElement(pAND), invalid);
    EXPECT_TRUE(invalid.calls.empty());
    EXPECT_EQ(circuit.size(), 1u);

    RecordingDC valid;
    circuit.addgate(makeElement(pOR), valid);
    EXPECT_EQ(valid.calls, std::vector{RecordingDC::icon(IDI_OR, TPoint(0, 0))});
}
