#include "EvaluationPlan.h"

#include "Circuit.h"
#include "ElementKinds.h"
#include "PassOrder.h"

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
    forEachEvaluated(circuit, [this](const PassElement& e) {
        switch (e.rule) {
        case StepRule::High:
            highs.push_back(e.self);
            break;
        case StepRule::Low:
            lows.push_back(e.self);
            break;
        case StepRule::Clock:
            clocks.push_back(e.self);
            break;
        case StepRule::Hold:
            break;
        case StepRule::Light:
            lights.push_back({e.self, e.input1});
            inOrder.push_back({StepRule::Light, {e.self, e.input1, e.input1}});
            break;
        case StepRule::And:
        case StepRule::Or:
        case StepRule::Not:
            planGate(e);
            break;
        }
    });
}

void EvaluationPlan::planGate(const PassElement& gate) {
    const TwoInputs inputs{gate.self, gate.input1, gate.input2};
    if (gate.phase == PassPhase::InOrder) {
        inOrder.push_back({gate.rule, inputs});
        return;
    }
    Gates& phase = gate.phase == PassPhase::BeforeLights ? beforeLights : afterLights;
    switch (gate.rule) {
    case StepRule::And:
        phase.ands.push_back(inputs);
        break;
    case StepRule::Or:
        phase.ors.push_back(inputs);
        break;
    case StepRule::Not:
        phase.nots.push_back({gate.self, gate.input1});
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
