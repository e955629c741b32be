/*
 * Checks drawing by letting a RecordingDC collect the calls and comparing them with expected lists
 * of icons and wires. Circuits are built by hand at known points, so each wire end can be worked
 * out from an element's position. Several tests step or toggle between two drawings to pin down
 * when a colour or an icon may change. The later ones cover the visiting of items within an area,
 * the state an item shows and the bounds of a circuit.
 */
#include "draw/Display.h"
#include "draw/WirePens.h"
#include "model/Simulation.h"
#include "model/Switch.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/RecordingDC.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<RecordingDC::Call>;

// Joins lists because RecordingDC::wire gives a list of calls while RecordingDC::icon gives one,
// which the callers wrap in braces.
Calls concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each drawing gets a fresh RecordingDC, so two drawings of one element can be compared without
// the calls of the first showing up in the second.
Calls drawn(Primitive& element) {
    RecordingDC dc;
    display(element, dc);
    return dc.calls;
}

} // namespace

TEST(Display, PensAreTwoPixelSolidRedAndGreen) {
    EXPECT_EQ(kRedPen, (TPen{TColor(255, 0, 0), 2, PenStyle::Solid}));
    EXPECT_EQ(kGreenPen, (TPen{TColor(0, 255, 0), 2, PenStyle::Solid}));
}

TEST(Display, UnlinkedElementDrawsItsIconOnly) {
    Circuit circuit;
    for (const ElementKind& kind : elementKinds()) {
        Primitive* e = addAt(circuit, kind.kind, TPoint(7, 9));
        EXPECT_EQ(drawn(*e), Calls{RecordingDC::icon(e->getIcon().id(), TPoint(7, 9))});
    }
}

TEST(Display, TwoInputGatesDrawWiresFromTheirPins) {
    Circuit circuit;
    Primitive* high = addAt(circuit, pHIGH, TPoint(0, 100));
    Primitive* low = addAt(circuit, pLOW, TPoint(0, 200));
    Primitive* gate = addAt(circuit, pAND, TPoint(100, 40));
    // HIGH puts out 0 until it has been stepped; without this step both wires would be red.
    circuit.step();
    gate->link_input1(high);
    gate->link_input2(low);
    // A gate's input pins lie 9 and 21 below its top, here 40 + 9 = 49 and 40 + 21 = 61. A
    // source's output pin is at (32, 16) from its corner, so HIGH at (0, 100) gives (32, 116).
    EXPECT_EQ(drawn(*gate), concat({{RecordingDC::icon(IDI_AND, TPoint(100, 40))},
                                    RecordingDC::wire(TPoint(100, 49), TPoint(32, 116), kGreenPen),
                                    RecordingDC::wire(TPoint(100, 61), TPoint(32, 216), kRedPen)}));
}

TEST(Display, OnlyTheLinkedInputOfAGateIsDrawn) {
    Circuit circuit;
    Primitive* low = addAt(circuit, pLOW, TPoint(0, 0));
    Primitive* gate = addAt(circuit, pOR, TPoint(50, 50));
    gate->link_input2(low);
    // The lone wire keeps the second pin, 50 + 21 = 71, and does not move up to the first.
    EXPECT_EQ(drawn(*gate), concat({{RecordingDC::icon(IDI_OR, TPoint(50, 50))},
                                    RecordingDC::wire(TPoint(50, 71), TPoint(32, 16), kRedPen)}));
}

TEST(Display, WireColourFollowsTheSourceAtDrawingTime) {
    Circuit circuit;
    auto* sw = static_cast<SWITCH*>(addAt(circuit, pSWITCH, TPoint(20, 40)));
    Primitive* inverter = addAt(circuit, pNOT, TPoint(100, 40));
    inverter->link_input1(sw);
    const Calls icon{RecordingDC::icon(IDI_NOT, TPoint(100, 40))};
    EXPECT_EQ(drawn(*inverter),
              concat({icon, RecordingDC::wire(TPoint(100, 56), TPoint(52, 56), kRedPen)}));
    // hit() changes the switch's own output at once, so the wire turns green with no step between
    // the drawings.
    sw->hit();
    EXPECT_EQ(drawn(*inverter),
              concat({icon, RecordingDC::wire(TPoint(100, 56), TPoint(52, 56), kGreenPen)}));
}

TEST(Display, HighIsRedUntilItsFirstStep) {
    Circuit circuit;
    Primitive* high = addAt(circuit, pHIGH, TPoint(0, 0));
    Primitive* inverter = addAt(circuit, pNOT, TPoint(64, 0));
    inverter->link_input1(high);
    // Call 0 is the icon; call 2 belongs to the wire and carries its pen. at() throws if no wire
    // was drawn.
    EXPECT_EQ(drawn(*inverter).at(2).pen, kRedPen);
    circuit.step();
    EXPECT_EQ(drawn(*inverter).at(2).pen, kGreenPen);
}

