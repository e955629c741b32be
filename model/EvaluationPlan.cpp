#include "EvaluationPlan.h"

#include "Circuit.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace {

// Gates compute only while their inputs are linked; an unlinked LIGHT reads itself.
StepRule ruleOf(const Primitive& element) {
    const StepRule rule = kindOf(element.getID()).rule;
    return rule == StepRule::Light || element.inputsLinked() ? rule : StepRule::Hold;
}

constexpr std::size_t index(StepRule rule) {
    return static_cast<std::size_t>(rule);
}

// Every rule has a block, at the index of its value.
constexpr bool everyRuleOnce() {
    std::array<bool, kStepRules> seen{};
    for (const StepRule rule : kBlockOrder) {
        if (index(rule) >= kStepRules || seen[index(rule)])
            return false;
        seen[index(rule)] = true;
    }
    return true;
}
static_assert(everyRuleOnce(), "kBlockOrder names every rule once");
static_assert(kBlockOrder.front() == StepRule::Light, "the LIGHTs' cells come first");

// Whether a step leaves the elements of the rule at their levels (HIGH and LOW once set).
constexpr bool isSteady(StepRule rule) {
    const StepRole role = roleOf(rule);
    return role == StepRole::High || role == StepRole::Low || role == StepRole::Hold;
}

// The blocks of the rules a step leaves alone come last, from this one on.
constexpr std::size_t kFirstSteadyBlock =
    static_cast<std::size_t>(std::ranges::find_if(kBlockOrder, isSteady) - kBlockOrder.begin());
static_assert(std::all_of(kBlockOrder.begin() + kFirstSteadyBlock, kBlockOrder.end(), isSteady),
              "the steady rules' blocks come last in kBlockOrder");

using Columns = CircuitState::StepColumns;

// Each loop runs on local restrict pointers: a store of a byte could change anything in
// memory as far as the compiler knows, and would otherwise make it reload every array's
// address for every element. `from` is the output array, `to` the pending levels of the
// block's first cell on.

// Both inputs in one load: loads, not arithmetic, bound this loop.
template <class Gate, class Cell>
void twoInputs(std::size_t n, const Cell* __restrict in, const Level* __restrict from,
               Level* __restrict to) {
    using Both = std::conditional_t<sizeof(Cell) == 2, uint32_t, uint64_t>;
    static_assert(sizeof(Both) == 2 * sizeof(Cell) && std::endian::native == std::endian::little);
#pragma GCC unroll 4
    for (std::size_t k = 0; k < n; ++k, in += 2) {
        Both both;
        std::memcpy(&both, in, sizeof both);
        to[k] = Gate::next(from[static_cast<Cell>(both)],
                           from[both >> std::numeric_limits<Cell>::digits]);
    }
}

template <class Cell>
void inverters(std::size_t n, const Cell* __restrict in, const Level* __restrict from,
               Level* __restrict to) {
#pragma GCC unroll 4
    for (std::size_t k = 0; k < n; ++k)
        to[k] = NOT::next(from[in[k]]);
}

// In place and in circuit order: a LIGHT reading one after it sees its old level. The
// LIGHTs' cells come first, so the k-th is cell k. Their shown levels are written only
// where the state keeps them apart from the outputs.
template <class Cell> void lights(std::size_t n, const Cell* __restrict in, Level* levels) {
    for (std::size_t k = 0; k < n; ++k)
        levels[k] = LIGHT::follow(levels[in[k]]);
}

template <class Cell>
void lightsShowing(std::size_t n, const Cell* __restrict in, Level* levels,
                   Level* __restrict shown) {
    for (std::size_t k = 0; k < n; ++k)
        shown[k] = levels[k] = LIGHT::follow(levels[in[k]]);
}

// Pairs of cells: the level of the first into the second. Local bounds, as a store of a
// byte would otherwise make the compiler reload the vector's size for every pair.
template <class Cell>
void copyLevels(const Cell* __restrict pairs, std::size_t n, Level* __restrict levels) {
    for (std::size_t k = 0; k < n; k += 2)
        levels[pairs[k + 1]] = levels[pairs[k]];
}

