#pragma once

#include "CircuitState.h"
#include "Primitive.h"

enum class StepRule : uint8_t;

#include <cstdint>
#include <vector>

class Circuit;
struct PassElement;

// What a step's first pass evaluates, as runs of one kind over the circuit's state
// arrays, with every input given by the position of the element feeding it. Gates with an
// input unlinked and SWITCHes are in no run: they hold their levels. The plan is derived
// from the kinds and links alone and made afresh after they change.
//
// The runs give the levels that evaluating in circuit order gives, in the three phases
// PassOrder.h explains.
class EvaluationPlan {
public:
    // Makes room for this many elements, so that planning during a step allocates nothing.
    void reserve(std::size_t elements);
    void invalidate() { valid = false; }
    // Plans afresh if the kinds or links changed since the last plan.
    void update(const Circuit& circuit);

    // A step's first pass.
    void evaluate(CircuitState& state) const;
    // Evaluates every LIGHT in circuit order.
    void settleLights(CircuitState& state) const;

    // One evaluation: the position of the element, then those its inputs read.
    struct TwoInputs {
        uint32_t self, input1, input2;
    };
    struct OneInput {
        uint32_t self, input;
    };
    // An evaluation in circuit order, of a LIGHT or a gate.
    struct Ordered {
        StepRule rule;
        TwoInputs at;
    };

private:
    // Gates of one phase, by kind.
    struct Gates {
        std::vector<TwoInputs> ands, ors;
        std::vector<OneInput> nots;
        void reserve(std::size_t elements);
        void clear();
        void evaluate(CircuitState& state) const;
    };

    void plan(const Circuit& circuit);
    void planGate(const PassElement& gate);

    Gates beforeLights;           // read later LIGHTs only
    std::vector<Ordered> inOrder; // the LIGHTs, and gates that read LIGHTs on both sides
    Gates afterLights;            // read no LIGHT, or earlier ones only
    std::vector<uint32_t> highs, lows, clocks;
    std::vector<OneInput> lights; // every LIGHT, in circuit order
    std::size_t reserved = 0;
    bool valid = false;
};
