#include "draw/ItemIndex.h"
#include "model/Simulation.h"
#include "tests/support/RandomCircuit.h"
#include "tests/support/RecordingDC.h"

#include <gtest/gtest.h>

namespace {

struct Found {
    std::vector<std::pair<const Primitive*, DrawnItem::Part>> items;
    std::vector<int> states;
    RecordingDC drawn;
};

Found fromCircuit(const Circuit& circuit, const TRect& area) {
    Found found;
    forEachItemIn(circuit, area, found.drawn, [&found](const DrawnItem& item) {
        found.items.emplace_back(item.element, item.part);
        found.states.push_back(shownState(item));
        displayItem(item, found.drawn);
    });
    return found;
}

Found fromIndex(ItemIndex& index, const TRect& area) {
    Found found;
    index.forEachIn(area, [&found](const DrawnItem& item, const ItemShape& shape) {
        found.items.emplace_back(item.element, item.part);
        found.states.push_back(shownState(shape));
        drawShape(shape, found.drawn);
    });
    return found;
}

} // namespace

// The index is built before the circuit steps, so every state must be read when the items
// are visited; the items, their order and what they draw are those of the circuit itself.
TEST(ItemIndex, FindsWhatTheCircuitDrawsInTheAreaInItsPresentState) {
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    fillRandomCircuit(circuit, 300, 3, 600);
    for (std::size_t i = 0; i < circuit.size(); i += 4)
        circuit.setLabel(circuit.at(i), "L" + std::to_string(i));
    simulation.edited();
    const RecordingDC measure;
    ItemIndex index;
    index.build(circuit, measure);
    const TRect areas[] = {TRect(-100, -100, 800, 800), TRect(0, 0, 1, 1),
                           TRect(250, 250, 300, 280), TRect(590, 10, 700, 600),
                           TRect(-50, -50, -10, -10)};
    for (int step = 0; step < 12; ++step) {
        simulation.step();
        for (const TRect& area : areas) {
            const Found expected = fromCircuit(circuit, area);
            const Found found = fromIndex(index, area);
            EXPECT_EQ(found.items, expected.items) << step << " " << area.left;
            EXPECT_EQ(found.states, expected.states) << step << " " << area.left;
            EXPECT_EQ(found.drawn.calls, expected.drawn.calls) << step << " " << area.left;
        }
    }
}

TEST(ItemIndex, HoldsTheCircuitUntilItIsEdited) {
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    fillRandomCircuit(circuit, 20, 4);
    ItemIndex index;
    EXPECT_FALSE(index.fits(circuit));
    index.build(circuit, RecordingDC());
    EXPECT_TRUE(index.fits(circuit));
    simulation.step();
    EXPECT_TRUE(index.fits(circuit));
    circuit.at(3)->move(TPoint(77, 77));
    EXPECT_FALSE(index.fits(circuit));
    index.build(circuit, RecordingDC());
    EXPECT_TRUE(index.fits(circuit));
    index.clear();
    EXPECT_FALSE(index.fits(circuit));
}
