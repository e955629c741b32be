/*
 * Walks the circuit by position, skips the elements that hold their level, and hands each other
 * one to the visitor with its rule, its phase and the positions it reads. The phase comes from
 * comparing the element's own position with those of the LIGHTs linked to it, so a result holds
 * only while the order and the links stay as they are.
 */
#include "PassOrder.h"

#include "ElementKinds.h"

namespace {

uint32_t inputPosition(const Circuit& circuit, const Primitive* link, uint32_t self) {
    const std::size_t number = circuit.numberOf(link);
    // Numbers count from 1, and 0 means the circuit does not hold the link, so number 5 is
    // position 4 and 0 falls back to self.
    return number == 0 ? self : static_cast<uint32_t>(number - 1);
}

StepRule ruleOf(const Primitive& element) {
    return kindOf(element.getID()).rule;
}

// Whether a step evaluates the element: SWITCHes hold, and so do gates with an input
// unlinked; an unlinked LIGHT reads itself.
bool evaluated(const Primitive& element) {
    switch (roleOf(ruleOf(element))) {
    case StepRole::Hold:
        return false;
    case StepRole::Gate:
        return element.inputsLinked();
    case StepRole::High:
    case StepRole::Low:
    case StepRole::Light:
    case StepRole::Clock:
        return true;
    }
    return false;
}

PassPhase phaseOf(const Circuit& circuit, const Primitive& element, uint32_t self) {
    if (ruleOf(element) == StepRule::Light)
        return PassPhase::InOrder;
    bool before = false, after = false;
    for (const Primitive* link : {element.getLink1(), element.getLink2()}) {
        if (!link || ruleOf(*link) != StepRule::Light)
            continue;
        const uint32_t at = inputPosition(circuit, link, self);
        // A LIGHT the circuit does not hold comes back as self and counts for neither side.
        if (at != self)
            (at < self ? before : after) = true;
    }
    if (before && after)
        return PassPhase::InOrder;
    // A gate at 4 that reads LIGHTs at 2 and 7 has already returned InOrder; one that reads only 7
    // must run before that LIGHT changes.
    return after ? PassPhase::BeforeLights : PassPhase::AfterLights;
}

} // namespace

void forEachEvaluated(const Circuit& circuit,
                      const std::function<void(const PassElement&)>& visit) {
    for (uint32_t self = 0; self < circuit.size(); ++self) {
        const Primitive& element = *circuit.at(self);
        if (!evaluated(element))
            continue;
        const uint32_t input1 = inputPosition(circuit, element.getLink1(), self);
        const uint32_t input2 = kindOf(element.getID()).inputs == 2
                                    ? inputPosition(circuit, element.getLink2(), self)
                                    : input1;
        visit({ruleOf(element), phaseOf(circuit, element, self), self, input1, input2});
    }
}
