/*
 * A wire dropped on input 2 is redirected to input 1, so one menu entry covers every link.
 */
#include "SingleInput.h"

#include "ElementCommands.h"
#include "platform/TPopupMenu.h"
#include "platform/Translatable.h"

void SingleInput::AddToMenu(TPopupMenu* menu) {
    if (Link_to_input1)
        menu->AppendMenu(CM_DLINK1, translatable("ElementMenu", "Remove Link"));
}

Primitive* SingleInput::link_input2(Primitive* link2) {
    return link_input1(link2);
}
