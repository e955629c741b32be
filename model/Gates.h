#pragma once

#include "SingleInput.h"

// The three gates. AND and OR compute only while both inputs are linked and otherwise
// hold their last level; NOT has a single input, which a link on either input sets, and
// holds its level while it is unlinked. Each rule, `next`, is what a step computes for a
// gate whose inputs are linked.

class AND final : public Primitive {
public:
    AND();
    void evaluate() override;
    static Level next(Level input1, Level input2) { return input1 != 0 && input2 != 0 ? 1 : 0; }
};

class OR final : public Primitive {
public:
    OR();
    void evaluate() override;
    static Level next(Level input1, Level input2) { return input1 != 0 || input2 != 0 ? 1 : 0; }
};

class NOT final : public SingleInput {
public:
    NOT();
    void evaluate() override;
    static Level next(Level input) { return input == 0 ? 1 : 0; }
};
