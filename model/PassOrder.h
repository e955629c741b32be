#pragma once

#include "Circuit.h"
#include "ElementKinds.h"

#include <cstdint>
#include <functional>

// When in a step's pass an element is evaluated. Only a LIGHT changes a level during the
// pass, so the other elements may go in any order, except that an element must see the
// new level of a LIGHT before it in the circuit and the old level of one after it. Hence
// three phases: the gates that read only later LIGHTs, then the LIGHTs in circuit order
// together with the rare gates that read one LIGHT before and one after them, then
// everything else.
enum class PassPhase { BeforeLights, InOrder, AfterLights };

// One element as a step's pass evaluates it: its position and those its inputs read. An
// unlinked input reads the element itself, which is how an unlinked LIGHT keeps its level;
// so does an input linked, against the circuit's rule, to an element the circuit does not
// hold, so that a broken link never reads outside the circuit. A one-input kind reads
// input1 in both.
struct PassElement {
    StepRule rule;
    PassPhase phase;
    uint32_t self, input1, input2;
};

// Every element a step evaluates, in circuit order: the sources, the LIGHTs (linked or
// not) and the gates whose inputs are all linked. SWITCHes and gates with an input unlinked hold
// their level, so they are left out.
void forEachEvaluated(const Circuit& circuit, const std::function<void(const PassElement&)>& visit);
