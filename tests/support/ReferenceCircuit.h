#pragma once

// The behaviour of a circuit stated directly, one element kind per case, with elements
// held by index: the yardstick the engine is checked against.

#include "model/Circuit.h"
#include "model/ElementKinds.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace reference {

constexpr int kNone = -1;

struct ModelElement {
    primID kind;
    int link1 = kNone;
    int link2 = kNone;
    int output = 0;
    int pending = 0;
    int shown = 0;   // SWITCH and LIGHT: the level their picture shows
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
    // An element taken out, with the inputs of others it fed (numbered as without it).
    struct Removed {
        int position;
        ModelElement element;
        std::vector<std::pair<int, int>> readers; // element, input
    };

    void add(primID kind) { elements.push_back({kind}); }

    // Later elements move up one place, links to them too.
    void insert(int position, primID kind) { insertElement(position, ModelElement{kind}); }

    void remove(int target) { takeOut(target); }

    // Its own links keep the numbering with it in place, as they point at the same
    // elements once it is back.
    Removed takeOut(int target) {
        Removed removed{target, elements[static_cast<std::size_t>(target)], {}};
        elements.erase(elements.begin() + target);
        for (int i = 0; i < static_cast<int>(elements.size()); ++i) {
            ModelElement& e = elements[static_cast<std::size_t>(i)];
            if (e.link1 == target)
                removed.readers.push_back({i, 1});
            if (e.link2 == target)
                removed.readers.push_back({i, 2});
            e.link1 = renumbered(e.link1, target);
            e.link2 = renumbered(e.link2, target);
        }
        return removed;
    }

    void putBack(const Removed& removed) {
        const ModelElement element = removed.element;
        insertElement(removed.position, ModelElement{element.kind});
        elements[static_cast<std::size_t>(removed.position)] = element;
        for (const auto& [reader, input] : removed.readers) {
            const int at = reader >= removed.position ? reader + 1 : reader;
            (input == 1 ? elements[static_cast<std::size_t>(at)].link1
                        : elements[static_cast<std::size_t>(at)].link2) = removed.position;
        }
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
            e.output = e.pending = e.shown = 0;
    }

    void hit(int target) {
        ModelElement& e = elements[static_cast<std::size_t>(target)];
        if (e.kind == pSWITCH)
            e.output = e.pending = e.shown = e.output == 0 ? 1 : 0;
    }

    void setRate(int target, int rate) {
        ModelElement& e = elements[static_cast<std::size_t>(target)];
        if (e.kind == pCLOCK)
            e.period = wrap16(rate * 10);
    }

    std::vector<ModelElement> elements;

private:
    void insertElement(int position, const ModelElement& element) {
        for (ModelElement& e : elements) {
            e.link1 = e.link1 >= position ? e.link1 + 1 : e.link1;
            e.link2 = e.link2 >= position ? e.link2 + 1 : e.link2;
        }
        elements.insert(elements.begin() + position, element);
    }

    static int renumbered(int link, int removed) {
        if (link == removed)
            return kNone;
        return link > removed ? link - 1 : link;
    }

    int levelOf(int link) const { return elements[static_cast<std::size_t>(link)].output; }

    static bool gate(primID kind, bool a, bool b) {
        switch (kind) {
        case pAND:
            return a && b;
        case pOR:
            return a || b;
        case pXOR:
            return a != b;
        case pNAND:
            return !(a && b);
        case pNOR:
            return !(a || b);
        case pXNOR:
            return a == b;
        }
        return false; // only the two-input gates come here
    }

    void evaluate(ModelElement& e) {
        switch (e.kind) {
        case pAND:
        case pOR:
        case pXOR:
        case pNAND:
        case pNOR:
        case pXNOR:
            if (e.link1 != kNone && e.link2 != kNone)
                e.pending = gate(e.kind, levelOf(e.link1) != 0, levelOf(e.link2) != 0) ? 1 : 0;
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
            e.shown = e.output;
            break;
        }
    }
};

// The model of a circuit as built, before any step: its kinds, links and rates.
inline ModelCircuit modelOf(const Circuit& circuit) {
    ModelCircuit model;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        model.add(circuit.at(i)->getID());
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        const int target = static_cast<int>(i);
        for (const auto& [input, link] :
             {std::pair{1, circuit.at(i)->getLink1()}, std::pair{2, circuit.at(i)->getLink2()}}) {
            if (link)
                model.link(target, input, circuit.findpointer(link) - 1);
        }
        model.setRate(target, circuit.at(i)->getRate());
    }
    return model;
}

} // namespace reference
