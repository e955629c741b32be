#pragma once

#include "Sources.h"

// A source the user toggles; its level changes only through hit and reset.
class SWITCH final : public Source {
public:
    SWITCH();
    void AddToMenu(TPopupMenu* menu) override;
    void hit() override;
    void evaluate() override;
};
