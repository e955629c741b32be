#include "Display.h"

#include "Pins.h"
#include "WirePens.h"
#include "model/Circuit.h"
#include "model/ElementKinds.h"
#include "platform/TDC.h"

namespace {

// The wire into one input, from its pin to the source's output pin.
void drawInputWire(TDC& dc, const Primitive& element, const Primitive* source, TSize pin) {
    if (!source)
        return;
    dc.MoveTo(element.getPosition() + pin);
    dc.SelectObject(wirePen(source->getOutput()));
    dc.LineTo(source->getPosition() + kOutputPin);
    dc.RestorePen();
}

} // namespace

void display(const Primitive& element, TDC& dc) {
    const TPoint at = element.getPosition();
    dc.DrawIcon(at.x, at.y, element.getIcon());
    const int inputs = kindOf(element.getID()).inputs;
    drawInputWire(dc, element, element.getLink1(), inputPin(inputs, Input::One));
    drawInputWire(dc, element, element.getLink2(), inputPin(inputs, Input::Two));
}

void displayAll(const Circuit& circuit, TDC& dc) {
    for (std::size_t i = 0; i < circuit.size(); ++i)
        display(*circuit.at(i), dc);
}
