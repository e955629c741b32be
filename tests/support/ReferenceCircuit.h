#pragma once

// The behaviour of a circuit stated directly, one element kind per case, with elements
// held by index: the yardstick the engine is checked against.

#include "model/Primitive.h"

#include <cstdint>
#include <vector>

namespace reference {

constexpr int kNone = -1;

struct ModelElement {
    primID kind;
    int link1 = kNone;
    int link2 = kNone;
    int output = 0;
    int pending = 0;
    int period = 10; // CLOCK only
    int count = 0;
};

inline int wrap16(int value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}

inline bool isSource(primID kind) {
    return kind == pHIGH || kind == pLOW || kind == pCLOCK || kind == pSWITCH;
}

// The behaviour of the circuit stated directly, one element kind per case.
class ModelCircuit {
public:
    void add(primID kind) { elements.push_back({kind}); }

    void remove(int target) {
        for (ModelElement& e : elements) {
            e.link1 = renumbered(e.link1, target);
            e.link2 = renumbered(e.link2, target);
        }
        elements.erase(elements.begin() + target);
    }

    void link(int target, int input, int source) {
        ModelElement& e = elements[static_cast<std::size_t>(target)];
        if (isSource(e.kind))
            source = kNone;
        const bool singleInput = e.kind == pNOT || e.kind == pLIGHT;
        (input == 1 || singleInput ? e.link1 : e.link2) = source;
    }

    void step() {
        for (ModelElement& e : elements)
            evaluate(e);
        for (ModelElement& e : elements)
            e.output = e.pending;
    }

    // Settling evaluates every LIGHT in circuit order.
    void settleLights() {
        for (ModelElement& e : elements) {
            if (e.kind == pLIGHT)
                evaluate(e);
        }
    }

    void reset() {
        for (ModelElement& e : elements)
            e.output = e.pending = 0;
    }

    void hit(int target) {
        ModelElement& e = elements[static_cast<std::size_t>(target)];
        if (e.kind == pSWITCH)
            e.output = e.pending = e.output == 0 ? 1 : 0;
    }

    void setRate(int target, int rate) {
        ModelElement& e = elements[static_cast<std::size_t>(target)];
        if (e.kind == pCLOCK)
            e.period = wrap16(rate * 10);
    }

    std::vector<ModelElement> elements;

private:
    static int renumbered(int link, int removed) {
        if (link == removed)
            return kNone;
        return link > removed ? link - 1 : link;
    }

    int levelOf(int link) const { return elements[static_cast<std::size_t>(link)].output; }

    void evaluate(ModelElement& e) {
        switch (e.kind) {
        case pAND:
        case pOR:
            if (e.link1 != kNone && e.link2 != kNone) {
                const bool a = levelOf(e.link1) != 0;
                const bool b = levelOf(e.link2) != 0;
                e.pending = (e.kind == pAND ? a && b : a || b) ? 1 : 0;
            }
            break;
        case pNOT:
            if (e.link1 != kNone)
                e.pending = levelOf(e.link1) == 0 ? 1 : 0;
            break;
        case pHIGH:
            e.pending = 1;
            break;
        case pLOW:
            e.pending = 0;
            break;
        case pCLOCK:
            e.count = wrap16(e.count + 1);
            if (e.count >= e.period) {
                e.pending = e.pending == 0 ? 1 : 0;
                e.count = 0;
            }
            break;
        case pSWITCH:
            break;
        case pLIGHT:
            if (e.link1 != kNone)
                e.output = levelOf(e.link1);
            break;
        }
    }
};

} // namespace reference
