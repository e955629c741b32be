/*
 * Runs test vectors on a Simulation and sets the levels read beside those expected. runTestVectors
 * first binds every column name to an element's position, and a name that fails ends the run
 * before any row. Otherwise one RowRunner takes the same simulation through the rows in order, and
 * a reset row changes its state without adding an outcome. Passing is not stored: passed and
 * describeFailure work it out from the outcome when asked.
 */
#include "VectorRunner.h"

#include "ElementKinds.h"
#include "ElementNames.h"
#include "platform/Translatable.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr std::size_t kNamedTwice = SIZE_MAX;

// The positions the header's names stand for, or the problem with them.
class Binding {
public:
    Binding(const TestVectors& vectors, const Circuit& circuit) {
        std::unordered_map<std::string, std::size_t> byName;
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            // A repeated name keeps its entry but loses its position, so duplicates matter only
            // when a column uses that name.
            const auto [at, added] = byName.emplace(columnName(circuit, i), i);
            if (!added)
                at->second = kNamedTwice;
        }
        const auto bind = [&](const std::vector<std::string>& names,
                              std::vector<std::size_t>& positions, bool switches) {
            for (const std::string& name : names) {
                // The first problem stands, also across the two calls below. The positions may
                // then be incomplete, so they are usable only while there is no problem.
                if (problem.pattern())
                    return;
                const auto found = byName.find(name);
                // The order counts: kNamedTwice is ruled out before circuit.at, since it is no
                // position.
                if (found == byName.end())
                    problem = Reason(translatable("Reason", "no element is named %1"), {name});
                else if (found->second == kNamedTwice)
                    problem =
                        Reason(translatable("Reason", "%1 names more than one element"), {name});
                else if (switches && circuit.at(found->second)->getID() != pSWITCH)
                    problem = Reason(translatable("Reason", "%1 is not a SWITCH"), {name});
                positions.push_back(found == byName.end() ? 0 : found->second);
            }
        };
        bind(vectors.inputNames, inputs, true);
        bind(vectors.outputNames, outputs, false);
    }

    Reason problem; // no pattern when every name is bound
    std::vector<std::size_t> inputs, outputs;
};

// Keeps references only, so the vectors, the binding and the simulation must outlive it.
class RowRunner {
public:
    RowRunner(const TestVectors& v, const Binding& b, Simulation& s)
        : vectors(v), binding(b), simulation(s), circuit(s.circuit()) {}

    RowOutcome run(const VectorRow& row) {
        for (std::size_t i = 0; i < row.inputs.size(); ++i) {
            // An 'x' input leaves its switch as earlier rows or a reset left it.
            if (row.inputs[i] != 'x')
                simulation.setSwitch(*circuit.at(binding.inputs[i]), row.inputs[i] == '1');
        }
        RowOutcome outcome{row.line, true, row.outputs, std::string(row.outputs.size(), '0')};
        // A row with a step count is read straight after those steps and stays marked as settled.
        // Otherwise the settler supplies the readings, where '~' matches neither '0' nor '1' and
        // so fails any checked output.
        if (vectors.hasSteps) {
            simulation.step(row.steps);
            for (std::size_t o = 0; o < binding.outputs.size(); ++o)
                outcome.actual[o] = circuit.at(binding.outputs[o])->getOutput() != 0 ? '1' : '0';
        } else {
            outcome.settled = settler.settle(simulation).settled;
            for (std::size_t o = 0; o < binding.outputs.size(); ++o)
                outcome.actual[o] = readingChar(settler.reading(binding.outputs[o]));
        }
        return outcome;
    }

private:
    const TestVectors& vectors;
    const Binding& binding;
    Simulation& simulation;
    const Circuit& circuit;
    Settler settler;
};

// Called once with the expected and once with the actual levels; filtering on the row itself makes
// both lists name the same outputs. Expected "10x" against actual "110" lists just the second
// output, as 0 and then as 1.
void appendLevels(std::string& text, const TestVectors& vectors, const RowOutcome& row,
                  const std::string& levels) {
    bool first = true;
    for (std::size_t o = 0; o < levels.size(); ++o) {
        if (row.expected[o] == 'x' || row.expected[o] == row.actual[o])
            continue;
        text += first ? "" : " ";
        text += vectors.outputNames[o] + '=' + levels[o];
        first = false;
    }
}

} // namespace

bool RowOutcome::passed() const {
    // Not settling fails the row even when every checked output matches.
    if (!settled)
        return false;
    for (std::size_t o = 0; o < expected.size(); ++o) {
        if (expected[o] != 'x' && expected[o] != actual[o])
            return false;
    }
    return true;
}

std::string RowOutcome::describeFailure(const TestVectors& vectors) const {
    std::string text = settled ? "" : "does not settle";
    std::string expectedText;
    appendLevels(expectedText, vectors, *this, expected);
    // Without differing outputs the text is "does not settle" alone, or empty for a row that
    // passed.
    if (expectedText.empty())
        return text;
    text += settled ? "expected " : ", expected ";
    text += expectedText + ", got ";
    appendLevels(text, vectors, *this, actual);
    return text;
}

std::size_t CircuitTestRun::passed() const {
    return static_cast<std::size_t>(
        std::count_if(rows.begin(), rows.end(), [](const RowOutcome& r) { return r.passed(); }));
}

CircuitTestRun runTestVectors(const TestVectors& vectors, Simulation& simulation,
                              const std::atomic<bool>* stop) {
    CircuitTestRun run;
    const Binding binding(vectors, simulation.circuit());
    if (binding.problem.pattern()) {
        run.problem = binding.problem.text();
        run.problemReason = binding.problem;
        return run;
    }
    RowRunner runner(vectors, binding, simulation);
    for (const VectorRow& row : vectors.rows) {
        // Looked at between rows, so a row already begun is finished and kept.
        if (stop && *stop)
            break;
        if (row.reset) {
            simulation.reset();
        } else {
            run.rows.push_back(runner.run(row));
        }
    }
    return run;
}
