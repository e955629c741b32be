/*
 * Steps a circuit for 64 rows at once with bitwise operations and reads how chosen elements end up
 * in each row. The constructor records the starting levels and sorts elements into lists by how
 * they are evaluated. settle copies that start into the working arrays, sets the switches and
 * steps until the rows rest or size + 1 steps have passed; rows still changing then go on to
 * watch. Gates read `output` and write `pending`, while LIGHTs write `output` directly, so order
 * matters wherever a gate reads a LIGHT.
 */
#include "BitParallelCircuit.h"

#include "Clock.h"
#include "PassOrder.h"
#include "Sources.h"

#include <algorithm>

namespace {

constexpr RowWord kAllRows = ~RowWord{0};

// Levels taken from the circuit, a source or a clock are the same in all rows, so one level fills
// the whole word.
RowWord wordOf(Level level) {
    return level != 0 ? kAllRows : 0;
}

// Every gate kind's rule on 64 rows at once, one line per rule. The other rules take
// nothing from here: sources are set, switches hold and LIGHTs copy their input.
template <class Visit> void withGateRule(StepRule rule, Visit visit) {
    // `visit` receives a lambda of a different type for each gate rule, so a caller can loop over
    // many gates inside one visit and choose the rule just once. For the rules at the end it is
    // not called, and nothing is written.
    switch (rule) {
    case StepRule::And:
        visit([](RowWord a, RowWord b) { return a & b; });
        break;
    case StepRule::Or:
        visit([](RowWord a, RowWord b) { return a | b; });
        break;
    case StepRule::Xor:
        visit([](RowWord a, RowWord b) { return a ^ b; });
        break;
    case StepRule::Nand:
        visit([](RowWord a, RowWord b) { return ~(a & b); });
        break;
    case StepRule::Nor:
        visit([](RowWord a, RowWord b) { return ~(a | b); });
        break;
    case StepRule::Xnor:
        visit([](RowWord a, RowWord b) { return ~(a ^ b); });
        break;
    case StepRule::Not:
        visit([](RowWord a, RowWord) { return ~a; });
        break;
    case StepRule::High:
    case StepRule::Low:
    case StepRule::Hold:
    case StepRule::Light:
    case StepRule::Clock:
        break;
    }
}

} // namespace

BitParallelCircuit::BitParallelCircuit(const Circuit& circuit) : size(circuit.size()) {
    for (std::size_t i = 0; i < size; ++i) {
        startOutput.push_back(wordOf(circuit.at(i)->getOutput()));
        startPending.push_back(wordOf(circuit.at(i)->getTempOutput()));
    }
    // Planning fills `lights`, whose count sizes `lightsBefore` below.
    plan(circuit);
    output.resize(size);
    pending.resize(size);
    lightsBefore.resize(lights.size());
}

void BitParallelCircuit::plan(const Circuit& circuit) {
    forEachEvaluated(circuit, [&](const PassElement& e) {
        const Op op{e.self, e.input1, e.input2};
        switch (roleOf(e.rule)) {
        case StepRole::High:
            highs.push_back(e.self);
            break;
        case StepRole::Low:
            lows.push_back(e.self);
            break;
        case StepRole::Clock: {
            const auto& clock = static_cast<const CLOCK&>(*circuit.at(e.self));
            startClocks.push_back({e.self, clock.getPeriod(), clock.getCount()});
            break;
        }
        case StepRole::Hold:
            break;
        case StepRole::Light:
            // A LIGHT goes into two lists: `lights` for settling after the commit, `inOrder` for
            // its turn among the gates during evaluation.
            lights.push_back(op);
            inOrder.push_back({StepRule::Light, op});
            break;
        case StepRole::Gate:
            if (e.phase == PassPhase::InOrder)
                inOrder.push_back({e.rule, op});
            else
                addToRuns(e.phase == PassPhase::BeforeLights ? beforeLights : afterLights, e.rule,
                          op);
            break;
        }
    });
}

// Runs may stand in any order within a phase, because their gates read `output` and write only
// `pending`.
void BitParallelCircuit::addToRuns(Runs& runs, StepRule rule, const Op& op) {
    auto run =
        std::find_if(runs.begin(), runs.end(), [rule](const Run& r) { return r.rule == rule; });
    if (run == runs.end())
        run = runs.insert(runs.end(), Run{rule, {}});
    run->ops.push_back(op);
}

void BitParallelCircuit::settle(std::span<const uint32_t> switches, std::span<const RowWord> levels,
                                RowWord rows, std::span<const uint32_t> watched,
                                std::span<RowReadings> readings) {
    start();
    for (std::size_t i = 0; i < switches.size(); ++i)
        setSwitch(switches[i], levels[i]);
    // Cleared first, because bits are ORed in as rows come to rest.
    std::fill(readings.begin(), readings.end(), RowReadings{});
    RowWord unsettled = rows;
    // With 3 elements this makes at most 4 steps, and fewer once no row is left.
    for (std::size_t s = 0; s <= size && unsettled != 0; ++s) {
        const RowWord changed = step();
        // If rows 1111 are unsettled and 0101 changed, rows 1010 are read now and 0101 stay in the
        // mask.
        const RowWord settledNow = unsettled & ~changed;
        if (settledNow != 0) {
            for (std::size_t w = 0; w < watched.size(); ++w)
                readings[w].high |= output[watched[w]] & settledNow;
        }
        // A row that has come to rest leaves the mask, so its reading stands although the whole
        // word steps on.
        unsettled &= changed;
    }
    if (unsettled != 0)
        watch(unsettled, watched, readings);
}

