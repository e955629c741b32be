#pragma once

#include "TDC.h"

// A valid surface that draws nothing, for measuring and testing the display operations.
class NullDC final : public TDC {
public:
    bool IsValid() const override { return true; }
    void DrawIcon(int, int, const TIcon&) override {}
    void MoveTo(TPoint) override {}
    void LineTo(TPoint) override {}
    void SelectObject(const TPen&) override {}
    void RestorePen() override {}
    void SetROP2(RasterOp) override {}
    void DrawLabel(const TRect&, std::string_view) override {}
    TSize TextExtent(std::string_view) const override { return {}; }
};
