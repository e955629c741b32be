/*
 * Turns the text of a vector file into actions on a simulation and collects a message for each row
 * that fails. The first line with words becomes a Header, which ties each column to an element of
 * the circuit; every later one is a reset or a row for runRow. A row sets switches, runs the
 * circuit and compares levels. Nothing is reset between rows by itself, so each row starts from
 * the state the one before it left.
 */
#include "VectorRunner.h"

#include "model/ElementKinds.h"
#include "model/ElementNames.h"

#include <map>
#include <optional>
#include <sstream>

namespace {

std::vector<std::string> wordsOf(const std::string& line) {
    // Without a # find gives npos, and substr then takes the whole line.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::vector<Level> levelsOf(const Circuit& circuit) {
    std::vector<Level> levels;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        levels.push_back(circuit.at(i)->getOutput());
    return levels;
}

bool settle(Simulation& simulation) {
    // Allows one step more than there are elements, so 8 elements get up to 9 steps. A circuit
    // already at rest still takes one, since rest shows only as a step that changes no level.
    for (std::size_t i = 0; i <= simulation.circuit().size(); ++i) {
        const std::vector<Level> before = levelsOf(simulation.circuit());
        simulation.step();
        if (levelsOf(simulation.circuit()) == before)
            return true;
    }
    return false;
}

// The lists follow the order of the columns. The pointers belong to the circuit, so its elements
// must outlive the header.
struct Header {
    bool steps = false;
    std::vector<Primitive*> inputs;
    std::vector<std::string> outputNames;
    std::vector<Primitive*> outputs;
};

std::optional<Header> readHeader(const Circuit& circuit, std::vector<std::string> words,
                                 std::string& fault) {
    std::map<std::string, Primitive*> named;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        named[elementName(circuit, i)] = circuit.at(i);
    Header header;
    if (!words.empty() && words.front() == "steps") {
        header.steps = true;
        words.erase(words.begin());
    }
    bool outputs = false;
    for (const std::string& word : words) {
        if (word == "|") {
            outputs = true;
            continue;
        }
        Primitive* element = named.count(word) ? named[word] : nullptr;
        // Before the | only switches will do, because runRow sets inputs through setSwitch; after
        // it, any kind can be checked.
        if (!element || (!outputs && element->getID() != pSWITCH)) {
            fault = "no " + std::string(outputs ? "element " : "SWITCH ") + word;
            return std::nullopt;
        }
        if (outputs) {
            header.outputs.push_back(element);
            header.outputNames.push_back(word);
        } else {
            header.inputs.push_back(element);
        }
    }
    if (!outputs)
        fault = "no | in the header";
    return outputs ? std::optional(header) : std::nullopt;
}

// The row's failure, or an empty text.
std::string runRow(Simulation& simulation, const Header& header,
                   const std::vector<std::string>& values) {
    const std::size_t first = header.steps ? 1 : 0;
    // Two inputs and one output need 3 values, or 4 with a steps column, whose value comes first.
    if (values.size() != first + header.inputs.size() + header.outputs.size())
        return "wrong number of values";
    for (std::size_t i = 0; i < header.inputs.size(); ++i) {
        // An x leaves the switch as an earlier row or a reset left it.
        if (values[first + i] != "x")
            simulation.setSwitch(*header.inputs[i], values[first + i] == "1");
    }
    // With a steps column the circuit runs exactly that many steps and need not come to rest.
    if (header.steps)
        simulation.step(std::stoull(values[0]));
    else if (!settle(simulation))
        return "does not settle";
    std::string expected;
    std::string got;
    for (std::size_t i = 0; i < header.outputs.size(); ++i) {
        const std::string& value = values[first + header.inputs.size() + i];
        const std::string level = header.outputs[i]->getOutput() ? "1" : "0";
        if (value != "x" && value != level) {
            // Mismatches are gathered, so one message names every wrong output of the row, as in
            // "expected LIGHT_7=1, got LIGHT_7=0".
            expected += " " + header.outputNames[i] + "=" + value;
            got += " " + header.outputNames[i] + "=" + level;
        }
    }
    return expected.empty() ? std::string() : "expected" + expected + ", got" + got;
}

} // namespace

std::vector<std::string> runVectors(Simulation& simulation, const std::string& text) {
    std::istringstream in(text);
    std::optional<Header> header;
    std::vector<std::string> failures;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so messages give the line's place in
        // the text.
        ++lineNumber;
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty())
            continue;
        std::string failure;
        if (!header) {
            header = readHeader(simulation.circuit(), words, failure);
            // No row can be read without its columns, so a bad header ends the run, while a
            // failing row does not.
            if (!header)
                return {std::to_string(lineNumber) + ": " + failure};
        } else if (words == std::vector<std::string>{"reset"}) {
            simulation.reset();
        } else {
            failure = runRow(simulation, *header, words);
        }
        if (!failure.empty())
            failures.push_back(std::to_string(lineNumber) + ": " + failure);
    }
    if (!header)
        failures.push_back("no header");
    return failures;
}
