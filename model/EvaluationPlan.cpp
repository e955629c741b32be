#include "EvaluationPlan.h"

#include "Circuit.h"

#include <algorithm>
#include <limits>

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

} // namespace

// The arrays a pass works on.
struct EvaluationPlan::Columns {
    explicit Columns(CircuitState& state)
        : output(state.column(Field::Output)), pending(state.column(Field::Pending)),
          shown(state.column(Field::Shown)), period(state.column(Counter::Period)),
          count(state.column(Counter::Count)) {}
    Level* output;
    Level* pending;
    Level* shown;
    int16_t* period;
    int16_t* count;
};

namespace {

using Columns = EvaluationPlan::Columns;

// Each loop takes the arrays into locals first: a store of a byte could change anything
// in memory as far as the compiler knows, the arrays' addresses in Columns included.

template <class Gate, class Cell>
void twoInputs(uint32_t first, uint32_t end, const Cell* __restrict in, const Columns& c) {
    const Level* __restrict output = c.output;
    Level* __restrict pending = c.pending;
    for (uint32_t self = first; self < end; ++self, in += 2)
        pending[self] = Gate::next(output[in[0]], output[in[1]]);
}

template <class Cell>
void inverters(uint32_t first, uint32_t end, const Cell* __restrict in, const Columns& c) {
    const Level* __restrict output = c.output;
    Level* __restrict pending = c.pending;
    for (uint32_t self = first; self < end; ++self, ++in)
        pending[self] = NOT::next(output[*in]);
}

// In place and in circuit order: a LIGHT reading one after it sees its old level.
template <class Cell>
void lights(uint32_t first, uint32_t end, const Cell* __restrict in, const Columns& c) {
    Level* output = c.output;
    Level* __restrict shown = c.shown;
    for (uint32_t self = first; self < end; ++self, ++in)
        LIGHT::follow(output[*in], output[self], shown[self]);
}

void clocks(uint32_t first, uint32_t end, const Columns& c) {
    Level* __restrict pending = c.pending;
    int16_t* __restrict count = c.count;
    const int16_t* __restrict period = c.period;
    for (uint32_t self = first; self < end; ++self)
        pending[self] = CLOCK::tick(count[self], period[self], pending[self]);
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
    state.arrange(fromCell);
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
}

// Inlined into the loop over the rules, so that a step of a small circuit is not mostly
// calls.
template <class Cell>
[[gnu::always_inline]] inline void
EvaluationPlan::runBlock(StepRule rule, const Inputs<Cell>& inputs, const Columns& c) const {
    const Block& b = blocks[index(rule)];
    const Cell* in = inputs.cells.data() + b.inputs;
    switch (rule) {
    case StepRule::Light:
        return lights(b.first, b.end, in, c);
    case StepRule::And:
        return twoInputs<AND>(b.first, b.end, in, c);
    case StepRule::Or:
        return twoInputs<OR>(b.first, b.end, in, c);
    case StepRule::Xor:
        return twoInputs<XOR>(b.first, b.end, in, c);
    case StepRule::Nand:
        return twoInputs<NAND>(b.first, b.end, in, c);
    case StepRule::Nor:
        return twoInputs<NOR>(b.first, b.end, in, c);
    case StepRule::Xnor:
        return twoInputs<XNOR>(b.first, b.end, in, c);
    case StepRule::Not:
        return inverters(b.first, b.end, in, c);
    case StepRule::Clock:
        return clocks(b.first, b.end, c);
    case StepRule::High:
        if (!constantsSet)
            std::fill(c.pending + b.first, c.pending + b.end, HIGH::kLevel);
        return;
    case StepRule::Low:
        if (!constantsSet)
            std::fill(c.pending + b.first, c.pending + b.end, LOW::kLevel);
        return;
    case StepRule::Hold:
        return;
    }
}

template <class Cell> void EvaluationPlan::run(const Inputs<Cell>& inputs, CircuitState& state) {
    const Columns c(state);
    for (std::size_t k = 0; k < inputs.copies.size(); k += 2)
        c.output[inputs.copies[k + 1]] = c.output[inputs.copies[k]];
        // Unrolled, so that the switch over the rules folds away.
#pragma GCC unroll 8
    for (const StepRule rule : kBlockOrder)
        runBlock(rule, inputs, c);
    constantsSet = true;
}

void EvaluationPlan::step(CircuitState& state) {
    if (wideCells)
        run(wide, state);
    else
        run(narrow, state);
    state.commit();
}

void EvaluationPlan::settleLights(CircuitState& state) const {
    const Columns c(state);
    if (wideCells)
        runBlock(StepRule::Light, wide, c);
    else
        runBlock(StepRule::Light, narrow, c);
}
