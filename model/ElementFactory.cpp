/*
 * Makes an element from its kind number and looks up the name of a kind; a number without a case
 * gives null, so callers have to test the result.
 */
#include "ElementFactory.h"

#include "Clock.h"
#include "Gates.h"
#include "Light.h"
#include "Sources.h"
#include "Switch.h"

std::unique_ptr<Primitive> makeElement(primID kind) {
    switch (kind) {
    case pAND:
        return std::make_unique<AND>();
    case pOR:
        return std::make_unique<OR>();
    case pNOT:
        return std::make_unique<NOT>();
    case pHIGH:
        return std::make_unique<HIGH>();
    case pLOW:
        return std::make_unique<LOW>();
    case pSWITCH:
        return std::make_unique<SWITCH>();
    case pLIGHT:
        return std::make_unique<LIGHT>();
    case pCLOCK:
        return std::make_unique<CLOCK>();
    }
    return nullptr;
}

const char* kindName(primID kind) {
    // The kind number is the index, so the order here must follow the numbering: pCLOCK is 7 and
    // "CLOCK" stands eighth.
    static constexpr const char* names[kKindCount] = {"AND", "OR",     "NOT",   "HIGH",
                                                      "LOW", "SWITCH", "LIGHT", "CLOCK"};
    return kind >= 0 && kind < kKindCount ? names[kind] : "UNKNOWN";
}