// Puts back levels and clock counts, so that one settle does not carry over into the next. The
// arrays must already have their full size.
void BitParallelCircuit::start() {
    std::copy(startOutput.begin(), startOutput.end(), output.begin());
    std::copy(startPending.begin(), startPending.end(), pending.begin());
    clocks = startClocks;
}

// Change Switch in the rows where the level differs, and the lights settled in those only.
void BitParallelCircuit::setSwitch(uint32_t position, RowWord level) {
    // With output 0011 and level 0101, `toggled` is 0110: output becomes 0101, and a pending 1111
    // becomes 1101, its outer rows untouched.
    const RowWord toggled = output[position] ^ level;
    if (toggled == 0)
        return;
    output[position] ^= toggled;
    pending[position] = (pending[position] & ~toggled) | (level & toggled);
    settleLights(toggled);
}

// Works in place and in list order, so a LIGHT copies the new level of an earlier LIGHT but the
// old level of a later one. A second pass can therefore change levels again, which is why rows
// outside the mask must keep their bits.
void BitParallelCircuit::settleLights(RowWord rows) {
    for (const Op& light : lights)
        output[light.self] = (output[light.self] & ~rows) | (output[light.input1] & rows);
}

// The commit is a swap of the two arrays: every element the pass evaluates wrote its next
// level into `pending`; the rest take back what a commit would leave them, the held
// elements their own level and the LIGHTs the pending level no step changes.
RowWord BitParallelCircuit::step() {
    // Saved before evaluate, which overwrites the LIGHTs' output and leaves them out of the
    // changes it returns.
    for (std::size_t i = 0; i < lights.size(); ++i)
        lightsBefore[i] = output[lights[i].self];
    RowWord changed = evaluate();
    output.swap(pending);
    for (uint32_t self : held) {
        changed |= output[self] ^ pending[self];
        pending[self] = output[self];
    }
    // The swap has just put this same word into the LIGHT's output, so in the settling below a
    // LIGHT that reads a later one copies that pending level, not what the later one showed before
    // the step.
    for (const Op& light : lights)
        pending[light.self] = startPending[light.self];
    settleLights(kAllRows);
    for (std::size_t i = 0; i < lights.size(); ++i)
        changed |= lightsBefore[i] ^ output[lights[i].self];
    return changed;
}

// Each element's next level goes to `pending`; returns the rows where one differs from
// the level now.
RowWord BitParallelCircuit::evaluate() {
    // These gates must run before the loop below overwrites the LIGHTs they read.
    RowWord changed = evaluateRuns(beforeLights);
    for (const Ordered& e : inOrder) {
        if (e.rule == StepRule::Light)
            output[e.at.self] = output[e.at.input1];
        else
            withGateRule(e.rule, [&](auto rule) {
                changed |= setNext(e.at.self, rule(output[e.at.input1], output[e.at.input2]));
            });
    }
    changed |= evaluateRuns(afterLights);
    // Sources read no other element and write only `pending`, so they can come after the gates.
    for (uint32_t self : highs)
        changed |= setNext(self, wordOf(HIGH::kLevel));
    for (uint32_t self : lows)
        changed |= setNext(self, wordOf(LOW::kLevel));
    // A clock's pending level is its output again after every commit.
    for (Clock& clock : clocks)
        changed |=
            setNext(clock.self, wordOf(CLOCK::tick(clock.count, clock.period,
                                                   static_cast<Level>(output[clock.self] & 1))));
    return changed;
}

RowWord BitParallelCircuit::evaluateRuns(const Runs& runs) {
    RowWord changed = 0;
    for (const Run& run : runs) {
        withGateRule(run.rule, [&](auto rule) {
            for (const Op& op : run.ops)
                changed |= setNext(op.self, rule(output[op.input1], output[op.input2]));
        });
    }
    return changed;
}

// After n + 1 steps without rest: n + 1 more, noting what each watched element shows.
void BitParallelCircuit::watch(RowWord stillChanging, std::span<const uint32_t> watched,
                               std::span<RowReadings> readings) {
    // Rows at rest step along here too; the `stillChanging` mask below keeps them out of the
    // result.
    sawHigh.assign(watched.size(), 0);
    sawLow.assign(watched.size(), 0);
    for (std::size_t s = 0; s <= size; ++s) {
        step();
        for (std::size_t w = 0; w < watched.size(); ++w) {
            sawHigh[w] |= output[watched[w]];
            sawLow[w] |= ~output[watched[w]];
        }
    }
    for (std::size_t w = 0; w < watched.size(); ++w) {
        // Seen high and never low counts as high, seen both ways as unsettled, and never high
        // leaves both bits 0. `high` is ORed because rows that settled earlier already have their
        // bits there.
        readings[w].high |= sawHigh[w] & ~sawLow[w] & stillChanging;
        readings[w].unsettled = sawHigh[w] & sawLow[w] & stillChanging;
    }
}
