/*
 * Holds one compile-time table with a row per element kind and answers lookups by kind number from
 * it. The number is the row's index, so finding a row is a plain array access, and static checks
 * tie the rows to the class list, the step rules and the pool's slot size. Making an element goes
 * from the range check through a pool slot to construction in place. isElementKind is the test for
 * numbers of unknown origin; kindOf leaves that test to its caller.
 */
#include "ElementKinds.h"

#include "platform/Translatable.h"

#include <array>
#include <cstddef>

namespace {

// The array's size follows from its rows, and kKindCount from that size. A new kind goes at the
// end, with its class at the end of ElementClasses: inserting it earlier would shift the index of
// each row after it, while files store the kind numbers. As the table is constexpr, its texts are
// fixed at build time.
constexpr std::array kKinds{
    ElementKind{.kind = pAND,
                .name = "AND",
                .rule = StepRule::And,
                .inputs = 2,
                .icon = IDI_AND,
                .iconFile = "and",
                .activeIcon = IDI_AND,
                .activeIconFile = "and",
                .add = {.id = CM_ADDAND,
                        .menuText = translatable("ElementKind", "&AND"),
                        .hint = translatable("ElementKind", "Add new AND gate")}},
    ElementKind{.kind = pOR,
                .name = "OR",
                .rule = StepRule::Or,
                .inputs = 2,
                .icon = IDI_OR,
                .iconFile = "or",
                .activeIcon = IDI_OR,
                .activeIconFile = "or",
                .add = {.id = CM_ADDOR,
                        .menuText = translatable("ElementKind", "&OR"),
                        .hint = translatable("ElementKind", "Add new OR gate")}},
    ElementKind{.kind = pNOT,
                .name = "NOT",
                .rule = StepRule::Not,
                .inputs = 1,
                .icon = IDI_NOT,
                .iconFile = "not",
                .activeIcon = IDI_NOT,
                .activeIconFile = "not",
                .add = {.id = CM_ADDNOT,
                        .menuText = translatable("ElementKind", "&NOT"),
                        .hint = translatable("ElementKind", "Add new NOT gate")}},
    ElementKind{.kind = pHIGH,
                .name = "HIGH",
                .rule = StepRule::High,
                .inputs = 0,
                .icon = IDI_HIGH,
                .iconFile = "high",
                .activeIcon = IDI_HIGH,
                .activeIconFile = "high",
                .add = {.id = CM_ADDHIGH,
                        .menuText = translatable("ElementKind", "&HIGH"),
                        .hint = translatable("ElementKind", "Add new HIGH primitve")}},
    ElementKind{.kind = pLOW,
                .name = "LOW",
                .rule = StepRule::Low,
                .inputs = 0,
                .icon = IDI_LOW,
                .iconFile = "low",
                .activeIcon = IDI_LOW,
                .activeIconFile = "low",
                .add = {.id = CM_ADDLOW,
                        .menuText = translatable("ElementKind", "&LOW"),
                        .hint = translatable("ElementKind", "Add new LOW primitive")}},
    ElementKind{.kind = pSWITCH,
                .name = "SWITCH",
                .rule = StepRule::Hold,
                .inputs = 0,
                .icon = IDI_SWITCHOFF,
                .iconFile = "switch_off",
                .activeIcon = IDI_SWITCHON,
                .activeIconFile = "switch_on",
                .add = {.id = CM_ADDSWITCH,
                        .menuText = translatable("ElementKind", "&SWITCH"),
                        .hint = translatable("ElementKind", "Add new SWITCH")}},
    ElementKind{.kind = pLIGHT,
                .name = "LIGHT",
                .rule = StepRule::Light,
                .inputs = 1,
                .icon = IDI_LIGHTOFF,
                .iconFile = "light_off",
                .activeIcon = IDI_LIGHTON,
                .activeIconFile = "light_on",
                .add = {.id = CM_ADDLIGHT,
                        .menuText = translatable("ElementKind", "&LIGHT"),
                        .hint = translatable("ElementKind", "Add new LIGHT")}},
    ElementKind{.kind = pCLOCK,
                .name = "CLOCK",
                .rule = StepRule::Clock,
                .inputs = 0,
                .icon = IDI_CLOCK,
                .iconFile = "clock",
                .activeIcon = IDI_CLOCK,
                .activeIconFile = "clock",
                .add = {.id = CM_ADDCLOCK,
                        .menuText = translatable("ElementKind", "&CLOCK"),
                        .hint = translatable("ElementKind", "Add new CLOCK")}},
    ElementKind{.kind = pXOR,
                .name = "XOR",
                .rule = StepRule::Xor,
                .inputs = 2,
                .icon = IDI_XOR,
                .iconFile = "xor",
                .activeIcon = IDI_XOR,
                .activeIconFile = "xor",
                .add = {.id = CM_ADDXOR,
                        .menuText = translatable("ElementKind", "&XOR"),
                        .hint = translatable("ElementKind", "Add new XOR gate")}},
    ElementKind{.kind = pNAND,
                .name = "NAND",
                .rule = StepRule::Nand,
                .inputs = 2,
                .icon = IDI_NAND,
                .iconFile = "nand",
                .activeIcon = IDI_NAND,
                .activeIconFile = "nand",
                .add = {.id = CM_ADDNAND,
                        .menuText = translatable("ElementKind", "NAN&D"),
                        .hint = translatable("ElementKind", "Add new NAND gate")}},
    ElementKind{.kind = pNOR,
                .name = "NOR",
                .rule = StepRule::Nor,
                .inputs = 2,
                .icon = IDI_NOR,
                .iconFile = "nor",
                .activeIcon = IDI_NOR,
                .activeIconFile = "nor",
                .add = {.id = CM_ADDNOR,
                        .menuText = translatable("ElementKind", "NO&R"),
                        .hint = translatable("ElementKind", "Add new NOR gate")}},
    ElementKind{.kind = pXNOR,
                .name = "XNOR",
                .rule = StepRule::Xnor,
                .inputs = 2,
                .icon = IDI_XNOR,
                .iconFile = "xnor",
                .activeIcon = IDI_XNOR,
                .activeIconFile = "xnor",
                .add = {.id = CM_ADDXNOR,
                        .menuText = translatable("ElementKind", "XNOR (&E)"),
                        .hint = translatable("ElementKind", "Add new XNOR gate")}},
};

// Kind numbers index the table; Add ids and picture ids are each one kind's own.
constexpr bool numberedInOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        // kindOf uses the number as an index without searching, so a row out of place would answer
        // for another kind: pCLOCK is 7 and has to be the eighth row.
        if (kKinds[i].kind != static_cast<int>(i))
            return false;
    }
    return true;
}

