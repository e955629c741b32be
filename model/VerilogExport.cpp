#include "VerilogExport.h"

#include "Clock.h"
#include "ElementKinds.h"
#include "VerilogNames.h"
#include "platform/AtomicFile.h"
#include "platform/Translatable.h"

#include <bit>
#include <filesystem>
#include <vector>

namespace {

// The ports every module has through which any element's level can be read.
const std::string kProbePort = "probe";
const std::string kProbeLevelPort = "probe_level";

// Enough bits for every element number and for 0, which names none.
int probeWidth(std::size_t elements) {
    return std::bit_width(elements);
}

std::string elementComment(const Circuit& circuit, std::size_t position) {
    return "element " + std::to_string(position + 1) + ", " +
           kindName(circuit.at(position)->getID());
}

// Writes the module. Every level is a register updated at the edge; everything a step
// computes from them is a wire, declared after all it reads.
//
// The lights need care, because a step reads them at three moments: a toggle settles them
// from the levels before the step (`before`), the step's first pass makes each follow its
// input again (what the gates after it read), and after the commit they settle once more
// from the new levels, while every light is low until it is settled again. At each moment
// a light follows an earlier light's value of the same moment, but a later light's (or its
// own, when unlinked) value of the moment before; since a light only copies, each value
// comes down to one signal.
class ModuleWriter {
public:
    ModuleWriter(const Circuit& c, std::string_view moduleName)
        : circuit(c), names(c, moduleName), signals(c.size()) {
        nameSignals();
        followLights();
    }

    std::string write() {
        std::string logic = gateLogic();
        logic += lightLogic();
        std::string text = header();
        text += registers();
        text += toggleLogic();
        text += logic;
        text += outputs();
        text += probe();
        text += edge();
        text += "endmodule\n";
        return text;
    }

private:
    struct Signals {
        std::string level;        // before the step: register, or the SWITCH's input
        std::string next;         // after the step
        std::string count;        // CLOCK with a period over 1: steps since its last change
        std::string before;       // LIGHT: its level once a toggle settled the lights
        std::string settledOnHit; // LIGHT: what a toggle's settling gives it
        std::string last;         // SWITCH: its level at the last edge
        // LIGHT: whose level it has after the step's first pass, and whether that is the
        // element's level before the pass (`beforeStep`) rather than its plain level.
        std::size_t passedFrom = 0;
        bool passedBefore = false;
        bool beforeRead = false; // LIGHT: whether `before` is read
    };

    StepRule rule(std::size_t i) const { return kindOf(circuit.at(i)->getID()).rule; }
    bool isLight(std::size_t i) const { return rule(i) == StepRule::Light; }
    bool isSwitch(std::size_t i) const { return rule(i) == StepRule::Hold; }

    // The position an input reads; an unlinked input reads the element itself.
    std::size_t inputOf(std::size_t self, const Primitive* link) const {
        const std::size_t number = circuit.numberOf(link);
        return number == 0 ? self : number - 1;
    }

    int16_t periodOf(std::size_t i) const {
        return static_cast<const CLOCK*>(circuit.at(i))->getPeriod();
    }
    bool counts(std::size_t i) const { return rule(i) == StepRule::Clock && periodOf(i) > 1; }

    void nameSignals() {
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            Signals& s = signals[i];
            const std::string& name = names.element(i);
            s.level = isLight(i) ? names.claim(name + "_level") : name;
            s.next = isSwitch(i) ? name : names.claim(name + "_next");
            if (counts(i))
                s.count = names.claim(name + "_count");
            if (isLight(i))
                s.before = names.claim(name + "_before");
            if (isSwitch(i)) {
                s.last = names.claim(name + "_last");
                switches.push_back(i);
            }
        }
        if (!switches.empty())
            toggled = names.claim("toggled");
        levelArray = names.claim("levels");
    }

    void followLights() {
        for (std::size_t q = 0; q < circuit.size(); ++q) {
            if (isLight(q)) {
                const std::size_t from = inputOf(q, circuit.at(q)->getLink1());
                signals[q].settledOnHit =
                    isLight(from) && from < q ? signals[from].settledOnHit : signals[from].level;
            }
        }
        for (std::size_t q = 0; q < circuit.size(); ++q) {
            if (!isLight(q))
                continue;
            Signals& s = signals[q];
            const std::size_t from = inputOf(q, circuit.at(q)->getLink1());
            if (isLight(from) && from < q) {
                s.passedFrom = signals[from].passedFrom;
                s.passedBefore = signals[from].passedBefore;
            } else {
                s.passedFrom = from;
                s.passedBefore = isLight(from);
            }
        }
    }

    // What a gate at `reader` sees of the element at `from` during the step's first pass.
    std::string read(std::size_t reader, std::size_t from) {
        if (!isLight(from))
            return signals[from].level;
        if (from > reader)
            return beforeStep(from);
        const Signals& s = signals[from];
        return s.passedBefore ? beforeStep(s.passedFrom) : signals[s.passedFrom].level;
    }