// `before`: the clocks' pending levels before the step.
void clocks(std::size_t n, const Level* __restrict before, int16_t* __restrict count,
            const int16_t* __restrict period, Level* __restrict to) {
    for (std::size_t k = 0; k < n; ++k)
        to[k] = CLOCK::tick(count[k], period[k], before[k]);
}

// The position an input of the element at `self` reads. An unlinked input reads the
// element itself, which is how an unlinked LIGHT keeps its level; so does an input linked,
// against the circuit's rule, to an element the circuit does not hold, so that a broken
// link never reads outside the arrays.
uint32_t inputOf(const Circuit& circuit, const Primitive* link, uint32_t self) {
    const std::size_t number = circuit.numberOf(link);
    return number == 0 ? self : static_cast<uint32_t>(number - 1);
}

} // namespace

void EvaluationPlan::reserve(std::size_t elements) {
    if (elements <= reserved)
        return;
    reserved = elements;
    // The runs point into the lists this may move.
    valid = false;
    // Every cell, the elements' and the LIGHTs' copies, must fit the narrow cells.
    wideCells = 2 * elements > std::size_t{std::numeric_limits<uint16_t>::max()} + 1;
    const auto room = [elements](auto& inputs) {
        inputs.cells.reserve(2 * elements);
        inputs.copies.reserve(2 * elements);
    };
    if (wideCells)
        room(wide);
    else
        room(narrow);
    for (auto* byPosition : {&cellAt, &fromCell, &copyOfLight})
        byPosition->reserve(elements);
    ruleAt.reserve(elements);
}

void EvaluationPlan::replan(const Circuit& circuit, CircuitState& state) {
    plan(circuit);
    state.arrange(fromCell, {.lights = blocks[index(StepRule::Light)].end,
                             .steady = blocks[index(kBlockOrder[kFirstSteadyBlock])].first});
    constantsSet = false;
    for (uint32_t position = 0; position < circuit.size(); ++position)
        circuit.at(position)->cell = cellAt[position];
    valid = true;
}

void EvaluationPlan::plan(const Circuit& circuit) {
    placeCells(circuit);
    if (wideCells)
        planInputs(circuit, wide);
    else
        planInputs(circuit, narrow);
}

// A counting sort of the elements by rule, in circuit order within each block.
void EvaluationPlan::placeCells(const Circuit& circuit) {
    const auto n = static_cast<uint32_t>(circuit.size());
    std::array<uint32_t, kStepRules> sizes{};
    ruleAt.resize(n);
    for (uint32_t position = 0; position < n; ++position) {
        ruleAt[position] = ruleOf(*circuit.at(position));
        ++sizes[index(ruleAt[position])];
    }
    uint32_t cell = 0, input = 0;
    for (const StepRule rule : kBlockOrder) {
        const uint32_t size = sizes[index(rule)];
        blocks[index(rule)] = {cell, cell, input};
        cell += size;
        input += size * static_cast<uint32_t>(inputsRead(rule));
    }
    cellAt.resize(n);
    fromCell.resize(n);
    for (uint32_t position = 0; position < n; ++position) {
        const uint32_t at = blocks[index(ruleAt[position])].end++;
        cellAt[position] = at;
        fromCell[at] = circuit.at(position)->cell;
    }
}

