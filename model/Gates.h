#pragma once

#include "SingleInput.h"

// The three gates. AND and OR compute only while both inputs are linked and otherwise
// hold their last level; NOT has a single input, which a link on either input sets.

class AND final : public Primitive {
public:
    AND();
    void evaluate() override;
};

class OR final : public Primitive {
public:
    OR();
    void evaluate() override;
};

class NOT final : public SingleInput {
public:
    NOT();
    void evaluate() override;
};
