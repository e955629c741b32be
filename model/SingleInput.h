#pragma once

#include "Primitive.h"

// Elements with one input (NOT and LIGHT): a wire dropped on either half of the icon
// lands on input 1, and the wire is drawn from the middle of the left edge.
class SingleInput : public Primitive {
public:
    void AddToMenu(TPopupMenu* menu) override;
    Primitive* link_input2(Primitive* link2) override;

protected:
    using Primitive::Primitive;
};
