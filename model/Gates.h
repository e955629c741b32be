#pragma once

#include "Primitive.h"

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

class NOT final : public Primitive {
public:
    NOT();
    void AddToMenu(TPopupMenu* menu) override;
    Primitive* link_input2(Primitive* link2) override;
    void display(TDC& dc) override;
    void evaluate() override;
};
