#pragma once

#include "SingleInput.h"

// The kind numbers (which files store, so they never change), the Add command ids and
// the picture ids.
inline constexpr primID pAND{0};
inline constexpr primID pOR{1};
inline constexpr primID pNOT{2};
inline constexpr primID pXOR{8};
inline constexpr primID pNAND{9};
inline constexpr primID pNOR{10};
inline constexpr primID pXNOR{11};
inline constexpr AddCommandId CM_ADDAND{1};
inline constexpr AddCommandId CM_ADDOR{2};
inline constexpr AddCommandId CM_ADDNOT{3};
// The ids after 8 belong to commands of the Circuit menu; the later kinds' start at 201.
inline constexpr AddCommandId CM_ADDXOR{201};
inline constexpr AddCommandId CM_ADDNAND{202};
inline constexpr AddCommandId CM_ADDNOR{203};
inline constexpr AddCommandId CM_ADDXNOR{204};
inline constexpr IconId IDI_AND{1};
inline constexpr IconId IDI_OR{2};
inline constexpr IconId IDI_NOT{3};
inline constexpr IconId IDI_XOR{11};
inline constexpr IconId IDI_NAND{12};
inline constexpr IconId IDI_NOR{13};
inline constexpr IconId IDI_XNOR{14};

// The gates. The two-input ones (AND, OR, XOR, NAND, NOR, XNOR) compute only while both
// inputs are linked and otherwise hold their last level; NOT has a single input, which a
// link on either input sets, and holds its level while it is unlinked. Each rule, `next`,
// is what a step computes for a gate whose inputs are linked.
// Levels are 0 or 1, so every rule is one bitwise operation and compiles without a branch.

// A gate of two inputs; its step computes Gate::next from them.
template <class Gate> class TwoInputGate : public Primitive {
public:
    void evaluate() override {
        if (inputsLinked())
            state(Field::Pending) =
                Gate::next(Link_to_input1->getOutput(), Link_to_input2->getOutput());
    }

protected:
    using Primitive::Primitive;
};

class AND final : public TwoInputGate<AND> {
public:
    AND() : TwoInputGate(pAND) {}
    static Level next(Level input1, Level input2) { return static_cast<Level>(input1 & input2); }
};

class OR final : public TwoInputGate<OR> {
public:
    OR() : TwoInputGate(pOR) {}
    static Level next(Level input1, Level input2) { return static_cast<Level>(input1 | input2); }
};

// High when exactly one input is high.
class XOR final : public TwoInputGate<XOR> {
public:
    XOR() : TwoInputGate(pXOR) {}
    static Level next(Level input1, Level input2) { return static_cast<Level>(input1 ^ input2); }
};

// Low only when both inputs are high.
class NAND final : public TwoInputGate<NAND> {
public:
    NAND() : TwoInputGate(pNAND) {}
    static Level next(Level input1, Level input2) {
        return static_cast<Level>((input1 & input2) ^ 1);
    }
};

// High only when both inputs are low.
class NOR final : public TwoInputGate<NOR> {
public:
    NOR() : TwoInputGate(pNOR) {}
    static Level next(Level input1, Level input2) {
        return static_cast<Level>((input1 | input2) ^ 1);
    }
};

// High when both inputs are equal.
class XNOR final : public TwoInputGate<XNOR> {
public:
    XNOR() : TwoInputGate(pXNOR) {}
    static Level next(Level input1, Level input2) {
        return static_cast<Level>(input1 ^ input2 ^ 1);
    }
};

class NOT final : public SingleInput {
public:
    NOT() : SingleInput(pNOT) {}
    void evaluate() override;
    static Level next(Level input) { return static_cast<Level>(input ^ 1); }
};
