#pragma once

#include "model/Circuit.h"

#include <QString>

// What a clock of the rate does: how long each level lasts and its period, in steps and,
// at a window speed of so many steps a second, in seconds (none at StepPacer::kMaximum,
// whose pace is the computer's).
QString describeClockRate(int rate, int stepsPerSecond);

// An element's tool tip: its name, kind, number in the file, level and, for a CLOCK, its
// rate and period at the window's speed.
QString describeElement(const Circuit& circuit, const Primitive& element, int stepsPerSecond);
