#pragma once

#include "SingleInput.h"

// The kind numbers (which files store, so they never change), the Add command ids and
// the picture ids.
inline constexpr primID pAND{0};
inline constexpr primID pOR{1};
inline constexpr primID pNOT{2};
inline constexpr AddCommandId CM_ADDAND{1};
inline constexpr AddCommandId CM_ADDOR{2};
inline constexpr AddCommandId CM_ADDNOT{3};
inline constexpr IconId IDI_AND{1};
inline constexpr IconId IDI_OR{2};
inline constexpr IconId IDI_NOT{3};

// The three gates. AND and OR compute only while both inputs are linked and otherwise
// hold their last level; NOT has a single input, which a link on either input sets, and
// holds its level while it is unlinked. Each rule, `next`, is what a step computes for a
// gate whose inputs are linked, on levels that are 0 or 1.

class AND final : public Primitive {
public:
    AND();
    void evaluate() override;
    static Level next(Level input1, Level input2) { return static_cast<Level>(input1 & input2); }
};

class OR final : public Primitive {
public:
    OR();
    void evaluate() override;
    static Level next(Level input1, Level input2) { return static_cast<Level>(input1 | input2); }
};

class NOT final : public SingleInput {
public:
    NOT();
    void evaluate() override;
    static Level next(Level input) { return static_cast<Level>(input ^ 1); }
};
