#pragma once

#include "SingleInput.h"

// An output lamp with one input. It copies its input's level straight into Output when
// it evaluates (and before it is drawn) and never touches Temp_output, so every commit
// turns it low again until the next evaluation.
class LIGHT final : public SingleInput {
public:
    LIGHT();
    void reset() override;
    void display(TDC& dc) override;
    void evaluate() override;

private:
    TIcon myIconOn{IDI_LIGHTON};
    TIcon myIconOff{IDI_LIGHTOFF};
};
