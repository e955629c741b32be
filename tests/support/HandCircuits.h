#pragma once

// Small circuits made by hand whose behaviour is known without running them, as circuit
// file text: elements are numbered from 1 and named KIND_N.

#include "model/ElementKinds.h"

#include <initializer_list>
#include <string>

namespace hand {

// One element: its kind and the numbers of the elements feeding its inputs (0 for none).
struct Part {
    primID kind;
    int link1 = 0;
    int link2 = 0;
    int rate = 1; // CLOCK only
};

inline std::string circuitText(std::initializer_list<Part> parts) {
    std::string text;
    int x = 0;
    for (const Part& p : parts) {
        text += std::to_string(p.kind) + ' ' + std::to_string(x) + " 0\n";
        if (p.kind == pCLOCK)
            text += std::to_string(p.rate) + '\n';
        text += std::to_string(p.link1) + ' ' + std::to_string(p.link2) + '\n';
        x += 40;
    }
    return text;
}

// SWITCH_1 and SWITCH_2 in; LIGHT_7 their sum, LIGHT_8 their carry.
inline std::string halfAdder() {
    return circuitText({{pSWITCH},
                        {pSWITCH},
                        {pOR, 1, 2},
                        {pAND, 1, 2},
                        {pNOT, 4},
                        {pAND, 3, 5},
                        {pLIGHT, 6},
                        {pLIGHT, 4}});
}

// SWITCH_1 to SWITCH_3 in; LIGHT_13 their sum, LIGHT_14 their carry.
inline std::string fullAdder() {
    return circuitText({{pSWITCH},
                        {pSWITCH},
                        {pSWITCH},
                        {pOR, 1, 2},
                        {pAND, 1, 2},
                        {pNOT, 5},
                        {pAND, 4, 6},
                        {pOR, 7, 3},
                        {pAND, 7, 3},
                        {pNOT, 9},
                        {pAND, 8, 10},
                        {pOR, 5, 9},
                        {pLIGHT, 11},
                        {pLIGHT, 12}});
}

// LIGHT_8 shows SWITCH_1 while SWITCH_3 is low, SWITCH_2 while it is high.
inline std::string multiplexer() {
    return circuitText({{pSWITCH},
                        {pSWITCH},
                        {pSWITCH},
                        {pNOT, 3},
                        {pAND, 1, 4},
                        {pAND, 2, 3},
                        {pOR, 5, 6},
                        {pLIGHT, 7}});
}

// Set SWITCH_1, reset SWITCH_2; LIGHT_7 is Q = NOT(R OR Q'), LIGHT_8 is Q' = NOT(S OR Q).
// With neither input the two halves flip together for ever, as a synchronous step makes
// them.
inline std::string srLatch() {
    return circuitText({{pSWITCH},
                        {pSWITCH},
                        {pOR, 2, 6},
                        {pNOT, 3},
                        {pOR, 1, 4},
                        {pNOT, 5},
                        {pLIGHT, 4},
                        {pLIGHT, 6}});
}

// Three NOTs in a ring, shown by LIGHT_6; LIGHT_7 shows the ring AND SWITCH_1, which is low
// for good while the switch is.
inline std::string ringOscillator() {
    return circuitText(
        {{pSWITCH}, {pNOT, 4}, {pNOT, 2}, {pNOT, 3}, {pAND, 1, 4}, {pLIGHT, 4}, {pLIGHT, 5}});
}

} // namespace hand
