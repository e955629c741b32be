#pragma once

#include "SingleInput.h"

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
