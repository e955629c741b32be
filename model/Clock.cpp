/*
 * Keeps a clock's rate only as its period, and steps it by writing the pending level alone.
 */
#include "Clock.h"

#include "ElementCommands.h"
#include "platform/TPopupMenu.h"
#include "platform/Translatable.h"

void CLOCK::AddToMenu(TPopupMenu* menu) {
    menu->AppendMenu(CM_SETDATA, translatable("ElementMenu", "Set Clk Rate"));
}

void CLOCK::setRate(int rate) {
    const int16_t newPeriod = periodOf(rate);
    // Comparing periods rather than rates needs no stored rate: rate 3 gives 30, and edited() runs
    // only when that differs.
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
