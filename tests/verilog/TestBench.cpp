/*
 * Builds the source of a Verilog module by joining strings; nothing is run here. Each circuit gets
 * an Instance whose name prefixes its signals, so many modules share one bench and one clock. The
 * declarations come first, then a single initial block that, in each step, sets rst and the
 * switches, raises clk, prints a line per circuit and lowers clk. The helpers return fragments
 * that must agree on signal names: the printing code calls the task and reads the register that
 * the declarations wrote.
 */
#include "TestBench.h"

#include "model/ElementKinds.h"
#include "model/VerilogNames.h"

#include <bit>
#include <map>

namespace {

// Refers into the vector given to testBench, so it must not outlive that call.
struct Instance {
    std::string name; // of the instance, and the prefix of the bench's signals for it
    const BenchedCircuit& benched;
    VerilogNames names;
};

std::string switchRegister(const Instance& instance, std::size_t position) {
    return instance.name + "_" + instance.names.element(position);
}

// The highest number the module's probe can hold.
std::size_t highestProbe(const Circuit& circuit) {
    // For 5 elements bit_ceil(6) - 1 = 7, three bits; for 8 elements bit_ceil(9) - 1 = 15, four
    // bits. The probe's width in declarations comes from bit_width of the same size and must
    // match.
    return std::bit_ceil(circuit.size() + 1) - 1;
}

// A task that reads every number the probe can hold, from 0 up, into `_probed` from its
// leftmost bit.
std::string probeTask(const std::string& name, const std::string& highest) {
    const std::string probe = name + "_probe";
    std::string text = "    task " + name + "_read;\n        integer e;\n        begin\n";
    // The loop counts in an integer because the probe register cannot exceed the highest number:
    // counting in it would wrap to 0 and never end.
    text += "            for (e = 0; e <= " + highest + "; e = e + 1) begin\n";
    text += "                " + probe + " = e;\n";
    // The delay lets the level follow the new number before it is stored.
    text += "                #1 " + name + "_probed[" + highest + " - e] = " + probe + "_level;\n";
    return text + "            end\n        end\n    endtask\n";
}

std::string declarations(const Instance& in) {
    const Circuit& circuit = *in.benched.circuit;
    std::string text;
    std::string ports = "(.clk(clk), .rst(rst)";
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        if (circuit.at(i)->getID() != pSWITCH)
            continue;
        text += "    reg " + switchRegister(in, i) + " = 1'b0;\n";
        ports += ", ." + in.names.element(i) + "(" + switchRegister(in, i) + ")";
    }
    const std::string highest = std::to_string(highestProbe(circuit));
    text += "    reg [" + std::to_string(std::bit_width(circuit.size()) - 1) + ":0] " + in.name +
            "_probe = 0;\n    wire " + in.name + "_probe_level;\n    reg [" + highest + ":0] " +
            in.name + "_probed;\n";
    text += "    " + in.names.module() + " " + in.name + " " + ports + ", .probe(" + in.name +
            "_probe), .probe_level(" + in.name + "_probe_level));\n";
    return text + probeTask(in.name, highest);
}

std::string display(const Instance& in, std::size_t index, const std::string& step) {
    const Circuit& circuit = *in.benched.circuit;
    std::string named;
    // The first item of a concatenation is its leftmost, so %b prints the levels in circuit order.
    for (std::size_t i = 0; i < circuit.size(); ++i)
        named += (i == 0 ? "" : ", ") + in.name + "." + in.names.element(i);
    return "            " + in.name + "_read;\n            $display(\"" + std::to_string(index) +
           " %0d %b %b\", " + step + ", {" + named + "}, " + in.name + "_probed);\n";
}

std::string toggles(const Instance& in) {
    // A Verilog case runs just the first item that matches, so the toggles of one step are
    // gathered under one label. Two toggles of the same switch stay two inversions, run in order,
    // and cancel out.
    std::map<uint64_t, std::vector<long>> byStep;
    for (const Toggle& t : in.benched.toggles)
        byStep[t.step].push_back(t.element);
    if (byStep.empty())
        return {};
    std::string text = "            case (s)\n";
    for (const auto& [step, elements] : byStep) {
        text += "            " + std::to_string(step) + ": begin\n";
        for (const long element : elements) {
            // Toggles number elements from 1, positions start at 0.
            const std::string reg = switchRegister(in, static_cast<std::size_t>(element - 1));
            text += "                " + reg + " = ~" + reg + ";\n";
        }
        text += "            end\n";
    }
    return text + "            default: ;\n            endcase\n";
}

std::string resetSwitches(const Instance& in) {
    std::string text;
    const Circuit& circuit = *in.benched.circuit;
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        if (circuit.at(i)->getID() == pSWITCH)
            text += "                " + switchRegister(in, i) + " = 1'b0;\n";
    }
    return text;
}

} // namespace

std::string testBench(const std::vector<BenchedCircuit>& circuits, uint64_t steps,
                      const std::set<uint64_t>& resets) {
    std::vector<Instance> instances;
    instances.reserve(circuits.size());
    for (std::size_t i = 0; i < circuits.size(); ++i)
        instances.push_back({std::string("c").append(std::to_string(i)), circuits[i],
                             VerilogNames(*circuits[i].circuit, circuits[i].moduleName)});
    std::string text = "module bench;\n    reg clk = 1'b0;\n    reg rst = 1'b0;\n    integer s;\n";
    for (const Instance& in : instances)
        text += declarations(in);
    std::string resetCases;
    for (const uint64_t step : resets)
        resetCases += (resetCases.empty() ? "" : ", ") + std::to_string(step);
    // Lets the initial values settle before the lines of step 0.
    text += "    initial begin\n        #1;\n";
    for (std::size_t i = 0; i < instances.size(); ++i)
        text += display(instances[i], i, "0");
    text += "        for (s = 1; s <= " + std::to_string(steps) + "; s = s + 1) begin\n";
    // Without resets the case item would have no label, and rst just keeps its initial 0.
    if (!resets.empty()) {
        // Lowering rst first limits it to the listed edges: after a reset at 16 it is low again
        // for 17.
        text += "            rst = 1'b0;\n            case (s)\n            " + resetCases +
                ": begin\n                rst = 1'b1;\n";
        for (const Instance& in : instances)
            text += resetSwitches(in);
        text += "            end\n            default: ;\n            endcase\n";
    }
    // These run after a reset has cleared the switches, so a single toggle at a reset step would
    // raise its switch again; the reset test drops such toggles beforehand.
    for (const Instance& in : instances)
        text += toggles(in);
    // The first delay lets the inputs settle while clk is still low, the second lets the levels
    // settle after the edge.
    text += "            #1 clk = 1'b1;\n            #1;\n";
    for (std::size_t i = 0; i < instances.size(); ++i)
        text += display(instances[i], i, "s");
    text += "            clk = 1'b0;\n        end\n        $finish;\n    end\nendmodule\n";
    return text;
}
