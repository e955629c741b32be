#include "draw/ItemIndex.h"
#include "model/Simulation.h"
#include "tests/support/RandomCircuit.h"
#include "tests/support/RecordingDC.h"

#include <algorithm>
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

// From an index or a snapshot of one.
template <typename Items> Found fromIndex(Items& index, const TRect& area) {
    Found found;
    index.forEachIn(area, [&found](const DrawnItem& item, const ItemShape& shape) {
        found.items.emplace_back(item.element, item.part);
        found.states.push_back(shownState(shape));
        drawShape(shape, found.drawn);
    });
    return found;
}

// Every `every`th element labelled, the label starting with `prefix`.
void labelElements(Simulation& simulation, std::size_t every, const std::string& prefix) {
    Circuit& circuit = simulation.circuit();
    for (std::size_t i = 0; i < circuit.size(); i += every)
        circuit.setLabel(circuit.at(i), prefix + std::to_string(i));
    simulation.edited();
}

// A random circuit, every `every`th element labelled, and its index.
struct Indexed {
    Indexed(std::size_t count, unsigned seed, int extent, std::size_t every) {
        fillRandomCircuit(circuit, count, seed, extent);
        labelElements(simulation, every, "L");
        index.build(circuit, measure);
    }
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    const RecordingDC measure;
    ItemIndex index;
};

} // namespace

// The index is built before the circuit steps, so every state must be read when the items
// are visited; the items, their order and what they draw are those of the circuit itself.
TEST(ItemIndex, FindsWhatTheCircuitDrawsInTheAreaInItsPresentState) {
    Indexed fixture(300, 3, 600, 4);
    Simulation& simulation = fixture.simulation;
    const TRect areas[] = {TRect(-100, -100, 800, 800), TRect(0, 0, 1, 1),
                           TRect(250, 250, 300, 280), TRect(590, 10, 700, 600),
                           TRect(-50, -50, -10, -10)};
    for (int step = 0; step < 12; ++step) {
        simulation.step();
        for (const TRect& area : areas) {
            const Found expected = fromCircuit(fixture.circuit, area);
            const Found found = fromIndex(fixture.index, area);
            EXPECT_EQ(found.items, expected.items) << step << " " << area.left;
            EXPECT_EQ(found.states, expected.states) << step << " " << area.left;
            EXPECT_EQ(found.drawn.calls, expected.drawn.calls) << step << " " << area.left;
            const std::size_t count = expected.items.size();
            EXPECT_EQ(fixture.index.countIn(area), count) << area.left;
            for (const std::size_t upTo : {std::size_t{0}, count / 2, count, count + 1})
                EXPECT_EQ(fixture.index.countIn(area, upTo), std::min(count, upTo)) << area.left;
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

// A drawing on another thread reads a snapshot while the window steps and edits the
// circuit: what it finds must stay as it was taken, texts included.
TEST(ItemIndex, SnapshotKeepsItsStatesAndTextsThroughStepsAndEdits) {
    Indexed fixture(200, 5, 400, 3);
    ItemIndex& index = fixture.index;
    const TRect area(-100, -100, 600, 600);
    const Found taken = fromCircuit(fixture.circuit, area);
    const ItemIndex::Snapshot snapshot = index.snapshot();
    for (int step = 0; step < 6; ++step)
        fixture.simulation.step();
    index.snapshot();
    labelElements(fixture.simulation, 3, "after");
    index.build(fixture.circuit, fixture.measure);
    const Found found = fromIndex(snapshot, area);
    EXPECT_EQ(found.items, taken.items);
    EXPECT_EQ(found.states, taken.states);
    EXPECT_EQ(found.drawn.calls, taken.drawn.calls);
    EXPECT_NE(fromIndex(index, area).drawn.calls, taken.drawn.calls);
}

// A rebuild writes into the list before the last one once nothing reads it: the index must
// find the circuit as it stands after every edit, and a snapshot held over several rebuilds
// must keep what it was taken with (its list is not reused while it holds it).
TEST(ItemIndex, RebuildsAfterEditsLeaveHeldSnapshotsAsTaken) {
    Indexed fixture(150, 6, 400, 2);
    ItemIndex& index = fixture.index;
    const TRect area(-100, -100, 500, 500);
    struct Round {
        bool takeSnapshot;
        bool dropSnapshots;
    };
    const Round rounds[] = {{true, false}, {false, false}, {false, false}, {true, false},
                            {false, true}, {false, false}, {true, false},  {false, false}};
    std::vector<std::pair<ItemIndex::Snapshot, Found>> held;
    for (std::size_t round = 0; round < std::size(rounds); ++round) {
        if (rounds[round].takeSnapshot)
            held.emplace_back(index.snapshot(), fromCircuit(fixture.circuit, area));
        if (rounds[round].dropSnapshots)
            held.clear();
        labelElements(fixture.simulation, 2 + round % 3,
                      std::string("r").append(std::to_string(round)));
        fixture.circuit.at(round)->move(TPoint(static_cast<int16_t>(20 * round), 40));
        index.build(fixture.circuit, fixture.measure);
        const Found expected = fromCircuit(fixture.circuit, area);
        const Found found = fromIndex(index, area);
        EXPECT_EQ(found.items, expected.items) << round;
        EXPECT_EQ(found.drawn.calls, expected.drawn.calls) << round;
        for (const auto& [snapshot, taken] : held) {
            const Found kept = fromIndex(snapshot, area);
            EXPECT_EQ(kept.items, taken.items) << round;
            EXPECT_EQ(kept.drawn.calls, taken.drawn.calls) << round;
        }
    }
}