TEST(Display, LightShowsTheLevelItSettledTo) {
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    auto* sw = static_cast<SWITCH*>(addAt(circuit, pSWITCH, TPoint(0, 0)));
    Primitive* light = addAt(circuit, pLIGHT, TPoint(64, 0));
    // Though linked as the second input, the light draws its wire from the middle of its left
    // side, 16 below its top.
    light->link_input2(sw);
    sw->hit();
    // The wire reads the switch and is already green, while the icon belongs to the light, which
    // has not been evaluated since the hit.
    EXPECT_EQ(drawn(*light), concat({{RecordingDC::icon(IDI_LIGHTOFF, TPoint(64, 0))},
                                     RecordingDC::wire(TPoint(64, 16), TPoint(32, 16), kGreenPen)}))
        << "drawing does not evaluate the light";
    simulation.step();
    EXPECT_EQ(drawn(*light),
              concat({{RecordingDC::icon(IDI_LIGHTON, TPoint(64, 0))},
                      RecordingDC::wire(TPoint(64, 16), TPoint(32, 16), kGreenPen)}));
    EXPECT_EQ(light->getOutput(), 1);
}

TEST(Display, LightBehindANotChangesOnlyAfterAStep) {
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    auto* sw = static_cast<SWITCH*>(addAt(circuit, pSWITCH, TPoint(0, 0)));
    Primitive* inverter = addAt(circuit, pNOT, TPoint(64, 0));
    Primitive* light = addAt(circuit, pLIGHT, TPoint(128, 0));
    inverter->link_input1(sw);
    light->link_input1(inverter);
    // Brings the circuit to rest first: the switch is off, so the NOT gives 1 and the light is on.
    simulation.step();
    ASSERT_EQ(light->getIcon().id(), IDI_LIGHTON);
    // The toggle alone must not reach the light, because the NOT between them gets its new level
    // only in a step.
    simulation.toggle(*sw);
    EXPECT_EQ(light->getIcon().id(), IDI_LIGHTON);
    simulation.step();
    EXPECT_EQ(light->getIcon().id(), IDI_LIGHTOFF);
}

// However often a view paints, the next step gives the same levels: the NOT behind two
// lights reads the first light, which only settling (never drawing) updates.
TEST(Display, DrawingNeverChangesALevel) {
    // Two runs of the same text differ only in painting: one is never drawn, the other is drawn s
    // + 1 times after step s, 21 times in all. A drawing that changed a level would make them part
    // at some step.
    Simulation undrawnRun;
    Simulation drawnRun;
    ASSERT_TRUE(undrawnRun.readText(kLightChainText).ok());
    ASSERT_TRUE(drawnRun.readText(kLightChainText).ok());
    const Circuit& undrawn = undrawnRun.circuit();
    const Circuit& drawn = drawnRun.circuit();
    RecordingDC dc;
    for (int s = 0; s < 6; ++s) {
        undrawnRun.step();
        drawnRun.step();
        for (int paints = 0; paints <= s; ++paints)
            displayAll(drawn, dc);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            ASSERT_EQ(drawn.at(i)->getOutput(), undrawn.at(i)->getOutput()) << "step " << s;
    }
}

TEST(Display, SelfLinkRunsFromTheInputPinToTheOwnOutputPin) {
    Circuit circuit;
    Primitive* inverter = addAt(circuit, pNOT, TPoint(10, 10));
    inverter->link_input1(inverter);
    // With corner (10, 10) the input pin is at (10, 26) and the output pin at (42, 26). The wire
    // is red because the inverter has not been stepped and still puts out 0.
    EXPECT_EQ(drawn(*inverter),
              concat({{RecordingDC::icon(IDI_NOT, TPoint(10, 10))},
                      RecordingDC::wire(TPoint(10, 26), TPoint(42, 26), kRedPen)}));
}

TEST(Display, DisplayAllPaintsInCircuitOrder) {
    Circuit circuit;
    // Both stand at the same point, so the order decides which icon ends on top. The clock is
    // added first although its kind number, 7, is above HIGH's 3, which tells circuit order from
    // kind order.
    addAt(circuit, pCLOCK, TPoint(5, 5));
    addAt(circuit, pHIGH, TPoint(5, 5));
    RecordingDC dc;
    displayAll(circuit, dc);
    EXPECT_EQ(dc.calls, (Calls{RecordingDC::icon(IDI_CLOCK, TPoint(5, 5)),
                               RecordingDC::icon(IDI_HIGH, TPoint(5, 5))}));
}

