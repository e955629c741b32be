#pragma once

#include "Geometry.h"
#include "TIcon.h"
#include "TPen.h"
#include "TTextMeasure.h"

#include <string_view>

// How line pixels combine with what is already on the surface.
enum class RasterOp : uint8_t {
    CopyPen,  // ordinary drawing
    NotXorPen // complement of (pen XOR destination), used to show a dragged element
};

// The drawing surface that elements and circuits paint on. Implementations: the Qt
// painter surface of the application, a surface that draws nothing, and test recorders.
// It measures text in the font it draws labels in.
class TDC : public TTextMeasure {
public:
    virtual bool IsValid() const = 0;
    virtual void DrawIcon(int x, int y, const TIcon& icon) = 0;
    virtual void MoveTo(TPoint p) = 0;
    virtual void LineTo(TPoint p) = 0;
    // Selects a pen; RestorePen puts back the pen that was current before it.
    virtual void SelectObject(const TPen& pen) = 0;
    virtual void RestorePen() = 0;
    virtual void SetROP2(RasterOp op) = 0;
    // Fills the box with the background and writes the text centred in it, touching no
    // pixel outside the box, whatever the raster operation.
    virtual void DrawLabel(const TRect& box, std::string_view text) = 0;
};
