// Every exported module, run by Icarus Verilog, must print after each edge exactly the
// levels torvane-sim prints after each step; Verilator's lint must accept it unwarned.

#include "HdlTools.h"
#include "RandomRun.h"
#include "TestBench.h"
#include "cli/SimRun.h"
#include "model/ElementKinds.h"
#include "model/Simulation.h"
#include "model/VerilogExport.h"
#include "model/VerilogNames.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kSteps = 200;
constexpr unsigned kBatches = 8;
constexpr unsigned kCircuitsPerBatch = 25;

struct Exported {
    std::string source; // what the circuit is, to find it again after a failure
    std::unique_ptr<Circuit> circuit;
    std::vector<Toggle> toggles;
    std::string moduleName;
    std::string verilogFile;
    std::vector<std::string> expected; // "STEP LEVELS" per step
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs torvane-sim on the circuit's file with its toggles, writing the module beside it
// with --verilog; keeps the lines it prints.
void runTorvaneSim(const TempFolder& folder, const std::string& name, Exported& e) {
    const std::string circuitFile = folder.file(name + ".cir");
    ASSERT_TRUE(e.circuit->save(circuitFile).ok());
    SimOptions options;
    options.inputPath = circuitFile;
    options.steps = kSteps;
    options.toggles = e.toggles;
    e.moduleName = name;
    e.verilogFile = folder.file(name + ".v");
    options.verilogPath = e.verilogFile;
    std::ostringstream out, err;
    ASSERT_EQ(runSimulation(options, out, err), kExitSuccess) << err.str();
    e.expected = linesOf(out.str());
}

std::string describe(const Exported& e) {
    std::string text;
    e.circuit->writeText(text);
    std::string toggles;
    for (const Toggle& t : e.toggles)
        toggles.append(" ")
            .append(std::to_string(t.element))
            .append("@")
            .append(std::to_string(t.step));
    return e.source + ", toggles" + toggles + ", file:\n" + text;
}

// The lines the bench prints, when the modules agree with torvane-sim: at the probe, number
// 0 and those past the last element name none and read low.
std::vector<std::string> benchLines(const std::vector<Exported>& all, uint64_t steps) {
    std::vector<std::string> lines;
    for (uint64_t s = 0; s <= steps; ++s) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::string& line = all[i].expected[s];
            const std::string levels = line.substr(line.find(' ') + 1);
            const std::string pastTheLast(std::bit_ceil(levels.size() + 1) - 1 - levels.size(),
                                          '0');
            lines.push_back(std::to_string(i) + " " + std::to_string(s) + " " + levels + " 0" +
                            levels + pastTheLast);
        }
    }
    return lines;
}

// Compiles the modules with the bench and runs it; the lines it prints, or a failure.
std::vector<std::string> simulate(const HdlTools& tools, const TempFolder& folder,
                                  const std::vector<Exported>& all, const std::string& bench) {
    std::string sources = shellQuoted(folder.write("bench.v", bench));
    for (const Exported& e : all)
        sources.append(" ").append(shellQuoted(e.verilogFile));
    const std::string program = folder.file("bench.vvp");
    const CommandResult compiled =
        runCommand(shellQuoted(tools.iverilog) + " -o " + shellQuoted(program) + " " + sources);
    EXPECT_TRUE(compiled.ok) << compiled.output;
    const CommandResult ran = runCommand(shellQuoted(tools.vvp) + " -n " + shellQuoted(program));
    EXPECT_TRUE(ran.ok) << ran.output;
    std::vector<std::string> lines;
    for (std::string& line : linesOf(ran.output)) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line.front())))
            lines.push_back(std::move(line));
    }
    return lines;
}

void expectSameLines(const std::vector<Exported>& all, const std::vector<std::string>& want,
                     const std::vector<std::string>& got) {
    ASSERT_EQ(got.size(), want.size()) << "the bench printed a different number of lines";
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (got[i] != want[i]) {
            const Exported& e = all[std::stoul(want[i].substr(0, want[i].find(' ')))];
            FAIL() << "wanted \"" << want[i] << "\", the module gave \"" << got[i] << "\"\n"
                   << describe(e);
        }
    }
}

// One run for all the modules: each is its own top module, which is all MULTITOP says.
void expectLintClean(const HdlTools& tools, const std::vector<Exported>& all) {
    std::string files;
    for (const Exported& e : all)
        files.append(" ").append(shellQuoted(e.verilogFile));
    const CommandResult lint =
        runCommand(shellQuoted(tools.verilator) + " --lint-only -Wall -Wno-MULTITOP" + files);
    EXPECT_TRUE(lint.ok) << lint.output;
}

