// Truth tables: hand-made circuits whose tables are known, and random circuits whose rows,
// settled 64 at a time, must equal settling each row alone with ordinary steps.

#include "model/TruthTable.h"
#include "tests/support/HandCircuits.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The circuit as a file opened just now leaves it.
void loadText(Simulation& simulation, const std::string& text) {
    ASSERT_TRUE(simulation.readText(text).ok());
}

std::string tableOf(const std::string& text) {
    Simulation simulation;
    loadText(simulation, text);
    TruthTable table(simulation.circuit());
    std::string lines = table.header() + '\n';
    for (uint64_t batch = 0; batch < table.batchCount(); ++batch) {
        table.settleBatch(batch);
        for (uint64_t row = batch * kRowsPerWord; row < table.batchEnd(batch); ++row)
            table.appendRow(row, lines);
    }
    return lines;
}

// A random circuit of up to `most` elements with at most ten switches, one element in four
// a LIGHT reading a LIGHT (which sees an earlier one's new level and a later one's old
// one); with `clocks` false, none ticks.
std::string randomCircuitText(std::mt19937& random, std::size_t most, bool clocks) {
    const std::size_t count = 2 + random() % (most - 1);
    std::string text;
    int switches = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto kind = static_cast<primID>(random() % (kKindCount + 2));
        if (kind >= kKindCount)
            kind = pLIGHT;
        if ((kind == pCLOCK && !clocks) || (kind == pSWITCH && ++switches > 10))
            kind = pLIGHT;
        text += std::to_string(kind) + " 0 0\n";
        if (kind == pCLOCK)
            text += std::to_string(random() % 3) + '\n';
        const auto link = [&] { return random() % 5 == 0 ? 0 : 1 + random() % count; };
        text += std::to_string(link()) + ' ' + std::to_string(link()) + '\n';
    }
    return text;
}

void expectRowsEqualRowsAlone(Simulation& simulation) {
    TruthTable table(simulation.circuit());
    const std::vector<ElementState> start = simulation.circuit().state();
    Settler settler;
    for (uint64_t batch = 0; batch < table.batchCount(); ++batch) {
        table.settleBatch(batch);
        for (uint64_t row = batch * kRowsPerWord; row < table.batchEnd(batch); ++row) {
            settleRowAlone(simulation, start, table, row, settler);
            for (std::size_t o = 0; o < table.outputCount(); ++o) {
                ASSERT_EQ(table.output(row, o), settler.reading(table.outputs()[o]))
                    << "row " << row << ", output " << o;
            }
        }
    }
}

} // namespace

TEST(TruthTable, HandMadeCircuits) {
    const struct {
        const char* name;
        std::string circuit;
        std::string table;
    } cases[] = {
        {"half adder", hand::halfAdder(),
         "SWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8\n"
         "0 0 | 0 0\n0 1 | 1 0\n1 0 | 1 0\n1 1 | 0 1\n"},
        {"full adder", hand::fullAdder(),
         "SWITCH_1 SWITCH_2 SWITCH_3 | LIGHT_13 LIGHT_14\n"
         "0 0 0 | 0 0\n0 0 1 | 1 0\n0 1 0 | 1 0\n0 1 1 | 0 1\n"
         "1 0 0 | 1 0\n1 0 1 | 0 1\n1 1 0 | 0 1\n1 1 1 | 1 1\n"},
        {"multiplexer", hand::multiplexer(),
         "SWITCH_1 SWITCH_2 SWITCH_3 | LIGHT_8\n"
         "0 0 0 | 0\n0 0 1 | 0\n0 1 0 | 0\n0 1 1 | 1\n"
         "1 0 0 | 1\n1 0 1 | 0\n1 1 0 | 1\n1 1 1 | 1\n"},
        {"SR latch", hand::srLatch(),
         "SWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8\n"
         "0 0 | ~ ~\n0 1 | 0 1\n1 0 | 1 0\n1 1 | 0 0\n"},
        {"ring oscillator", hand::ringOscillator(),
         "SWITCH_1 | LIGHT_6 LIGHT_7\n0 | ~ 0\n1 | ~ ~\n"},
        {"no inputs", hand::circuitText({{pHIGH}, {pLIGHT, 1}}), "| LIGHT_2\n| 1\n"},
        {"no outputs", hand::circuitText({{pSWITCH}}), "SWITCH_1 |\n0 |\n1 |\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tableOf(c.circuit), c.table);
    }
}

// More inputs than one word's six bits: rows past the first batch take their high bits
// from the batch number.
TEST(TruthTable, RowsOfLaterBatchesHaveTheirOwnInputs) {
    Simulation simulation;
    std::string text = hand::circuitText({{pSWITCH},
                                          {pSWITCH},
                                          {pSWITCH},
                                          {pSWITCH},
                                          {pSWITCH},
                                          {pSWITCH},
                                          {pSWITCH},
                                          {pSWITCH},
                                          {pLIGHT, 1},
                                          {pLIGHT, 3},
                                          {pLIGHT, 8}});
    loadText(simulation, text);
    TruthTable table(simulation.circuit());
    ASSERT_EQ(table.rowCount(), 256u);
    for (uint64_t batch = 0; batch < table.batchCount(); ++batch) {
        table.settleBatch(batch);
        for (uint64_t row = batch * 64; row < (batch + 1) * 64; ++row) {
            const auto high = [&](unsigned bit) {
                return (row >> bit & 1) != 0 ? Reading::High : Reading::Low;
            };
            ASSERT_EQ(table.output(row, 0), high(7)) << row;
            ASSERT_EQ(table.output(row, 1), high(5)) << row;
            ASSERT_EQ(table.output(row, 2), high(0)) << row;
        }
    }
}

// A LIGHT reading a later LIGHT takes its level only when the lights settle, which a
// switch's toggle does: so each row's lights settle after each of its own toggles and
// never after another row's. Here OR_3 latches LIGHT_4 as it stood before a step, and
// LIGHT_4 copies LIGHT_5 (which follows SWITCH_1) only at a toggle's settling.
TEST(TruthTable, EachRowSettlesItsLightsAfterItsOwnTogglesOnly) {
    Simulation simulation;
    loadText(simulation,
             hand::circuitText(
                 {{pSWITCH}, {pSWITCH}, {pOR, 4, 3}, {pLIGHT, 5}, {pLIGHT, 1}, {pLIGHT, 3}}));
    const Circuit& circuit = simulation.circuit();
    simulation.setSwitch(*circuit.at(0), true);
    simulation.step();
    ASSERT_EQ(circuit.at(4)->getOutput(), 1);
    ASSERT_EQ(circuit.at(3)->getOutput(), 0);
    TruthTable table(circuit);
    table.settleBatch(0);
    std::string rows;
    for (uint64_t row = 0; row < 4; ++row)
        table.appendRow(row, rows);
    EXPECT_EQ(rows, "0 0 | 0 0 1\n0 1 | 0 0 0\n1 0 | 0 1 0\n1 1 | 0 1 1\n");
}

TEST(TruthTable, RowsEqualSettlingEachRowAlone) {
    std::mt19937 random(20);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        Simulation simulation;
        loadText(simulation, randomCircuitText(random, round < 150 ? 12 : 60, round % 3 != 0));
        // From the state after loading, or from one some steps and toggles on.
        const Circuit& circuit = simulation.circuit();
        for (int s = 0; s < round % 4; ++s) {
            for (std::size_t i = 0; i < circuit.size(); ++i) {
                if (circuit.at(i)->getID() == pSWITCH && random() % 2 == 0)
                    simulation.setSwitch(*circuit.at(i), true);
            }
            simulation.step();
        }
        expectRowsEqualRowsAlone(simulation);
    }
}

