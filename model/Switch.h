#pragma once

#include "Sources.h"

// The kind numbers (which files store, so they never change), the Add command ids and
// the picture ids.
inline constexpr primID pSWITCH{5};
inline constexpr AddCommandId CM_ADDSWITCH{7};
inline constexpr IconId IDI_SWITCHOFF{7};
inline constexpr IconId IDI_SWITCHON{8};

// A source the user toggles; its level changes only through hit and reset.
class SWITCH final : public Source {
public:
    SWITCH() : Source(pSWITCH) {}
    void AddToMenu(TPopupMenu* menu) override;
    void hit() override;
    void evaluate() override;
};
