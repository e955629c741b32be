#pragma once

#include "Clock.h"
#include "Gates.h"
#include "Light.h"
#include "Sources.h"
#include "Switch.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <utility>

// How a step computes a kind's next level: each names the static rule of the kind's class
// that EvaluationPlan runs (AND::next, CLOCK::tick, LIGHT::follow, ...). Hold is the
// SWITCH's: it keeps whatever level it was given.
enum class StepRule : uint8_t { And, Or, Not, High, Low, Hold, Light, Clock, Xor, Nand, Nor, Xnor };

// What every way of stepping does with the elements of a rule: a gate's level is computed
// from its inputs by the rule's own operation (and held while an input is unlinked), a
// LIGHT copies its input in circuit order, HIGH and LOW are set, a CLOCK counts, and Hold
// keeps its level.
enum class StepRole : uint8_t { Gate, Light, High, Low, Clock, Hold };

constexpr StepRole roleOf(StepRule rule) {
    switch (rule) {
    case StepRule::And:
    case StepRule::Or:
    case StepRule::Xor:
    case StepRule::Nand:
    case StepRule::Nor:
    case StepRule::Xnor:
    case StepRule::Not:
        return StepRole::Gate;
    case StepRule::Light:
        return StepRole::Light;
    case StepRule::High:
        return StepRole::High;
    case StepRule::Low:
        return StepRole::Low;
    case StepRule::Clock:
        return StepRole::Clock;
    case StepRule::Hold:
        return StepRole::Hold;
    }
    return StepRole::Hold;
}

// How many inputs an element of the rule reads; NOT is the gate with one. The kind table
// checks that each kind has as many input pins.
constexpr int inputsRead(StepRule rule) {
    switch (roleOf(rule)) {
    case StepRole::Gate:
        return rule == StepRule::Not ? 1 : 2;
    case StepRole::Light:
        return 1;
    case StepRole::High:
    case StepRole::Low:
    case StepRole::Clock:
    case StepRole::Hold:
        return 0;
    }
    return 0;
}

// The command that adds an element of a kind: its id, menu text ('&' marks the mnemonic)
// and status bar hint.
struct AddCommand {
    AddCommandId id;
    std::string_view menuText;
    std::string_view hint;
};

// Everything that distinguishes one element kind, in one row per kind. The behaviour of
// a kind lives in its class; this table says how it is named, stepped, drawn, made and
// added, and every part of the program that lists or tells kinds apart reads it.
struct ElementKind {
    primID kind;
    std::string_view name; // in capitals, as the element classes are called
    StepRule rule;
    int inputs; // 0, 1 or 2 input pins
    // The picture at rest, and the one of a SWITCH or LIGHT that is on (the same as the
    // picture at rest for the rest), each with its file: resources/icons/<file>.xpm.
    IconId icon;
    std::string_view iconFile;
    IconId activeIcon;
    std::string_view activeIconFile;
    AddCommand add;
};

// The element classes in kind-number order, as a list of types only (never made); the
// kind table checks that each class fits a slot of the pool and that the element class i
// makes is of kind i.
using ElementClasses =
    std::tuple<AND, OR, NOT, HIGH, LOW, SWITCH, LIGHT, CLOCK, XOR, NAND, NOR, XNOR>;

// Every kind, in kind-number order.
std::span<const ElementKind> elementKinds();
// How many kinds there are: the rows of the table.
extern const int kKindCount;

bool isElementKind(int kind);
// The row of a valid kind.
const ElementKind& kindOf(primID kind);

// A new element of the given kind, as its constructor makes it; null for an unknown kind.
std::unique_ptr<Primitive> makeElement(primID kind);

// Makes an element of a valid kind, as its constructor makes it, in `memory`: a slot of the
// element pool (ElementPool::kSlotSize bytes), which deleting it gives back. Inline, and
// one comparison with each kind number (which the compiler turns into one jump through a
// table), so that a load makes each of its elements in a few instructions and without a
// call.
template <std::size_t k = 0>
[[gnu::always_inline]] inline Primitive* makeElementIn(void* memory, primID kind) {
    using Class = std::tuple_element_t<k, ElementClasses>;
    if constexpr (k + 1 == std::tuple_size_v<ElementClasses>) {
        return ::new (memory) Class();
    } else {
        if (static_cast<std::size_t>(kind) == k)
            return ::new (memory) Class();
        return makeElementIn<k + 1>(memory, kind);
    }
}

// The kind's name in capitals, or "UNKNOWN".
const char* kindName(primID kind);