void compareWithBench(const TempFolder& folder, const std::vector<Exported>& all,
                      const std::set<uint64_t>& resets = {}) {
    const HdlTools tools;
    std::vector<BenchedCircuit> benched;
    for (const Exported& e : all)
        benched.push_back({e.circuit.get(), e.moduleName, e.toggles});
    expectSameLines(all, benchLines(all, kSteps),
                    simulate(tools, folder, all, testBench(benched, kSteps, resets)));
    expectLintClean(tools, all);
}

// The lines a circuit window shows when Reset is chosen instead of the steps in `resets`
// and the switches are changed before the others; "STEP LEVELS" as torvane-sim prints.
std::vector<std::string> windowLines(const Circuit& original, const std::vector<Toggle>& toggles,
                                     const std::set<uint64_t>& resets) {
    Simulation simulation;
    EXPECT_TRUE(simulation.readCopyOf(original).ok());
    const Circuit& circuit = simulation.circuit();
    const auto line = [&circuit](uint64_t s) {
        std::string text = std::to_string(s) + " ";
        for (std::size_t i = 0; i < circuit.size(); ++i)
            text += circuit.at(i)->getOutput() != 0 ? '1' : '0';
        return text;
    };
    std::vector<std::string> lines{line(0)};
    for (uint64_t s = 1; s <= kSteps; ++s) {
        if (resets.contains(s)) {
            simulation.reset();
        } else {
            for (const Toggle& t : toggles) {
                if (t.step == s)
                    simulation.toggle(*circuit.at(static_cast<std::size_t>(t.element - 1)));
            }
            simulation.step();
        }
        lines.push_back(line(s));
    }
    return lines;
}

// The tests that run the HDL tools.
class HdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HdlTools().complete())
            GTEST_SKIP() << "iverilog, vvp or verilator is missing (scripts/install-deps test)";
    }
};

class VerilogComparison : public HdlTest, public ::testing::WithParamInterface<unsigned> {};
class VerilogShippedCircuits : public HdlTest {};
class VerilogSimultaneousToggles : public HdlTest {};
class VerilogReset : public HdlTest {};

// The random circuit of the seed, with the toggles of its run.
Exported& addRandomCircuit(std::vector<Exported>& all, unsigned seed, const std::string& what) {
    Exported& e = all.emplace_back();
    e.source = "random circuit of seed " + std::to_string(seed) + what;
    e.circuit = std::make_unique<Circuit>();
    e.toggles = RandomRun(*e.circuit, seed, kSteps).toggles;
    return e;
}

TEST_P(VerilogComparison, RandomCircuitsStepAsTorvaneSimDoes) {
    const TempFolder folder;
    std::vector<Exported> all;
    for (unsigned c = 0; c < kCircuitsPerBatch; ++c) {
        const unsigned seed = GetParam() * kCircuitsPerBatch + c + 1;
        Exported& e = addRandomCircuit(all, seed, "");
        runTorvaneSim(folder, "random_" + std::to_string(seed), e);
    }
    compareWithBench(folder, all);
}

INSTANTIATE_TEST_SUITE_P(Batches, VerilogComparison, ::testing::Range(0u, kBatches));

// Several toggles before one step, of one switch or of several, settle the lights once per
// toggle; the module, which sees only levels, settles them once. That gives the same levels
// wherever no LIGHT reads a later LIGHT.
TEST_F(VerilogSimultaneousToggles, AgreeWhereNoLightReadsALaterLight) {
    const TempFolder folder;
    std::vector<Exported> all;
    for (unsigned seed = 1; seed <= kCircuitsPerBatch; ++seed) {
        Exported& e = addRandomCircuit(all, seed, " without later lights read");
        Circuit& circuit = *e.circuit;
        e.toggles.clear();
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const Primitive* source = circuit.at(i)->getLink1();
            if (circuit.at(i)->getID() == pLIGHT && source && source->getID() == pLIGHT &&
                circuit.numberOf(source) > i + 1)
                circuit.link(circuit.at(i), Input::One, nullptr);
        }
        std::mt19937 random(seed);
        for (int round = 0; round < 3; ++round) {
            for (const Toggle& t : randomToggles(circuit, random, kSteps))
                e.toggles.push_back(t);
        }
        runTorvaneSim(folder, "together_" + std::to_string(seed), e);
    }
    compareWithBench(folder, all);
}

