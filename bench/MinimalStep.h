#pragma once

// The yardstick for the engine: the least work a step and the settling of the lights can
// do for a circuit's semantics, written apart from the model so that it can check it.
//
// Levels are bytes, 0 or 1. The elements are laid out in one block per kind (LIGHTs,
// ANDs, ORs, NOTs, CLOCKs, then everything whose level a step never changes), so that an
// element's own position is implicit in its place in its block and only its inputs are
// stored, as 16-bit positions. HIGH, LOW and held elements cost nothing per step. The
// LIGHTs are evaluated in circuit order, in place; a gate that reads a LIGHT after it in
// the circuit must see that LIGHT's level from before the pass, so such LIGHTs alone get a
// shadow copy, taken before the pass, that those gates read.

#include "model/Circuit.h"
#include "model/Clock.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

class MinimalStep {
public:
    // Takes over the circuit's kinds, links, levels and clock counters as they are now.
    explicit MinimalStep(const Circuit& circuit) {
        if (circuit.size() > Circuit::kMaxSavedElements)
            throw std::length_error("the minimal step numbers elements in 16 bits");
        placeBlocks(circuit);
        for (uint32_t i = 0; i < circuit.size(); ++i)
            add(circuit, i);
    }

    MinimalStep(const MinimalStep&) = delete;
    MinimalStep& operator=(const MinimalStep&) = delete;

    void step() {
        for (const Shadow& s : shadows)
            level[s.copy] = level[s.light];
        lightPass();
        uint8_t* out = next.data();
        for (const Pair& g : ands)
            *out++ = level[g.input1] & level[g.input2];
        for (const Pair& g : ors)
            *out++ = level[g.input1] | level[g.input2];
        for (const Pair& g : xors)
            *out++ = level[g.input1] ^ level[g.input2];
        for (const Pair& g : nands)
            *out++ = (level[g.input1] & level[g.input2]) ^ 1;
        for (const Pair& g : nors)
            *out++ = (level[g.input1] | level[g.input2]) ^ 1;
        for (const Pair& g : xnors)
            *out++ = level[g.input1] ^ level[g.input2] ^ 1;
        for (const uint16_t input : nots)
            *out++ = level[input] ^ 1;
        for (std::size_t k = 0; k < clockCount.size(); ++k) {
            const auto count = static_cast<int16_t>(static_cast<uint16_t>(clockCount[k] + 1));
            const bool change = count >= clockPeriod[k];
            clockCount[k] = change ? int16_t{0} : count;
            clockLevel[k] ^= static_cast<uint8_t>(change);
        }
        std::memcpy(&level[gatesAt], next.data(), next.size());
        std::memcpy(&level[clocksAt], clockLevel.data(), clockLevel.size());
        std::memcpy(&level[0], lightRest.data(), lightRest.size());
        for (const Commit& c : firstCommit)
            level[c.cell] = c.level;
        firstCommit.clear();
    }

    void settleLights() { lightPass(); }

    Level levelOf(std::size_t position) const { return level[cellOf[position]]; }
    Level shownOf(std::size_t position) const {
        const uint16_t cell = cellOf[position];
        return cell < lightShown.size() ? lightShown[cell] : levelOf(position);
    }

private:
    struct Pair {
        uint16_t input1, input2;
    };
    struct Shadow {
        uint16_t light, copy;
    };
    struct Commit {
        uint16_t cell;
        uint8_t level;
    };
    enum Block { Lights, Ands, Ors, Xors, Nands, Nors, Xnors, Nots, Clocks, Steady, kBlocks };

    void lightPass() {
        for (std::size_t k = 0; k < lightInput.size(); ++k) {
            level[k] = level[lightInput[k]];
            lightShown[k] = level[k];
        }
    }

    static bool inputsLinked(const Primitive& e) {
        return e.getLink1() && (e.getID() == pNOT || e.getLink2());
    }

    static Block blockOf(const Primitive& e) {
        switch (e.getID()) {
        case pLIGHT:
            return Lights;
        case pAND:
            return inputsLinked(e) ? Ands : Steady;
        case pOR:
            return inputsLinked(e) ? Ors : Steady;
        case pXOR:
            return inputsLinked(e) ? Xors : Steady;
        case pNAND:
            return inputsLinked(e) ? Nands : Steady;
        case pNOR:
            return inputsLinked(e) ? Nors : Steady;
        case pXNOR:
            return inputsLinked(e) ? Xnors : Steady;
        case pNOT:
            return inputsLinked(e) ? Nots : Steady;
        case pCLOCK:
            return Clocks;
        default:
            return Steady;
        }
    }

