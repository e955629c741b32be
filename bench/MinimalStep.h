#pragma once

// The yardstick for the engine: the least work a step and the settling of the lights can
// do for a circuit's semantics, written apart from the model so that it can check it.
//
// Levels are bytes, 0 or 1. The elements are laid out in one block per kind (LIGHTs,
// ANDs, ORs, XORs, NANDs, NORs, XNORs, NOTs, CLOCKs, then everything whose level a step
// never changes), so that an element's own position is implicit in its place in its block
// and only its inputs are stored, as 16-bit positions. HIGH, LOW and held elements cost
// nothing per step.
//
// There are two level buffers: a step reads the current one and writes the next levels
// straight into the other, then the two swap, so nothing is copied to commit. The LIGHTs
// are evaluated in circuit order, in place in the current buffer, which is also where
// their shown levels stay until the next pass; a gate that reads a LIGHT after it in the
// circuit must see that LIGHT's level from before the pass, so such LIGHTs alone get a
// shadow copy, taken before the pass, that those gates read.
//
// Every loop works on local restrict pointers: a store of a byte could alias anything as
// far as the compiler knows, and would otherwise make it reload every array's address on
// every element.

#include "model/Circuit.h"
#include "model/Clock.h"

#include <array>
#include <bit>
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
        placeBuffers();
    }

    MinimalStep(const MinimalStep&) = delete;
    MinimalStep& operator=(const MinimalStep&) = delete;

    void step() {
        uint8_t* __restrict now = current;
        uint8_t* __restrict then = other;
        copyShadows(now);
        lightPass(now);
        const Pair* in = pairs.data();
        uint8_t* out = then + gatesAt;
        const auto run = [&](std::size_t kind, auto rule) {
            twoInputs(in, in + pairCount[kind], now, out, rule);
            in += pairCount[kind];
            out += pairCount[kind];
        };
        run(0, [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a & b); });
        run(1, [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a | b); });
        run(2, [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a ^ b); });
        run(3, [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a & b) ^ 1); });
        run(4, [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a | b) ^ 1); });
        run(5, [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a ^ b ^ 1); });
        inverters(nots.data(), nots.data() + nots.size(), now, out);
        tickClocks(clockCount.data(), clockPeriod.data(), clockCount.size(), now + clocksAt,
                   then + clocksAt);
        std::memcpy(then, lightRest.data(), lightRest.size());
        shown = now;
        current = then;
        other = now;
        if (!steadyInBoth) {
            std::memcpy(other + steadyAt, current + steadyAt, cells - steadyAt);
            steadyInBoth = true;
        }
    }

    // The shadows are read by gates alone, so settling leaves them be: the next step takes
    // them afresh.
    void settleLights() {
        lightPass(current);
        shown = current;
    }

    Level levelOf(std::size_t position) const { return current[cellOf[position]]; }
    Level shownOf(std::size_t position) const { return shown[cellOf[position]]; }