// What the random circuits of the batches reach, counted: each must occur.
std::map<std::string, int> featuresOfTheBatches() {
    std::map<std::string, int> seen;
    for (unsigned seed = 1; seed <= kBatches * kCircuitsPerBatch; ++seed) {
        Circuit circuit;
        seen["toggle"] += static_cast<int>(RandomRun(circuit, seed, kSteps).toggles.size());
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const Primitive& element = *circuit.at(i);
            seen[kindName(element.getID())]++;
            if (element.getID() == pCLOCK)
                seen[element.getRate() < 0    ? "negative rate"
                     : element.getRate() == 0 ? "zero rate"
                                              : "positive rate"]++;
            if (kindOf(element.getID()).inputs > 0 && !element.inputsLinked())
                seen["unlinked input"]++;
            for (const Primitive* link : {element.getLink1(), element.getLink2()}) {
                if (!link)
                    continue;
                const std::size_t from = circuit.numberOf(link) - 1;
                const std::string reader = element.getID() == pLIGHT ? "LIGHT" : "element";
                if (from == i)
                    seen["self-link"]++;
                else if (link->getLink1() == &element || link->getLink2() == &element)
                    seen["cycle of two"]++;
                seen[reader + (from > i ? " reads a later " : " reads an earlier ") +
                     (link->getID() == pLIGHT ? "LIGHT" : "element")]++;
            }
        }
    }
    return seen;
}

TEST(VerilogRandomCircuits, ReachEveryPeculiarCase) {
    const std::map<std::string, int> seen = featuresOfTheBatches();
    std::vector<std::string> wanted{"toggle",        "negative rate",  "zero rate",
                                    "positive rate", "unlinked input", "self-link",
                                    "cycle of two"};
    for (const ElementKind& kind : elementKinds())
        wanted.emplace_back(kind.name);
    for (const char* reader : {"LIGHT", "element"}) {
        for (const char* side : {" reads a later ", " reads an earlier "}) {
            for (const char* source : {"LIGHT", "element"})
                wanted.push_back(std::string(reader) + side + source);
        }
    }
    for (const std::string& feature : wanted)
        EXPECT_GT(seen.contains(feature) ? seen.at(feature) : 0, 2) << feature;
}

// The circuits the project ships, and every circuit file of the fuzzer's corpus that
// loads, with switches toggled at random steps.
TEST_F(VerilogShippedCircuits, StepAsTorvaneSimDoes) {
    const TempFolder folder;
    std::vector<Exported> all;
    unsigned seed = 1;
    for (const char* dir : {TORVANE_EXAMPLES_DIR, TORVANE_CORPUS_DIR}) {
        if (!fs::is_directory(dir))
            continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".cir")
                continue;
            auto circuit = std::make_unique<Circuit>();
            if (!circuit->load(entry.path().string()).ok() || circuit->empty())
                continue;
            Exported& e = all.emplace_back();
            e.source = entry.path().string();
            e.circuit = std::move(circuit);
            std::mt19937 random(seed);
            e.toggles = randomToggles(*e.circuit, random, kSteps);
            runTorvaneSim(folder, "shipped_" + std::to_string(seed++), e);
        }
    }
    ASSERT_GT(all.size(), 10u) << "too few circuits found in " << TORVANE_CORPUS_DIR;
    compareWithBench(folder, all);
}

// Reset at an edge clears every level as the window's Reset does, and keeps the clocks'
// counts: a clock of period 20 reset after 15 steps turns 5 steps later.
TEST_F(VerilogReset, ClearsLevelsAndKeepsClockCounts) {
    const std::set<uint64_t> resets{15, 16, 101};
    const TempFolder folder;
    std::vector<Exported> all;
    for (unsigned seed = 1; seed <= kCircuitsPerBatch; ++seed) {
        Exported& e = addRandomCircuit(all, seed, ", reset at 15, 16, 101");
        std::erase_if(e.toggles, [&resets](const Toggle& t) { return resets.contains(t.step); });
        e.moduleName = "reset_" + std::to_string(seed);
        e.verilogFile = folder.file(e.moduleName + ".v");
        ASSERT_TRUE(exportVerilog(*e.circuit, e.verilogFile).ok());
        e.expected = windowLines(*e.circuit, e.toggles, resets);
    }
    compareWithBench(folder, all, resets);
}

} // namespace