constexpr bool idsDistinct() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        // Comparing a row with the rows before it covers each pair of kinds once. A row is not
        // compared with itself, so AND may use IDI_AND both at rest and active.
        for (std::size_t j = 0; j < i; ++j) {
            if (kKinds[i].add.id == kKinds[j].add.id)
                return false;
            for (IconId mine : {kKinds[i].icon, kKinds[i].activeIcon}) {
                if (mine == 0 || mine == kKinds[j].icon || mine == kKinds[j].activeIcon)
                    return false;
            }
        }
    }
    return true;
}

constexpr bool pinsMatchRules() {
    for (const auto& row : kKinds) {
        // EvaluationPlan lays out inputsRead(rule) input cells per element of a rule, so the pins
        // stated in a row must agree: 1 for NOT and LIGHT, 2 for the other gates, 0 for the rest.
        if (row.inputs != inputsRead(row.rule))
            return false;
    }
    return true;
}

static_assert(numberedInOrder(), "row i holds kind number i");
static_assert(pinsMatchRules(), "every kind has as many input pins as its rule reads");
template <std::size_t... k> constexpr bool classesFitSlots(std::index_sequence<k...>) {
    // The fold joins the tests of all classes with &&. Size alone is not enough, since elements
    // are constructed in raw slot memory whose alignment is promised only up to std::max_align_t.
    return ((sizeof(std::tuple_element_t<k, ElementClasses>) <= ElementPool::kSlotSize &&
             alignof(std::tuple_element_t<k, ElementClasses>) <= alignof(std::max_align_t)) &&
            ...);
}

// makeElementIn ends its recursion at the last class, so the list must be as long as the table for
// each valid number to reach a class of its own.
static_assert(std::tuple_size_v<ElementClasses> == kKinds.size(), "a class for every kind");
static_assert(classesFitSlots(std::make_index_sequence<kKinds.size()>{}),
              "every kind fits a slot of the pool");
static_assert(idsDistinct(), "no two kinds share an Add command or a picture id");

} // namespace

// The header's extern declaration gives this const external linkage. Its initializer is a constant
// expression, so the value is in place before dynamic initialization in any file.
const int kKindCount = static_cast<int>(kKinds.size());

std::span<const ElementKind> elementKinds() {
    // The span refers to the table itself, which has static storage, so callers may keep it.
    return kKinds;
}

bool isElementKind(int kind) {
    // The lower bound matters because the lookups cast to an unsigned type, where -1 would become
    // a huge index.
    return kind >= 0 && kind < kKindCount;
}

const ElementKind& kindOf(primID kind) {
    // The kind must already have passed isElementKind, as in kindName; the index is used here as
    // it comes.
    return kKinds[static_cast<std::size_t>(kind)];
}

std::unique_ptr<Primitive> makeElement(primID kind) {
    // Tested before a slot is taken. makeElementIn compares the number with all classes but the
    // last and makes an XNOR of whatever is left, so 12 would yield an XNOR instead of null.
    if (!isElementKind(kind))
        return nullptr;
    return std::unique_ptr<Primitive>(
        makeElementIn(ElementPool::allocate(ElementPool::kSlotSize), kind));
}

const char* kindName(primID kind) {
    // data() serves as a C string because each name views a whole string literal, with its
    // terminating zero right behind.
    return isElementKind(kind) ? kindOf(kind).name.data() : "UNKNOWN";
}