private:
    struct Pair {
        uint16_t input1, input2;
    };
    static_assert(sizeof(Pair) == sizeof(uint32_t) && std::endian::native == std::endian::little);
    struct Shadow {
        uint16_t light, copy;
    };
    enum Block { Lights, Ands, Ors, Xors, Nands, Nors, Xnors, Nots, Clocks, Steady, kBlocks };
    static constexpr std::size_t kTwoInputKinds = Nots - Ands;

    // Both inputs in one load: loads, not arithmetic, bound this loop.
    template <class Rule>
    static void twoInputs(const Pair* __restrict in, const Pair* end,
                          const uint8_t* __restrict from, uint8_t* __restrict to, Rule rule) {
#pragma GCC unroll 4
        for (; in != end; ++in) {
            uint32_t both;
            std::memcpy(&both, in, sizeof both);
            *to++ = rule(from[both & 0xffff], from[both >> 16]);
        }
    }

    static void inverters(const uint16_t* __restrict in, const uint16_t* end,
                          const uint8_t* __restrict from, uint8_t* __restrict to) {
#pragma GCC unroll 4
        for (; in != end; ++in)
            *to++ = from[*in] ^ 1;
    }

    // Without a branch, so that the compiler makes vector code of it.
    static void tickClocks(int16_t* __restrict count, const int16_t* __restrict period,
                           std::size_t clocks, const uint8_t* __restrict from,
                           uint8_t* __restrict to) {
        for (std::size_t k = 0; k < clocks; ++k) {
            const auto counted = static_cast<int16_t>(static_cast<uint16_t>(count[k] + 1));
            const bool change = counted >= period[k];
            count[k] = change ? int16_t{0} : counted;
            to[k] = from[k] ^ static_cast<uint8_t>(change);
        }
    }

    void copyShadows(uint8_t* levels) const {
        for (const Shadow& s : shadows)
            levels[s.copy] = levels[s.light];
    }

    // In circuit order and in place: a LIGHT sees the old level of any after it.
    void lightPass(uint8_t* levels) const {
        const uint16_t* __restrict input = lightInput.data();
        const std::size_t lights = lightInput.size();
        for (std::size_t k = 0; k < lights; ++k)
            levels[k] = levels[input[k]];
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
        for (std::size_t k = 0; k < kTwoInputKinds; ++k)
            pairCount[k] = sizes[Ands + k];
        gatesAt = at[Ands];
        clocksAt = at[Clocks];
        steadyAt = at[Steady];
        cellOf.resize(circuit.size());
        for (std::size_t i = 0; i < circuit.size(); ++i)
            cellOf[i] = static_cast<uint16_t>(at[blockOf(*circuit.at(i))]++);
        levels.assign(circuit.size(), 0);
        nextLevels.assign(circuit.size(), 0);
        shadowOf.assign(circuit.size(), 0);
        pairs.resize(circuit.size());
    }

    // Where the element at `reader` reads the one `link` points at: for a LIGHT after it,
    // its shadow.
    uint16_t source(const Circuit& circuit, const Primitive* link, uint32_t reader) {
        const std::size_t at = circuit.numberOf(link) - 1;
        if (link->getID() != pLIGHT || at <= reader)
            return cellOf[at];
        if (shadowOf[at] == 0) {
            shadowOf[at] = static_cast<uint16_t>(levels.size());
            shadows.push_back({cellOf[at], shadowOf[at]});
            levels.push_back(0);
            nextLevels.push_back(0);
        }
        return shadowOf[at];
    }

    void add(const Circuit& circuit, uint32_t i) {
        const Primitive& e = *circuit.at(i);
        const uint16_t cell = cellOf[i];
        levels[cell] = static_cast<uint8_t>(e.getOutput());
        switch (blockOf(e)) {
        case Lights:
            lightInput.push_back(e.getLink1() ? cellOf[circuit.numberOf(e.getLink1()) - 1] : cell);
            // A LIGHT's step leaves its pending level, which no step changes, as its level.
            lightRest.push_back(static_cast<uint8_t>(e.getTempOutput()));
            break;
        case Ands:
        case Ors:
        case Xors:
        case Nands:
        case Nors:
        case Xnors:
            pairs[cell - gatesAt] = {source(circuit, e.getLink1(), i),
                                     source(circuit, e.getLink2(), i)};
            break;
        case Nots:
            nots.push_back(source(circuit, e.getLink1(), i));
            break;
        case Clocks: {
            const auto& clock = static_cast<const CLOCK&>(e);
            clockPeriod.push_back(clock.getPeriod());
            clockCount.push_back(clock.getCount());
            break;
        }
        case Steady:
            nextLevels[cell] = steadyLevel(e);
            break;
        case kBlocks:
            break;
        }
    }

    // The two buffers in one block, each on a cache line, and half a page apart modulo
    // the page, so that the stores of a step into one never falsely alias the loads from
    // the other.
    void placeBuffers() {
        cells = levels.size();
        pairs.resize(clocksAt - gatesAt - nots.size());
        constexpr std::size_t kPage = 4096, kLine = 64;
        const std::size_t span = (cells + kPage - 1) / kPage * kPage + kPage / 2;
        storage.assign(span + cells + kLine, 0);
        const auto base = reinterpret_cast<std::uintptr_t>(storage.data());
        current = storage.data() + (kLine - base % kLine) % kLine;
        other = current + span;
        std::memcpy(current, levels.data(), cells);
        std::memcpy(other, nextLevels.data(), cells);
        std::memcpy(other, lightRest.data(), lightRest.size());
        // Until the first pass, a LIGHT shows its level.
        shown = current;
        levels = {};
        nextLevels = {};
    }

    std::vector<uint8_t> storage;
    uint8_t* current = nullptr; // the levels, by cell, then the shadows
    uint8_t* other = nullptr;   // where the next step writes
    const uint8_t* shown = nullptr;
    std::size_t cells = 0;
    // While the steady elements' next levels are only in `other`: true after a step.
    bool steadyInBoth = false;
    std::vector<uint8_t> levels, nextLevels; // while building
    std::vector<uint16_t> cellOf, shadowOf;
    std::vector<Shadow> shadows;
    std::vector<uint16_t> lightInput;
    std::vector<uint8_t> lightRest;
    std::vector<Pair> pairs; // the two-input gates' inputs, in block order
    std::array<std::size_t, kTwoInputKinds> pairCount{};
    std::vector<uint16_t> nots;
    std::vector<int16_t> clockPeriod, clockCount;
    uint32_t gatesAt = 0, clocksAt = 0, steadyAt = 0;
};
