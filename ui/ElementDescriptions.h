#pragma once

#include "model/Circuit.h"

#include <QString>

// What a clock of the rate does: how long each level lasts and its period, in steps and in
// seconds at a window's step.
QString describeClockRate(int rate);

// An element's tool tip: its name, kind, number in the file, level and, for a CLOCK, its
// rate and period.
QString describeElement(const Circuit& circuit, const Primitive& element);
