#pragma once

#include "CircuitState.h"
#include "ElementKinds.h"

#include <array>
#include <cstdint>
#include <vector>

class Circuit;

// The order of a step's blocks, one per StepRule: the LIGHTs first, as every other rule
// must see their levels of this pass; the elements that hold (SWITCHes, and gates with an
// unlinked input) last.
constexpr std::array kBlockOrder{StepRule::Light, StepRule::And,  StepRule::Or,   StepRule::Xor,
                                 StepRule::Nand,  StepRule::Nor,  StepRule::Xnor, StepRule::Not,
                                 StepRule::Clock, StepRule::High, StepRule::Low,  StepRule::Hold};
constexpr std::size_t kStepRules = kBlockOrder.size();

// What a step's first pass evaluates: one block of cells per rule, each element's cell in
// its rule's block (the plan arranges the circuit's state so), with every input given by
// the cell it reads. The plan is derived from the kinds and links alone and made afresh
// after they change.
//
// The blocks give the levels that evaluating in circuit order gives. Only a LIGHT changes a
// level during the pass, and the LIGHTs go first, in circuit order, in place; so every
// other element sees the new level of a LIGHT, which is right for one before it in the
// circuit. An element that reads a LIGHT after it must see that LIGHT's old level: it
// reads a copy taken before the pass, in a cell past the elements'.
class EvaluationPlan {
public:
    // Not copied: a plan's runs point into its own lists (a move takes those along).
    EvaluationPlan() = default;
    EvaluationPlan(const EvaluationPlan&) = delete;
    EvaluationPlan& operator=(const EvaluationPlan&) = delete;
    EvaluationPlan(EvaluationPlan&&) = default;
    EvaluationPlan& operator=(EvaluationPlan&&) = default;

    // Makes room for this many elements, so that planning during a step allocates nothing.
    void reserve(std::size_t elements);
    void invalidate() { valid = false; }
    bool current() const { return valid; }
    // Some levels were cleared outside a step: the constant sources must be set again.
    void levelsCleared() { constantsSet = false; }
    // Plans afresh if the kinds or links changed since the last plan, and arranges the
    // state and the elements' cells in the plan's order.
    void update(const Circuit& circuit, CircuitState& state) {
        if (!valid)
            replan(circuit, state);
    }

    // A step: the first pass, then every element takes its pending level; and the same
    // followed by settleLights, in one go.
    void step(CircuitState& state);
    void stepAndSettleLights(CircuitState& state);
    // Evaluates every LIGHT in circuit order.
    void settleLights(CircuitState& state) const;

private:
    struct Block {
        uint32_t first = 0, end = 0; // cells
        uint32_t inputs = 0;         // where its inputs start in the plan's list
    };
    // Inputs as cells, in 16 bits while every cell a circuit of the reserved size can have
    // fits, so that the inputs of the largest file's circuit take half the cache.
    // What a step needs of a block, ready made, so that it only loads it.
    template <class Cell> struct Run {
        const Cell* inputs = nullptr;
        uint32_t first = 0, size = 0; // cells
    };
    template <class Cell> struct Inputs {
        std::vector<Cell> cells;  // each block's inputs, one or two per element
        std::vector<Cell> copies; // pairs: a LIGHT's cell, the cell of its old level
        std::array<Run<Cell>, kStepRules> runs{}; // by rule
    };

    void replan(const Circuit& circuit, CircuitState& state);
    void plan(const Circuit& circuit);
    void placeCells(const Circuit& circuit);
    template <class Cell> void planInputs(const Circuit& circuit, Inputs<Cell>& inputs);
    using Columns = CircuitState::StepColumns;
    template <class Cell, bool settled> void run(const Inputs<Cell>& inputs, CircuitState& state);
    template <StepRule rule, class Cell> void runBlock(const Run<Cell>& r, const Columns& c) const;
    template <class Cell> void settle(const Inputs<Cell>& inputs, CircuitState& state) const;

    std::array<Block, kStepRules> blocks{}; // by rule
    Inputs<uint16_t> narrow;
    Inputs<uint32_t> wide;
    bool wideCells = false;
    std::vector<StepRule> ruleAt;      // by position
    std::vector<uint32_t> cellAt;      // by position: the cell the plan gives it
    std::vector<uint32_t> fromCell;    // by new cell: the element's cell before
    std::vector<uint32_t> copyOfLight; // by position: 0, or the cell of a LIGHT's copy
    std::size_t reserved = 0;
    bool valid = false;
    // Whether every HIGH and LOW has its level pending, which only a reset or a new plan
    // undoes: until then a step need not set them again.
    bool constantsSet = false;
};
