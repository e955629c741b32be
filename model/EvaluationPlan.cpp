#include "EvaluationPlan.h"

#include <array>

namespace {

// Groups 0 to 7 are the kinds; the last group keeps circuit order.
constexpr std::size_t kInCircuitOrder = kKindCount;

bool isLight(const Primitive* p) {
    return p && p->getID() == pLIGHT;
}

std::size_t groupOf(const Primitive& e) {
    if (isLight(&e) || isLight(e.getLink1()) || isLight(e.getLink2()))
        return kInCircuitOrder;
    return static_cast<std::size_t>(e.getID());
}

} // namespace

std::span<Primitive* const>
EvaluationPlan::order(const std::vector<std::unique_ptr<Primitive>>& elements,
                      uint64_t circuitChanges) {
    if (!valid || plannedAtChange != circuitChanges) {
        plan(elements);
        plannedAtChange = circuitChanges;
    }
    return evaluationOrder;
}

// A counting sort by group, stable, so that each group keeps circuit order.
void EvaluationPlan::plan(const std::vector<std::unique_ptr<Primitive>>& elements) {
    std::array<std::size_t, kInCircuitOrder + 2> next{};
    for (const auto& e : elements)
        ++next[groupOf(*e) + 1];
    for (std::size_t g = 1; g < next.size(); ++g)
        next[g] += next[g - 1];
    evaluationOrder.resize(elements.size());
    for (const auto& e : elements)
        evaluationOrder[next[groupOf(*e)]++] = e.get();
    valid = true;
}
