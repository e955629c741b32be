#pragma once

#include "Primitive.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

// The commands of the application's Add menu, one per kind.
enum AddCommandId : uint16_t {
    CM_ADDAND = 1,
    CM_ADDOR = 2,
    CM_ADDNOT = 3,
    CM_ADDHIGH = 4,
    CM_ADDLOW = 5,
    CM_ADDCLOCK = 6,
    CM_ADDSWITCH = 7,
    CM_ADDLIGHT = 8,
};

// The command that adds an element of a kind: its id, menu text ('&' marks the mnemonic)
// and status bar hint.
struct AddCommand {
    uint16_t id;
    std::string_view menuText;
    std::string_view hint;
};

// Everything that distinguishes one element kind, in one row per kind. The behaviour of
// a kind lives in its class; this table says how it is named, drawn, made and added.
struct ElementKind {
    primID kind;
    std::string_view name; // in capitals, as the element classes are called
    IconId icon;           // the picture at rest
    IconId activeIcon;     // a SWITCH or LIGHT that is on; the same as icon for the rest
    int inputs;            // 0, 1 or 2 input pins
    std::unique_ptr<Primitive> (*make)();
    AddCommand add;
};

// Every kind, in kind-number order.
std::span<const ElementKind> elementKinds();

bool isElementKind(int kind);
// The row of a valid kind.
const ElementKind& kindOf(primID kind);

// A new element of the given kind, as its constructor makes it; null for an unknown kind.
std::unique_ptr<Primitive> makeElement(primID kind);

// The kind's name in capitals, or "UNKNOWN".
const char* kindName(primID kind);
