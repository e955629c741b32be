#pragma once

#include "Circuit.h"
#include "ElementKinds.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// 64 rows of one circuit at once: one bit per row.
using RowWord = uint64_t;
constexpr std::size_t kRowsPerWord = 64;

// What settling read of one element in each of 64 rows: a bit of `unsettled` for a row
// where it kept no level, else its bit of `high`.
struct RowReadings {
    RowWord high = 0;
    RowWord unsettled = 0;
};

// A circuit stepped in 64 independent rows at once, each row a copy of the circuit as it
// stood when this was made, with its switches at levels of its own. Every element holds
// one machine word per level, one bit per row, and every kind's rule is one bitwise
// operation on those words, so a step costs about what one step of one row does. The
// rows step in lockstep, which keeps their clocks together: a clock's count is shared.
//
// It gives exactly what settling each row alone on the circuit gives (Settler, after
// setSwitch for each input in order), down to the order in which LIGHTs see each other.
class BitParallelCircuit {
public:
    explicit BitParallelCircuit(const Circuit& circuit);

    // From the circuit's state, sets the switches at `switches` to the levels in
    // `levels` (one word each, in order), then settles every row in `rows` and reads the
    // elements at `watched` into `readings`.
    void settle(std::span<const uint32_t> switches, std::span<const RowWord> levels, RowWord rows,
                std::span<const uint32_t> watched, std::span<RowReadings> readings);

private:
    struct Op {
        uint32_t self, input1, input2;
    };
    struct Ordered {
        StepRule rule;
        Op at;
    };
    // The gates of one rule in one phase.
    struct Run {
        StepRule rule;
        std::vector<Op> ops;
    };
    struct Clock {
        uint32_t self;
        int16_t period, count;
    };
    using Runs = std::vector<Run>;

    void plan(const Circuit& circuit);
    static void addToRuns(Runs& runs, StepRule rule, const Op& op);
    void start();
    void setSwitch(uint32_t position, RowWord level);
    void settleLights(RowWord rows);
    // One whole step; returns the rows in which some level changed.
    RowWord step();
    RowWord evaluate();
    RowWord evaluateRuns(const Runs& runs);
    RowWord setNext(uint32_t self, RowWord next) {
        pending[self] = next;
        return next ^ output[self];
    }
    void watch(RowWord stillChanging, std::span<const uint32_t> watched,
               std::span<RowReadings> readings);

    std::size_t size = 0;
    // The rows' levels, and what each step starts from.
    std::vector<RowWord> output, pending, startOutput, startPending;
    std::vector<uint32_t> held; // SWITCHes, and gates with an input unlinked
    std::vector<RowWord> lightsBefore;
    std::vector<RowWord> sawHigh, sawLow; // per watched element, while watching
    std::vector<Clock> clocks, startClocks;

    Runs beforeLights;            // gates that read later LIGHTs only
    std::vector<Ordered> inOrder; // the LIGHTs, and gates that read LIGHTs on both sides
    Runs afterLights;             // gates that read no LIGHT, or earlier ones only
    std::vector<uint32_t> highs, lows;
    std::vector<Op> lights; // every LIGHT, in circuit order
};