namespace {

using Items = std::vector<std::pair<const Primitive*, DrawnItem::Part>>;

// Keeps the order of the visits, so comparing two results checks the drawing order as well as the
// choice of items.
Items itemsIn(const Circuit& circuit, const TRect& area) {
    Items found;
    forEachItemIn(circuit, area,
                  [&found](const DrawnItem& item) { found.emplace_back(item.element, item.part); });
    return found;
}

} // namespace

// A HIGH at (0, 0) feeds a gate far right and below: its wire runs from (400, 409) to
// (32, 16), a diagonal whose box covers the whole square between them.
TEST(Display, OnlyItemsThatReachTheAreaAreVisitedInDrawingOrder) {
    Circuit circuit;
    Primitive* high = addAt(circuit, pHIGH, TPoint(0, 0));
    Primitive* gate = addAt(circuit, pAND, TPoint(400, 400));
    gate->link_input1(high);
    gate->link_input2(high);
    using P = DrawnItem::Part;
    // An icon covers 32 columns, 0 to 31 for HIGH. At x = 215 the two wires pass near y = 211 and
    // y = 217, inside the middle area. The gate's lower half starts at y = 418, below the first
    // wire's end at 409 but above the second's at 421, so only Wire2 is found there.
    const struct {
        const char* name;
        TRect area;
        Items expected;
    } cases[] = {
        {"everything",
         TRect(-10, -10, 500, 500),
         {{high, P::Icon}, {gate, P::Icon}, {gate, P::Wire1}, {gate, P::Wire2}}},
        {"the source's icon only", TRect(0, 0, 10, 10), {{high, P::Icon}}},
        {"an icon's last column", TRect(31, 0, 32, 1), {{high, P::Icon}}},
        {"just right of an icon", TRect(33, 0, 40, 8), {}},
        {"across the wires' middle",
         TRect(200, 200, 230, 230),
         {{gate, P::Wire1}, {gate, P::Wire2}}},
        {"inside the wires' box, off their line", TRect(300, 40, 360, 90), {}},
        {"the gate's lower half", TRect(398, 418, 440, 440), {{gate, P::Icon}, {gate, P::Wire2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemsIn(circuit, c.area), c.expected) << c.name;
}

TEST(Display, ItemsDrawExactlyWhatTheirElementDraws) {
    Circuit circuit;
    Primitive* high = addAt(circuit, pHIGH, TPoint(0, 0));
    Primitive* light = addAt(circuit, pLIGHT, TPoint(100, 40));
    light->link_input1(high);
    RecordingDC items;
    // The area is far larger than the circuit, so no item is left out and the calls must match
    // displayAll's one for one.
    forEachItemIn(circuit, TRect(-100, -100, 1000, 1000),
                  [&items](const DrawnItem& item) { displayItem(item, items); });
    RecordingDC whole;
    displayAll(circuit, whole);
    EXPECT_EQ(items.calls, whole.calls);
}

TEST(Display, ShownStateIsTheIconOrTheSourcesLevel) {
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    Primitive* high = addAt(circuit, pHIGH, TPoint(0, 0));
    Primitive* light = addAt(circuit, pLIGHT, TPoint(100, 40));
    light->link_input1(high);
    // Both items are made once and asked again after the step: they name an element and a part,
    // and the state is read when asked for.
    const DrawnItem wire{light, DrawnItem::Part::Wire1};
    const DrawnItem icon{light, DrawnItem::Part::Icon};
    EXPECT_EQ(shownState(wire), 0);
    EXPECT_EQ(shownState(icon), IDI_LIGHTOFF);
    simulation.step();
    EXPECT_EQ(shownState(wire), 1);
    EXPECT_EQ(shownState(icon), IDI_LIGHTON);
}

TEST(Display, BoundsHoldEveryIconNegativeCoordinatesToo) {
    Circuit circuit;
    EXPECT_EQ(circuitBounds(circuit), TRect());
    addAt(circuit, pAND, TPoint(-200, 50));
    // Icons are 32 wide and high: -200 + 32 = -168 and 50 + 32 = 82.
    EXPECT_EQ(circuitBounds(circuit), TRect(-200, 50, -168, 82));
    addAt(circuit, pOR, TPoint(32767, -32768));
    // 32767 + 32 = 32799 does not fit in 16 bits, so a rectangle's sides must be held wider than
    // an element's coordinates. The left and bottom sides still come from the AND.
    EXPECT_EQ(circuitBounds(circuit), TRect(-200, -32768, 32799, 82));
}
