#include "Clock.h"

#include "ElementCommands.h"
#include "platform/TPopupMenu.h"
#include "platform/Translatable.h"

CLOCK::CLOCK() : Source(pCLOCK) {}

void CLOCK::AddToMenu(TPopupMenu* menu) {
    menu->AppendMenu(CM_SETDATA, translatable("ElementMenu", "Set Clk Rate"));
}

// The period is the product truncated to 16 bits, as a 16-bit multiplication gives it.
void CLOCK::setRate(int rate) {
    const auto newPeriod = static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<unsigned>(rate) * unsigned{kStepsPerRate}));
    if (newPeriod == state(Counter::Period))
        return;
    state(Counter::Period) = newPeriod;
    edited();
}

int16_t CLOCK::getRate() const {
    return static_cast<int16_t>(state(Counter::Period) / kStepsPerRate);
}

void CLOCK::evaluate() {
    state(Field::Pending) =
        tick(state(Counter::Count), state(Counter::Period), state(Field::Pending));
}