TEST(Settler, CountsTheStepsUntilOneChangesNothing) {
    const struct {
        const char* name;
        std::string circuit;
        std::vector<std::size_t> switchesOn;
        bool settled;
        uint64_t steps;
    } cases[] = {
        // Gates two deep, then the step that finds nothing to change.
        {"half adder 1 + 1", hand::halfAdder(), {0, 1}, true, 4},
        {"SR latch reset", hand::srLatch(), {1}, true, 5},
        {"nothing to do but the NOT", hand::halfAdder(), {}, true, 2},
        // 7 elements: 8 steps without rest, then 8 more watched.
        {"ring", hand::ringOscillator(), {}, false, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Simulation simulation;
        loadText(simulation, c.circuit);
        for (std::size_t position : c.switchesOn)
            simulation.setSwitch(*simulation.circuit().at(position), true);
        Settler settler;
        const Settler::Outcome outcome = settler.settle(simulation);
        EXPECT_EQ(outcome.settled, c.settled);
        EXPECT_EQ(outcome.steps, c.steps);
    }
}

// After a settle that found no rest, each element reads what it kept while watched.
TEST(Settler, ReadsWhatEachElementKeptWhileWatched) {
    Simulation simulation;
    loadText(simulation, hand::ringOscillator());
    Settler settler;
    ASSERT_FALSE(settler.settle(simulation).settled);
    EXPECT_EQ(settler.reading(0), Reading::Low);       // the switch
    EXPECT_EQ(settler.reading(3), Reading::Unsettled); // the ring
    EXPECT_EQ(settler.reading(4), Reading::Low);       // the AND with the switch
}

// Setting a switch to the level it has is no toggle: the lights do not settle again.
TEST(Settler, SettingASwitchToItsLevelChangesNothing) {
    Simulation simulation;
    // LIGHT_2 reads LIGHT_3, later in the circuit: only a settle of the lights moves it.
    loadText(simulation, hand::circuitText({{pSWITCH}, {pLIGHT, 3}, {pLIGHT, 1}}));
    const Circuit& circuit = simulation.circuit();
    Primitive& toggle = *circuit.at(0);
    simulation.setSwitch(toggle, false);
    EXPECT_EQ(circuit.at(2)->getOutput(), 0);
    simulation.setSwitch(toggle, true);
    EXPECT_EQ(circuit.at(2)->getOutput(), 1);
    EXPECT_EQ(circuit.at(1)->getOutput(), 0); // it saw LIGHT_3 before it followed the switch
    simulation.setSwitch(toggle, true);
    EXPECT_EQ(circuit.at(1)->getOutput(), 0);
}