    // A light's level before the step's first pass: as the last edge left it, or as a
    // toggle settled it. Without switches nothing toggles; an unlinked light never changes.
    std::string beforeStep(std::size_t light) {
        Signals& s = signals[light];
        if (switches.empty() || s.settledOnHit == s.level)
            return s.level;
        s.beforeRead = true;
        return s.before;
    }

    // The levels the lights settle to after the commit, when every light reads low.
    std::string settledAfterStep(std::size_t q, std::vector<std::string>& settled) const {
        const std::size_t from = inputOf(q, circuit.at(q)->getLink1());
        if (!isLight(from))
            return signals[from].next;
        return from < q ? settled[from] : "1'b0";
    }

    std::string header() const {
        std::string text =
            "// " + names.module() + ": a Torvane circuit of " + std::to_string(circuit.size()) +
            (circuit.size() == 1 ? " element" : " elements") + " as a clocked design.\n" +
            "// A rising edge of clk with rst low is one step of the circuit; "
            "with rst high it is Reset.\n" +
            "// Each SWITCH input must hold the switch's level at the step; an "
            "input that changed\n// since the last edge counts as toggled just "
            "before the step.\n";
        text += "module " + names.module() + " (\n";
        text += "    input wire clk,\n    input wire rst,\n";
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            if (isSwitch(i) || isLight(i))
                text += std::string("    ") + (isLight(i) ? "output" : "input") + " wire " +
                        names.element(i) + ", // " + elementComment(circuit, i) + '\n';
        }
        text += "    input wire [" + std::to_string(probeWidth(circuit.size()) - 1) + ":0] " +
                kProbePort + ", // an element's number, 1 to " + std::to_string(circuit.size()) +
                '\n';
        text += "    output wire " + kProbeLevelPort + " // the level of that element\n);\n";
        return text;
    }

    std::string registers() const {
        std::string text = "    // The levels before the step, all low at the start as after "
                           "loading.\n";
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const Signals& s = signals[i];
            if (!isSwitch(i))
                text += "    reg " + s.level + " = 1'b0; // " + elementComment(circuit, i) + '\n';
            if (!s.count.empty())
                text += "    reg [15:0] " + s.count + " = 16'd0; // " + elementComment(circuit, i) +
                        ": steps since its last change\n";
        }
        return text;
    }

    // Whether any switch input differs from its level at the last edge, a term per switch:
    // no signal is wider than a bit, since a simulator may build a wide one anew at every
    // evaluation, at a cost that grows with the square of its width.
    std::string anySwitchChanged() const {
        std::string text;
        for (std::size_t k = 0; k < switches.size(); ++k) {
            const Signals& s = signals[switches[k]];
            text += std::string(k == 0       ? ""
                                : k % 3 == 0 ? " |\n        "
                                             : " | ") +
                    "(" + s.level + " ^ " + s.last + ")";
        }
        return text;
    }

    bool anyBeforeRead() const {
        for (const Signals& s : signals) {
            if (s.beforeRead)
                return true;
        }
        return false;
    }

    std::string toggleLogic() const {
        if (!anyBeforeRead())
            return {};
        std::string text = "    // The switches' levels at the last edge: one that differs now "
                           "was toggled, which\n    // settles the lights before the step.\n";
        for (std::size_t i : switches)
            text +=
                "    reg " + signals[i].last + " = 1'b0; // " + elementComment(circuit, i) + '\n';
        text += "    wire " + toggled + " = " + anySwitchChanged() + ";\n";
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const Signals& s = signals[i];
            if (s.beforeRead)
                text += "    wire " + s.before + " = " + toggled + " ? " + s.settledOnHit + " : " +
                        s.level + "; // " + elementComment(circuit, i) + '\n';
        }
        return text;
    }

    // The next level of an element that is neither a SWITCH nor a LIGHT, by its kind's
    // rule; a kind with a new rule gets its Verilog here.
    std::string gateNext(std::size_t i) {
        const std::string& level = signals[i].level;
        switch (rule(i)) {
        case StepRule::High:
            return "1'b1";
        case StepRule::Low:
            return "1'b0";
        case StepRule::Clock:
            return counts(i) ? clockTurns(i) + " ? ~" + level + " : " + level : "~" + level;
        case StepRule::And:
            return linked(i) ? firstInput(i) + " & " + secondInput(i) : level;
        case StepRule::Or:
            return linked(i) ? firstInput(i) + " | " + secondInput(i) : level;
        case StepRule::Xor:
            return linked(i) ? firstInput(i) + " ^ " + secondInput(i) : level;
        case StepRule::Nand:
            return linked(i) ? "~(" + firstInput(i) + " & " + secondInput(i) + ")" : level;
        case StepRule::Nor:
            return linked(i) ? "~(" + firstInput(i) + " | " + secondInput(i) + ")" : level;
        case StepRule::Xnor:
            return linked(i) ? "~(" + firstInput(i) + " ^ " + secondInput(i) + ")" : level;
        case StepRule::Not:
            return linked(i) ? "~" + firstInput(i) : level;
        case StepRule::Hold:
        case StepRule::Light:
            break;
        }
        return level;
    }

    // A gate with an input unlinked holds its level.
    bool linked(std::size_t i) const { return circuit.at(i)->inputsLinked(); }
    std::string firstInput(std::size_t i) { return read(i, inputOf(i, circuit.at(i)->getLink1())); }
    std::string secondInput(std::size_t i) {
        return read(i, inputOf(i, circuit.at(i)->getLink2()));
    }

    // What the element reads, for the comment beside its rule.
    std::string inputsComment(std::size_t i) const {
        const Primitive& element = *circuit.at(i);
        const int inputs = kindOf(element.getID()).inputs;
        if (rule(i) == StepRule::Clock)
            return ", period " + std::to_string(periodOf(i));
        if (inputs == 0)
            return {};
        if (!element.inputsLinked())
            return isLight(i) ? ", unlinked: low after every step"
                              : ", holds: an input is unlinked";
        std::string text =
            ", reads element " + std::to_string(circuit.numberOf(element.getLink1()));
        if (inputs == 2)
            text += " and element " + std::to_string(circuit.numberOf(element.getLink2()));
        return text;
    }

    std::string clockTurns(std::size_t i) const {
        return "(" + signals[i].count + " == 16'd" + std::to_string(periodOf(i) - 1) + ")";
    }

    std::string gateLogic() {
        std::string text = "    // The levels after the step.\n";
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            if (isSwitch(i) || isLight(i))
                continue;
            text += "    wire " + signals[i].next + " = " + gateNext(i) + "; // " +
                    elementComment(circuit, i) + inputsComment(i) + '\n';
        }
        return text;
    }

    std::string lightLogic() const {
        std::string text;
        std::vector<std::string> settled(circuit.size());
        for (std::size_t q = 0; q < circuit.size(); ++q) {
            if (!isLight(q))
                continue;
            settled[q] = settledAfterStep(q, settled);
            text += "    wire " + signals[q].next + " = " + settled[q] + "; // " +
                    elementComment(circuit, q) + inputsComment(q) + '\n';
        }
        return text;
    }

    std::string outputs() const {
        std::string text;
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            if (isLight(i))
                text += "    assign " + names.element(i) + " = " + signals[i].level + ";\n";
        }
        return text;
    }

    // Every level in an array by number, read at the probe: a read at one variable index
    // costs a simulator the same at any size, where a choice among every level may not
    // (Verilator makes a `case` one expression as large as the circuit, which the C++
    // compiler then needs gigabytes for).
    std::string probe() const {
        std::string text = "    // Every level by number, read through the probe; number 0 names "
                           "no element.\n";
        text += "    wire " + levelArray + " [0:" + std::to_string(circuit.size()) + "];\n";
        text += "    assign " + levelArray + "[0] = 1'b0;\n";
        for (std::size_t i = 0; i < circuit.size(); ++i)
            text += "    assign " + levelArray + "[" + std::to_string(i + 1) +
                    "] = " + signals[i].level + ";\n";
        return text + "    assign " + kProbeLevelPort + " = " + probeRead() + ";\n";
    }

    // A probe that can hold a number past the last element reads low there; one that
    // cannot needs no comparison (Verilator's lint calls it constant).
    std::string probeRead() const {
        const std::string read = levelArray + "[" + kProbePort + "]";
        if (std::has_single_bit(circuit.size() + 1))
            return read;
        return kProbePort + " <= " + std::to_string(probeWidth(circuit.size())) + "'d" +
               std::to_string(circuit.size()) + " ? " + read + " : 1'b0";
    }

    std::string edge() const {
        const bool toggles = anyBeforeRead();
        std::string reset, step;
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const Signals& s = signals[i];
            if (isSwitch(i)) {
                if (toggles) {
                    reset += "            " + s.last + " <= 1'b0;\n";
                    step += "            " + s.last + " <= " + s.level + ";\n";
                }
                continue;
            }
            reset += "            " + s.level + " <= 1'b0;\n";
            step += "            " + s.level + " <= " + s.next + ";\n";
            if (!s.count.empty())
                step += "            " + s.count + " <= " + clockTurns(i) +
                        " ? 16'd0 : " + s.count + " + 16'd1;\n";
        }
        return "    // Reset clears every level and keeps the clocks' counts.\n"
               "    always @(posedge clk) begin\n        if (rst) begin\n" +
               reset + "        end else begin\n" + step + "        end\n    end\n";
    }

    const Circuit& circuit;
    VerilogNames names;
    std::vector<Signals> signals;
    std::vector<std::size_t> switches;
    std::string toggled, levelArray;
};

} // namespace

FileResult writeVerilog(const Circuit& circuit, std::string_view moduleName, std::string& text) {
    if (circuit.empty())
        return FileResult::failure(Reason(
            translatable("Reason", "the circuit has no elements, so there is no module to write")));
    text = ModuleWriter(circuit, moduleName).write();
    return FileResult::success();
}

FileResult exportVerilog(const Circuit& circuit, const std::string& path) {
    std::string text;
    FileResult result = writeVerilog(circuit, verilogModuleName(path), text);
    if (!result.ok())
        return result;
    Reason failure = writeFileAtomically(path, text);
    return failure.pattern() ? FileResult::failure(std::move(failure)) : FileResult::success();
}

std::string verilogModuleName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}
