#include "Clock.h"

#include "ElementCommands.h"
#include "platform/TPopupMenu.h"

namespace {
// The clock counts in 16 bits; wrapping is what a 16-bit counter does.
int16_t wrap16(int value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value));
}
} // namespace

CLOCK::CLOCK() : Source(pCLOCK) {}

void CLOCK::AddToMenu(TPopupMenu* menu) {
    menu->AppendMenu(CM_SETDATA, "Set Clk Rate");
}

void CLOCK::setRate(int rate) {
    const int16_t newPeriod =
        wrap16(static_cast<int>(static_cast<unsigned>(rate) * unsigned{kStepsPerRate}));
    if (newPeriod == period)
        return;
    period = newPeriod;
    edited();
}

int16_t CLOCK::getRate() const {
    return static_cast<int16_t>(period / kStepsPerRate);
}

void CLOCK::evaluate() {
    count = wrap16(count + 1);
    if (count >= period) {
        Temp_output = Temp_output == 0 ? 1 : 0;
        count = 0;
    }
}
