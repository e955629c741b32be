// A circuit may evaluate its elements grouped by kind, but every step must give exactly
// what evaluating them in circuit order gives, LIGHTs feeding other elements included.

#include "model/Simulation.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/RandomCircuit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

void stepInCircuitOrder(Circuit& circuit) {
    for (std::size_t i = 0; i < circuit.size(); ++i)
        circuit.at(i)->evaluate();
    for (std::size_t i = 0; i < circuit.size(); ++i)
        circuit.at(i)->commit();
}

void settleInCircuitOrder(Circuit& circuit) {
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        if (circuit.at(i)->getID() == pLIGHT)
            circuit.at(i)->evaluate();
    }
}

std::string levels(const Circuit& circuit) {
    std::string s;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        s += circuit.at(i)->getOutput() != 0 ? '1' : '0';
    return s;
}

// Two copies of one random circuit, rich in LIGHTs that feed gates and other LIGHTs.
void makeTwins(Circuit& a, Circuit& b, unsigned seed, std::size_t size = 300) {
    for (Circuit* circuit : {&a, &b}) {
        fillRandomCircuit(*circuit, size, seed);
        std::mt19937 random(seed);
        for (std::size_t i = 0; i < size / 5; ++i) {
            Primitive* light = addAt(*circuit, pLIGHT);
            light->link_input1(circuit->at(random() % circuit->size()));
            circuit->at(random() % circuit->size())->link_input1(light);
        }
    }
}

} // namespace

// The steps compared are the engine's alone; the lights settle at a toggle and now and
// then between steps, as after an edit.
TEST(EvaluationOrder, StepsMatchCircuitOrderThroughRelinksTogglesAndRemovals) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        Simulation groupedRun, orderedRun;
        Circuit& grouped = groupedRun.circuit();
        Circuit& ordered = orderedRun.circuit();
        makeTwins(grouped, ordered, seed);
        std::mt19937 random(seed * 977);
        for (int step = 0; step < 200; ++step) {
            const std::size_t target = random() % grouped.size();
            const std::size_t source = random() % grouped.size();
            switch (random() % 4) {
            case 0:
                grouped.at(target)->link_input1(grouped.at(source));
                ordered.at(target)->link_input1(ordered.at(source));
                break;
            case 1:
                groupedRun.toggle(*grouped.at(target));
                orderedRun.toggle(*ordered.at(target));
                break;
            case 2:
                if (step % 10 == 0) {
                    grouped.remove(grouped.at(target));
                    ordered.remove(ordered.at(target));
                }
                break;
            default:
                break;
            }
            grouped.step();
            stepInCircuitOrder(ordered);
            ASSERT_EQ(levels(grouped), levels(ordered)) << "after step " << step;
            if (step % 3 == 0) {
                groupedRun.edited();
                orderedRun.edited();
            }
        }
    }
}

// Far beyond what a file can number, cells no longer fit 16 bits and the step reads wider
// ones.
TEST(EvaluationOrder, CircuitsTooLargeForShortCellNumbersStepInCircuitOrderToo) {
    Simulation groupedRun;
    Circuit& grouped = groupedRun.circuit();
    Circuit ordered;
    makeTwins(grouped, ordered, 11, 60000);
    for (int step = 0; step < 12; ++step) {
        if (step == 6) {
            grouped.at(59999)->link_input1(grouped.at(5));
            ordered.at(59999)->link_input1(ordered.at(5));
        }
        grouped.step();
        stepInCircuitOrder(ordered);
        ASSERT_EQ(levels(grouped), levels(ordered)) << "after step " << step;
        groupedRun.edited();
        settleInCircuitOrder(ordered);
        ASSERT_EQ(levels(grouped), levels(ordered)) << "settled after step " << step;
    }
}

TEST(EvaluationOrder, GateReadsALightEarlierInTheCircuitAfterItEvaluated) {
    Circuit circuit;
    Primitive* high = addAt(circuit, pHIGH);
    Primitive* light = addAt(circuit, pLIGHT);
    Primitive* gate = addAt(circuit, pNOT);
    light->link_input1(high);
    gate->link_input1(light);
    circuit.step();
    // The light was evaluated before the NOT, which therefore saw the light low (HIGH
    // reads low until its first step).
    EXPECT_EQ(gate->getOutput(), 1);
    circuit.step();
    EXPECT_EQ(gate->getOutput(), 0) << "second step: the light passed HIGH's 1 on first";
}
