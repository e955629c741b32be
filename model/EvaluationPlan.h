#pragma once

#include "Primitive.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The order in which a step's first pass evaluates the elements. Evaluating runs of the
// same kind lets the processor predict the virtual calls, which costs more than anything
// else in a step when kinds are mixed. The result is the same as evaluating in circuit
// order: only a LIGHT changes a level during the pass, so every other element may go in
// any order, while the LIGHTs and the elements that read them keep their circuit order.
class EvaluationPlan {
public:
    // Makes room for this many elements, so that planning during a step allocates nothing.
    void reserve(std::size_t count) { evaluationOrder.reserve(count); }
    // Plans afresh when the circuit's change count moved since the last plan.
    std::span<Primitive* const> order(const std::vector<std::unique_ptr<Primitive>>& elements,
                                      uint64_t circuitChanges);

private:
    void plan(const std::vector<std::unique_ptr<Primitive>>& elements);

    std::vector<Primitive*> evaluationOrder;
    uint64_t plannedAtChange = 0;
    bool valid = false;
};
