#include "Primitive.h"

#include "Circuit.h"
#include "ElementKinds.h"

#include "ElementCommands.h"
#include "platform/TPopupMenu.h"

Primitive::Primitive(primID kind) : myIcon(kindOf(kind).icon), ID(kind) {}

void Primitive::edited() {
    if (owner)
        owner->noteEdit();
}

void Primitive::move(TPoint p) {
    if (position == p)
        return;
    position = p;
    edited();
}

void Primitive::AddToMenu(TPopupMenu* menu) {
    if (Link_to_input1)
        menu->AppendMenu(CM_DLINK1, "Remove Top Link");
    if (Link_to_input2)
        menu->AppendMenu(CM_DLINK2, "Remove Bottom Link");
}

Primitive* Primitive::link_input1(Primitive* link1) {
    if (Link_to_input1 != link1) {
        Link_to_input1 = link1;
        edited();
    }
    return Link_to_input1;
}

Primitive* Primitive::link_input2(Primitive* link2) {
    if (Link_to_input2 != link2) {
        Link_to_input2 = link2;
        edited();
    }
    return Link_to_input2;
}

void Primitive::setRate(int) {}

void Primitive::reset() {
    Temp_output = 0;
    Output = 0;
}

void Primitive::hit() {}

int16_t Primitive::getRate() const {
    return 0;
}

bool Primitive::operator==(const Primitive& temp) const {
    return Output == temp.Output && Temp_output == temp.Temp_output && position == temp.position &&
           Link_to_input1 == temp.Link_to_input1 && Link_to_input2 == temp.Link_to_input2 &&
           ID == temp.ID;
}