    // The level an element outside the gate, LIGHT and CLOCK blocks has from its next step
    // on.
    static uint8_t steadyLevel(const Primitive& e) {
        if (e.getID() == pHIGH || e.getID() == pLOW)
            return e.getID() == pHIGH;
        return static_cast<uint8_t>(e.getTempOutput());
    }

    // Every element's cell: a counting sort by block, in circuit order within a block.
    void placeBlocks(const Circuit& circuit) {
        uint32_t sizes[kBlocks] = {};
        for (std::size_t i = 0; i < circuit.size(); ++i)
            ++sizes[blockOf(*circuit.at(i))];
        uint32_t at[kBlocks];
        for (uint32_t b = 0, start = 0; b < kBlocks; start += sizes[b++])
            at[b] = start;
        gatesAt = at[Ands];
        clocksAt = at[Clocks];
        cellOf.resize(circuit.size());
        for (std::size_t i = 0; i < circuit.size(); ++i)
            cellOf[i] = static_cast<uint16_t>(at[blockOf(*circuit.at(i))]++);
        level.assign(circuit.size(), 0);
        shadowOf.assign(circuit.size(), 0);
        next.resize(clocksAt - gatesAt);
    }

    // Where the element at `reader` reads the one `link` points at: for a LIGHT after it,
    // its shadow.
    uint16_t source(const Circuit& circuit, const Primitive* link, uint32_t reader) {
        const std::size_t at = circuit.numberOf(link) - 1;
        if (link->getID() != pLIGHT || at <= reader)
            return cellOf[at];
        if (shadowOf[at] == 0) {
            shadowOf[at] = static_cast<uint16_t>(level.size());
            shadows.push_back({cellOf[at], shadowOf[at]});
            level.push_back(0);
        }
        return shadowOf[at];
    }

    void add(const Circuit& circuit, uint32_t i) {
        const Primitive& e = *circuit.at(i);
        level[cellOf[i]] = static_cast<uint8_t>(e.getOutput());
        switch (blockOf(e)) {
        case Lights:
            // In circuit order and in place, a LIGHT sees the old level of any after it.
            lightInput.push_back(e.getLink1() ? cellOf[circuit.numberOf(e.getLink1()) - 1]
                                              : cellOf[i]);
            lightShown.push_back(static_cast<uint8_t>(e.getOutput()));
            lightRest.push_back(static_cast<uint8_t>(e.getTempOutput()));
            break;
        case Ands:
        case Ors:
        case Xors:
        case Nands:
        case Nors:
        case Xnors:
            pairs[blockOf(e) - Ands].push_back(
                {source(circuit, e.getLink1(), i), source(circuit, e.getLink2(), i)});
            break;
        case Nots:
            nots.push_back(source(circuit, e.getLink1(), i));
            break;
        case Clocks: {
            const auto& clock = static_cast<const CLOCK&>(e);
            clockPeriod.push_back(clock.getPeriod());
            clockCount.push_back(clock.getCount());
            clockLevel.push_back(static_cast<uint8_t>(e.getTempOutput()));
            break;
        }
        case Steady:
            if (steadyLevel(e) != e.getOutput())
                firstCommit.push_back({cellOf[i], steadyLevel(e)});
            break;
        case kBlocks:
            break;
        }
    }

    std::vector<uint8_t> level; // by cell, then the shadows
    std::vector<uint8_t> next;  // the gates' next levels, in block order
    std::vector<uint16_t> cellOf, shadowOf;
    std::vector<Shadow> shadows;
    std::vector<uint16_t> lightInput;
    std::vector<uint8_t> lightShown, lightRest;
    // The two-input gates' blocks, in block order from Ands.
    std::vector<Pair> pairs[Nots - Ands];
    std::vector<Pair>&ands = pairs[0], &ors = pairs[1], &xors = pairs[2], &nands = pairs[3],
    &nors = pairs[4], &xnors = pairs[5];
    std::vector<uint16_t> nots;
    std::vector<int16_t> clockPeriod, clockCount;
    std::vector<uint8_t> clockLevel;
    std::vector<Commit> firstCommit; // steady elements whose pending level is not yet out
    uint32_t gatesAt = 0, clocksAt = 0;
};
