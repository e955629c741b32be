#pragma once

// The yardstick for the engine: the step of a circuit as plain arrays and nothing else,
// 16-bit levels, 32-bit input positions, one run per kind. It is written apart from the
// model so that it can check it: it gets the LIGHTs' ordering rule another way, by giving
// each LIGHT a second slot with its level from before the pass, which every element at or
// before the LIGHT reads. Like the engine it keeps its two arrays of levels half a page
// apart, as a copy to just past the source within a page is slow on x86.

#include "model/Circuit.h"
#include "model/Clock.h"
#include "model/ElementKinds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class FlatFloor {
public:
    // Takes over the circuit's kinds, links, levels and clock counters as they are now.
    explicit FlatFloor(const Circuit& circuit)
        : count(static_cast<uint32_t>(circuit.size())), lightSlot(count, kNoSlot) {
        uint32_t slot = count;
        for (uint32_t i = 0; i < count; ++i) {
            if (circuit.at(i)->getID() == pLIGHT)
                lightSlot[i] = slot++;
        }
        constexpr std::size_t kPage = 2048;
        const std::size_t nextAt = (slot + kPage - 1) / kPage * kPage + kPage / 2;
        levels.resize(nextAt + count);
        level = levels.data();
        next = level + nextAt;
        for (uint32_t i = 0; i < count; ++i) {
            level[i] = circuit.at(i)->getOutput();
            next[i] = circuit.at(i)->getTempOutput();
            add(circuit, *circuit.at(i), i);
        }
    }

    FlatFloor(const FlatFloor&) = delete;
    FlatFloor& operator=(const FlatFloor&) = delete;

    void step() {
        keepLightLevels();
        for (const Light& l : lights)
            level[l.self] = level[l.input];
        for (const Gate& g : ands)
            next[g.self] = level[g.input1] != 0 && level[g.input2] != 0;
        for (const Gate& g : ors)
            next[g.self] = level[g.input1] != 0 || level[g.input2] != 0;
        for (const Single& g : nots)
            next[g.self] = level[g.input] == 0;
        for (uint32_t self : highs)
            next[self] = 1;
        for (uint32_t self : lows)
            next[self] = 0;
        for (Clock& c : clocks) {
            c.count = static_cast<int16_t>(c.count + 1);
            if (c.count >= c.period) {
                next[c.self] = next[c.self] == 0;
                c.count = 0;
            }
        }
        std::copy_n(next, count, level);
    }

    void settleLights() {
        keepLightLevels();
        for (const Light& l : lights)
            level[l.self] = level[l.input];
    }

    Level levelOf(std::size_t position) const { return level[position]; }

private:
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    struct Gate {
        uint32_t self, input1, input2;
    };
    struct Single {
        uint32_t self, input;
    };
    struct Light {
        uint32_t self, input, shadow;
    };
    struct Clock {
        uint32_t self;
        int16_t period, count;
    };

    void keepLightLevels() {
        for (const Light& l : lights)
            level[l.shadow] = level[l.self];
    }

    // Where the element at `reader` reads the one `link` points at: a LIGHT not before
    // the reader in its old-level slot.
    uint32_t source(const Circuit& circuit, const Primitive* link, uint32_t reader) const {
        const auto at = static_cast<uint32_t>(circuit.numberOf(link) - 1);
        return lightSlot[at] != kNoSlot && at >= reader ? lightSlot[at] : at;
    }

    void add(const Circuit& circuit, const Primitive& e, uint32_t i) {
        const Primitive* link1 = e.getLink1();
        const Primitive* link2 = e.getLink2();
        switch (e.getID()) {
        case pAND:
        case pOR:
            if (link1 && link2)
                (e.getID() == pAND ? ands : ors)
                    .push_back({i, source(circuit, link1, i), source(circuit, link2, i)});
            break;
        case pNOT:
            if (link1)
                nots.push_back({i, source(circuit, link1, i)});
            break;
        case pHIGH:
            highs.push_back(i);
            break;
        case pLOW:
            lows.push_back(i);
            break;
        case pCLOCK: {
            const auto& clock = static_cast<const CLOCK&>(e);
            clocks.push_back({i, clock.getPeriod(), clock.getCount()});
            break;
        }
        case pLIGHT:
            lights.push_back({i, link1 ? source(circuit, link1, i) : i, lightSlot[i]});
            break;
        default:
            break;
        }
    }

    uint32_t count;
    std::vector<Level> levels;
    Level* level; // the elements', then each LIGHT's from before the pass
    Level* next;
    std::vector<uint32_t> lightSlot; // per element: its old-level slot if it is a LIGHT
    std::vector<Gate> ands, ors;
    std::vector<Single> nots;
    std::vector<uint32_t> highs, lows;
    std::vector<Clock> clocks;
    std::vector<Light> lights;
};
