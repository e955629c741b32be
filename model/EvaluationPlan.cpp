#include "EvaluationPlan.h"

#include "Circuit.h"
#include "ElementKinds.h"

namespace {

using TwoInputs = EvaluationPlan::TwoInputs;
using OneInput = EvaluationPlan::OneInput;

// The arrays a pass works on.
struct Columns {
    explicit Columns(CircuitState& state)
        : output(state.column(Field::Output)), pending(state.column(Field::Pending)),
          shown(state.column(Field::Shown)), period(state.column(Field::Period)),
          count(state.column(Field::Count)) {}
    Level* output;
    Level* pending;
    Level* shown;
    int16_t* period;
    int16_t* count;
};

template <class Gate> void evaluateGate(const TwoInputs& g, const Columns& c) {
    c.pending[g.self] = Gate::next(c.output[g.input1], c.output[g.input2]);
}

void evaluateNot(const OneInput& g, const Columns& c) {
    c.pending[g.self] = NOT::next(c.output[g.input]);
}

void evaluateLight(const OneInput& l, const Columns& c) {
    LIGHT::follow(c.output[l.input], c.output[l.self], c.shown[l.self]);
}

StepRule ruleOf(const Primitive& element) {
    return kindOf(element.getID()).rule;
}

// Only gates and LIGHTs are evaluated in circuit order; sources never are.
void evaluateOrdered(const EvaluationPlan::Ordered& e, const Columns& c) {
    switch (e.rule) {
    case StepRule::And:
        evaluateGate<AND>(e.at, c);
        break;
    case StepRule::Or:
        evaluateGate<OR>(e.at, c);
        break;
    case StepRule::Not:
        evaluateNot({e.at.self, e.at.input1}, c);
        break;
    case StepRule::Light:
        evaluateLight({e.at.self, e.at.input1}, c);
        break;
    case StepRule::High:
    case StepRule::Low:
    case StepRule::Hold:
    case StepRule::Clock:
        break;
    }
}

void setAll(const std::vector<uint32_t>& run, Level* pending, Level level) {
    for (uint32_t self : run)
        pending[self] = level;
}

// The position an input of the element at `self` reads. An unlinked input reads the
// element itself, which is how an unlinked LIGHT keeps its level; so does an input linked,
// against the circuit's rule, to an element the circuit does not hold, so that a broken
// link never reads outside the arrays.
uint32_t inputOf(const Circuit& circuit, const Primitive* link, uint32_t self) {
    const std::size_t number = circuit.numberOf(link);
    return number == 0 ? self : static_cast<uint32_t>(number - 1);
}

enum class LightSide { None, Before, After, Both };

// Where the LIGHTs an element at `self` reads stand in the circuit.
LightSide lightsRead(const Circuit& circuit, const Primitive& element, uint32_t self) {
    bool before = false, after = false;
    for (const Primitive* link : {element.getLink1(), element.getLink2()}) {
        if (!link || ruleOf(*link) != StepRule::Light)
            continue;
        const uint32_t at = inputOf(circuit, link, self);
        if (at != self)
            (at < self ? before : after) = true;
    }
    if (before && after)
        return LightSide::Both;
    return before ? LightSide::Before : after ? LightSide::After : LightSide::None;
}

} // namespace

void EvaluationPlan::Gates::reserve(std::size_t elements) {
    ands.reserve(elements);
    ors.reserve(elements);
    nots.reserve(elements);
}

void EvaluationPlan::Gates::clear() {
    ands.clear();
    ors.clear();
    nots.clear();
}

void EvaluationPlan::Gates::evaluate(CircuitState& state) const {
    const Columns c(state);
    for (const TwoInputs& g : ands)
        evaluateGate<AND>(g, c);
    for (const TwoInputs& g : ors)
        evaluateGate<OR>(g, c);
    for (const OneInput& g : nots)
        evaluateNot(g, c);
}

void EvaluationPlan::reserve(std::size_t elements) {
    if (elements <= reserved)
        return;
    reserved = elements;
    beforeLights.reserve(elements);
    afterLights.reserve(elements);
    for (auto* run : {&highs, &lows, &clocks})
        run->reserve(elements);
    inOrder.reserve(elements);
    lights.reserve(elements);
}

void EvaluationPlan::update(const Circuit& circuit) {
    if (valid)
        return;
    plan(circuit);
    valid = true;
}

void EvaluationPlan::plan(const Circuit& circuit) {
    beforeLights.clear();
    afterLights.clear();
    for (auto* run : {&highs, &lows, &clocks})
        run->clear();
    inOrder.clear();
    lights.clear();
    for (uint32_t self = 0; self < circuit.size(); ++self) {
        const Primitive& element = *circuit.at(self);
        switch (ruleOf(element)) {
        case StepRule::High:
            highs.push_back(self);
            break;
        case StepRule::Low:
            lows.push_back(self);
            break;
        case StepRule::Clock:
            clocks.push_back(self);
            break;
        case StepRule::Hold:
            break;
        case StepRule::Light: {
            // An unlinked light keeps its level: it reads itself.
            const OneInput light{self, inputOf(circuit, element.getLink1(), self)};
            lights.push_back(light);
            inOrder.push_back({StepRule::Light, {light.self, light.input, light.input}});
            break;
        }
        case StepRule::And:
        case StepRule::Or:
        case StepRule::Not:
            if (element.inputsLinked())
                planGate(circuit, self);
            break;
        }
    }
}

void EvaluationPlan::planGate(const Circuit& circuit, uint32_t self) {
    const Primitive& gate = *circuit.at(self);
    const uint32_t input1 = inputOf(circuit, gate.getLink1(), self);
    const TwoInputs inputs{self, input1, inputOf(circuit, gate.getLink2(), self)};
    const LightSide side = lightsRead(circuit, gate, self);
    const StepRule rule = ruleOf(gate);
    if (side == LightSide::Both) {
        inOrder.push_back({rule, inputs});
        return;
    }
    Gates& phase = side == LightSide::After ? beforeLights : afterLights;
    switch (rule) {
    case StepRule::And:
        phase.ands.push_back(inputs);
        break;
    case StepRule::Or:
        phase.ors.push_back(inputs);
        break;
    case StepRule::Not:
        phase.nots.push_back({self, input1});
        break;
    case StepRule::High:
    case StepRule::Low:
    case StepRule::Hold:
    case StepRule::Light:
    case StepRule::Clock:
        break;
    }
}

void EvaluationPlan::evaluate(CircuitState& state) const {
    const Columns c(state);
    beforeLights.evaluate(state);
    for (const Ordered& e : inOrder)
        evaluateOrdered(e, c);
    afterLights.evaluate(state);
    setAll(highs, c.pending, HIGH::kLevel);
    setAll(lows, c.pending, LOW::kLevel);
    for (uint32_t self : clocks)
        c.pending[self] = CLOCK::tick(c.count[self], c.period[self], c.pending[self]);
}

void EvaluationPlan::settleLights(CircuitState& state) const {
    const Columns c(state);
    for (const OneInput& l : lights)
        evaluateLight(l, c);
}