template <class Cell>
void EvaluationPlan::planInputs(const Circuit& circuit, Inputs<Cell>& inputs) {
    const auto n = static_cast<uint32_t>(circuit.size());
    const StepRule lastRule = kBlockOrder.back();
    const Block& last = blocks[index(lastRule)];
    inputs.cells.resize(last.inputs + (last.end - last.first) * inputsRead(lastRule));
    inputs.copies.clear();
    copyOfLight.assign(n, 0);
    uint32_t nextCopy = n;
    // The cell the element at `self` reads for the one at `source`.
    const auto cellRead = [&](uint32_t self, uint32_t source) -> Cell {
        if (ruleAt[source] != StepRule::Light || source <= self || ruleAt[self] == StepRule::Light)
            return static_cast<Cell>(cellAt[source]);
        if (copyOfLight[source] == 0) {
            copyOfLight[source] = nextCopy++;
            inputs.copies.push_back(static_cast<Cell>(cellAt[source]));
            inputs.copies.push_back(static_cast<Cell>(copyOfLight[source]));
        }
        return static_cast<Cell>(copyOfLight[source]);
    };
    for (uint32_t self = 0; self < n; ++self) {
        const StepRule rule = ruleAt[self];
        const std::size_t count = inputsRead(rule);
        const Block& block = blocks[index(rule)];
        Cell* in = inputs.cells.data() + block.inputs + (cellAt[self] - block.first) * count;
        const Primitive& element = *circuit.at(self);
        for (std::size_t k = 0; k < count; ++k) {
            const Primitive* link = k == 0 ? element.getLink1() : element.getLink2();
            in[k] = cellRead(self, inputOf(circuit, link, self));
        }
    }
    for (const StepRule rule : kBlockOrder) {
        const Block& b = blocks[index(rule)];
        inputs.runs[index(rule)] = {inputs.cells.data() + b.inputs, b.first, b.end - b.first};
    }
}

// One block's loop, the rule known at compile time, so that a step of a small circuit is
// straight code rather than mostly calls and branches.
template <StepRule rule, class Cell>
[[gnu::always_inline]] inline void EvaluationPlan::runBlock(const Run<Cell>& r,
                                                            const Columns& c) const {
    const std::size_t n = r.size;
    const Cell* in = r.inputs;
    Level* to = c.pending + r.first;
    switch (rule) {
    case StepRule::Light:
        return lights(n, in, c.output);
    case StepRule::And:
        return twoInputs<AND>(n, in, c.output, to);
    case StepRule::Or:
        return twoInputs<OR>(n, in, c.output, to);
    case StepRule::Xor:
        return twoInputs<XOR>(n, in, c.output, to);
    case StepRule::Nand:
        return twoInputs<NAND>(n, in, c.output, to);
    case StepRule::Nor:
        return twoInputs<NOR>(n, in, c.output, to);
    case StepRule::Xnor:
        return twoInputs<XNOR>(n, in, c.output, to);
    case StepRule::Not:
        return inverters(n, in, c.output, to);
    case StepRule::Clock:
        return clocks(n, c.evaluatedPending + r.first, c.count + r.first, c.period + r.first, to);
    case StepRule::High:
        if (!constantsSet)
            std::fill_n(to, n, HIGH::kLevel);
        return;
    case StepRule::Low:
        if (!constantsSet)
            std::fill_n(to, n, LOW::kLevel);
        return;
    case StepRule::Hold:
        return;
    }
}

template <class Cell, bool settled>
void EvaluationPlan::run(const Inputs<Cell>& inputs, CircuitState& state) {
    const Columns c = state.beginStep();
    copyLevels(inputs.copies.data(), inputs.copies.size(), c.output);
    [&]<std::size_t... k>(std::index_sequence<k...>) {
        (runBlock<kBlockOrder[k]>(inputs.runs[index(kBlockOrder[k])], c), ...);
    }
    (std::make_index_sequence<kStepRules>{});
    state.commit(!constantsSet);
    constantsSet = true;
    if (settled) {
        const Run<Cell>& r = inputs.runs[index(StepRule::Light)];
        lights(r.size, r.inputs, state.beginSettleAfterStep());
    }
}

void EvaluationPlan::step(CircuitState& state) {
    if (wideCells)
        run<uint32_t, false>(wide, state);
    else
        run<uint16_t, false>(narrow, state);
}

void EvaluationPlan::stepAndSettleLights(CircuitState& state) {
    if (wideCells)
        run<uint32_t, true>(wide, state);
    else
        run<uint16_t, true>(narrow, state);
}

template <class Cell>
void EvaluationPlan::settle(const Inputs<Cell>& inputs, CircuitState& state) const {
    const Run<Cell>& r = inputs.runs[index(StepRule::Light)];
    const CircuitState::SettleColumns c = state.beginSettle();
    if (c.shown)
        lightsShowing(r.size, r.inputs, c.output, c.shown);
    else
        lights(r.size, r.inputs, c.output);
}

void EvaluationPlan::settleLights(CircuitState& state) const {
    if (wideCells)
        settle(wide, state);
    else
        settle(narrow, state);
}
