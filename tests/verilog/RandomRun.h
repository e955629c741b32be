#pragma once

#include "cli/SimOptions.h"
#include "model/Circuit.h"
#include "model/ElementKinds.h"

#include <array>
#include <random>
#include <vector>

// Switches of the circuit toggled at random steps from 1 to `steps`, at most one per step
// (a module's inputs show levels, not toggles).
inline std::vector<Toggle> randomToggles(const Circuit& circuit, std::mt19937& random,
                                         uint64_t steps) {
    std::vector<long> switches;
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        if (circuit.at(i)->getID() == pSWITCH)
            switches.push_back(static_cast<long>(i + 1));
    }
    std::vector<Toggle> toggles;
    for (uint64_t s = 1; s <= steps && !switches.empty(); ++s) {
        if (random() % 100 < 20)
            toggles.push_back({switches[random() % switches.size()], s});
    }
    return toggles;
}

// A random circuit and the switches toggled while it runs, made to reach what is peculiar
// in a step: every kind, links forward and backward, links of an element to itself,
// unlinked inputs, cycles, chains of LIGHTs reading the next or the previous one, CLOCKs
// with negative, zero and positive rates, and switches toggled at random steps.
class RandomRun {
public:
    std::vector<Toggle> toggles;

    RandomRun(Circuit& circuit, unsigned seed, uint64_t steps) : random(seed) {
        const std::size_t count = 2 + random() % 30;
        for (std::size_t i = 0; i < count; ++i)
            addElement(circuit);
        for (std::size_t i = 0; i < count; ++i) {
            link(circuit, i, Input::One);
            link(circuit, i, Input::Two);
        }
        if (random() % 3 == 0)
            chainLights(circuit, random() % 2 == 0);
        toggles = randomToggles(circuit, random, steps);
    }

private:
    void addElement(Circuit& circuit) {
        const auto kinds = elementKinds();
        Primitive* element = circuit.addgate(makeElement(kinds[random() % kinds.size()].kind));
        constexpr std::array rates{-3276, -7, -1, 0, 0, 1, 1, 2, 3, 3276};
        circuit.setRate(element, rates[random() % rates.size()]);
    }

    // Mostly another element anywhere in the circuit; now and then none or the element
    // itself.
    void link(Circuit& circuit, std::size_t target, Input input) {
        const unsigned roll = random() % 100;
        Primitive* source = nullptr;
        if (roll >= 20)
            source = circuit.at(random() % circuit.size());
        else if (roll >= 10)
            source = circuit.at(target);
        circuit.link(circuit.at(target), input, source);
    }

    // Every LIGHT reads the next LIGHT (so each reads one later in the circuit) or the
    // previous one.
    static void chainLights(Circuit& circuit, bool readNext) {
        std::vector<Primitive*> lights;
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            if (circuit.at(i)->getID() == pLIGHT)
                lights.push_back(circuit.at(i));
        }
        for (std::size_t i = 1; i < lights.size(); ++i) {
            if (readNext)
                circuit.link(lights[i - 1], Input::One, lights[i]);
            else
                circuit.link(lights[i], Input::One, lights[i - 1]);
        }
    }

    std::mt19937 random;
};
