#pragma once

#include "model/Circuit.h"
#include "model/ElementKinds.h"

#include <random>

// A circuit of `count` elements of every kind, spread over a square of `extent` pixels (by
// default about a window), each input wired to a random element (the kinds' own link
// rules decide what holds).
inline void fillRandomCircuit(Circuit& circuit, std::size_t count, unsigned seed = 1,
                              int extent = 600) {
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < count; ++i) {
        auto element = makeElement(static_cast<primID>(random() % kKindCount));
        element->move(TPoint::fromInts(static_cast<int>(random() % extent),
                                       static_cast<int>(random() % extent)));
        element->setRate(static_cast<int>(1 + random() % 10));
        circuit.addgate(std::move(element));
    }
    for (std::size_t i = 0; i < count; ++i) {
        circuit.link(circuit.at(i), Input::One, circuit.at(random() % count));
        circuit.link(circuit.at(i), Input::Two, circuit.at(random() % count));
    }
}

// A combinational circuit: `inputs` SWITCHes first, then AND, OR and NOT gates and now and
// then a LIGHT (one in sixteen), each reading elements before it, so that it has no loop
// and every level settles.
inline void fillCombinationalCircuit(Circuit& circuit, std::size_t count, std::size_t inputs,
                                     unsigned seed = 1) {
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < count; ++i) {
        const primID gates[] = {pAND, pOR, pNOT};
        const primID kind = i < inputs           ? pSWITCH
                            : random() % 16 == 0 ? pLIGHT
                                                 : gates[random() % 3];
        Primitive* element = circuit.addgate(makeElement(kind));
        if (i < inputs)
            continue;
        circuit.link(element, Input::One, circuit.at(random() % i));
        circuit.link(element, Input::Two, circuit.at(random() % i));
    }
}
