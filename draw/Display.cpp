// The display operations of the elements and of the circuit. Each element draws its icon
// and then the wires into its inputs; a wire belongs to the element it feeds.

#include "Pins.h"
#include "WirePens.h"
#include "model/Circuit.h"
#include "model/Light.h"
#include "model/SingleInput.h"
#include "platform/TDC.h"

void Primitive::drawInputWire(TDC& dc, const Primitive* source, TSize pin) const {
    if (!source)
        return;
    dc.MoveTo(position + pin);
    dc.SelectObject(wirePen(source->getOutput()));
    dc.LineTo(source->getPosition() + kOutputPin);
    dc.RestorePen();
}

void Primitive::display(TDC& dc) {
    dc.DrawIcon(position.x, position.y, myIcon);
    drawInputWire(dc, Link_to_input1, kInput1Pin);
    drawInputWire(dc, Link_to_input2, kInput2Pin);
}

void SingleInput::display(TDC& dc) {
    dc.DrawIcon(position.x, position.y, myIcon);
    drawInputWire(dc, Link_to_input1, kSingleInputPin);
}

// A light shows its input's level at the moment it is drawn.
void LIGHT::display(TDC& dc) {
    evaluate();
    SingleInput::display(dc);
}

void Circuit::displayAll(TDC& cdc) {
    for (const auto& element : primitives)
        element->display(cdc);
}
