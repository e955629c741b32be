/*
 * Turns an element's links into zero-based positions and tells on which side of it the LIGHTs it
 * reads stand.
 */
#include "InputPositions.h"

uint32_t inputPosition(const Circuit& circuit, const Primitive* link, uint32_t self) {
    const std::size_t number = circuit.numberOf(link);
    return number == 0 ? self : static_cast<uint32_t>(number - 1);
}

LightSide lightsRead(const Circuit& circuit, const Primitive& element, uint32_t self) {
    bool before = false, after = false;
    for (const Primitive* link : {element.getLink1(), element.getLink2()}) {
        if (!link || link->getID() != pLIGHT)
            continue;
        const uint32_t at = inputPosition(circuit, link, self);
        // A LIGHT that reads itself, or one the circuit does not hold, counts on neither side.
        if (at != self)
            (at < self ? before : after) = true;
    }
    if (before && after)
        return LightSide::Both;
    return before ? LightSide::Before : after ? LightSide::After : LightSide::None;
}
