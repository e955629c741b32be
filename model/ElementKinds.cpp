#include "ElementKinds.h"

#include "Clock.h"
#include "Gates.h"
#include "Light.h"
#include "Sources.h"
#include "Switch.h"

#include <array>

namespace {

template <class Kind> std::unique_ptr<Primitive> make() {
    static_assert(sizeof(Kind) <= ElementPool::kSlotSize, "every kind fits a slot of the pool");
    return std::make_unique<Kind>();
}

constexpr std::array<ElementKind, kKindCount> kKinds{{
    {pAND, "AND", IDI_AND, IDI_AND, 2, make<AND>, {CM_ADDAND, "&AND", "Add new AND gate"}},
    {pOR, "OR", IDI_OR, IDI_OR, 2, make<OR>, {CM_ADDOR, "&OR", "Add new OR gate"}},
    {pNOT, "NOT", IDI_NOT, IDI_NOT, 1, make<NOT>, {CM_ADDNOT, "&NOT", "Add new NOT gate"}},
    {pHIGH,
     "HIGH",
     IDI_HIGH,
     IDI_HIGH,
     0,
     make<HIGH>,
     {CM_ADDHIGH, "&HIGH", "Add new HIGH primitve"}},
    {pLOW, "LOW", IDI_LOW, IDI_LOW, 0, make<LOW>, {CM_ADDLOW, "&LOW", "Add new LOW primitive"}},
    {pSWITCH,
     "SWITCH",
     IDI_SWITCHOFF,
     IDI_SWITCHON,
     0,
     make<SWITCH>,
     {CM_ADDSWITCH, "&SWITCH", "Add new SWITCH"}},
    {pLIGHT,
     "LIGHT",
     IDI_LIGHTOFF,
     IDI_LIGHTON,
     1,
     make<LIGHT>,
     {CM_ADDLIGHT, "&LIGHT", "Add new LIGHT"}},
    {pCLOCK,
     "CLOCK",
     IDI_CLOCK,
     IDI_CLOCK,
     0,
     make<CLOCK>,
     {CM_ADDCLOCK, "&CLOCK", "Add new CLOCK"}},
}};

} // namespace

std::span<const ElementKind> elementKinds() {
    return kKinds;
}

bool isElementKind(int kind) {
    return kind >= 0 && kind < kKindCount;
}

const ElementKind& kindOf(primID kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

std::unique_ptr<Primitive> makeElement(primID kind) {
    return isElementKind(kind) ? kindOf(kind).make() : nullptr;
}

const char* kindName(primID kind) {
    return isElementKind(kind) ? kindOf(kind).name.data() : "UNKNOWN";
}
