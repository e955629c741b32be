/*
 * Runs the simulator inside the test process and checks its exit status, its two text streams and
 * the files it leaves. The tests write a circuit into a temporary folder, set options for it and
 * run it with streams of their own in place of the console. A printed line holds the step number
 * and one digit for each element in file order. Toggles act before the update of their step, and
 * lights settle after loading, after each toggle and after each step. Fixed circuits are compared
 * with literal text, random ones with a reference model.
 */
#include "cli/SimRun.h"
#include "model/Circuit.h"
#include "model/ElementKinds.h"
#include "tests/support/ReferenceCircuit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <streambuf>

namespace fs = std::filesystem;

namespace {

// Each element takes two lines: kind and position, then the numbers of the two elements it reads,
// counted from 1, with 0 for none. Here switch 1 feeds NOT 2, which feeds light 3.
const std::string kSwitchNotLight = "5 20 40\n0 0\n2 100 40\n1 0\n6 180 40\n2 0\n";

struct Outcome {
    int status;
    std::string out, err;
};

Outcome simulate(SimOptions options) {
    std::ostringstream out, err;
    const int status = runSimulation(options, out, err);
    return {status, out.str(), err.str()};
}

// Takes `room` characters, then refuses every write, as a pipe whose reader left does.
class FullBuffer : public std::streambuf {
public:
    explicit FullBuffer(std::streamsize room) : room(room) {}

protected:
    // The buffer never sets up a put area, so each single character written ends here. Returning
    // eof makes the stream go bad, which is how the writing code can notice.
    int_type overflow(int_type c) override {
        if (room == 0 || traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::eof();
        --room;
        return c;
    }
    // Strings arrive here whole. With 3 characters of room and 5 sent, it takes 3 and returns 3;
    // the short count also turns the stream bad.
    std::streamsize xsputn(const char*, std::streamsize count) override {
        const std::streamsize taken = std::min(count, room);
        room -= taken;
        return taken;
    }

private:
    std::streamsize room;
};

SimOptions optionsFor(const std::string& path, uint64_t steps) {
    SimOptions o;
    o.inputPath = path;
    o.steps = steps;
    return o;
}

} // namespace

TEST(SimRun, ReportsEveryStepWithLevelsAsTheWindowShowsThem) {
    TempFolder folder;
    SimOptions o = optionsFor(folder.write("a.cir", kSwitchNotLight), 4);
    o.toggles = {{1, 2}, {1, 4}};
    const Outcome r = simulate(o);
    EXPECT_EQ(r.status, kExitSuccess);
    EXPECT_EQ(r.out, "0 000\n1 011\n2 100\n3 100\n4 011\n");
    EXPECT_EQ(r.err, "");
}

// Two switches through every input pair, feeding XOR, NAND, NOR and XNOR.
TEST(SimRun, NewerGatesFollowTheirRulesAndKeepTheirKindsInFilesAndDumps) {
    const std::string gates = "5 0 0\n0 0\n5 0 60\n0 0\n8 80 0\n1 2\n9 80 60\n1 2\n"
                              "10 80 120\n1 2\n11 80 180\n1 2\n";
    TempFolder folder;
    SimOptions o = optionsFor(folder.write("gates.cir", gates), 4);
    // The toggles take the switches through 00, 10, 11 and 01 at steps 1 to 4. At step 2, with 10,
    // XOR and NAND are high and NOR and XNOR low, hence 1100 after the switches.
    o.toggles = {{1, 2}, {2, 3}, {1, 4}};
    o.savePath = folder.file("saved.cir");
    o.vcdPath = folder.file("gates.vcd");
    const Outcome r = simulate(o);
    ASSERT_EQ(r.status, kExitSuccess) << r.err;
    EXPECT_EQ(r.out, "0 000000\n1 000111\n2 101100\n3 110001\n4 011100\n");
    // Switch 2 ends the run high, yet the saved text equals the input: levels are not part of the
    // file.
    EXPECT_EQ(TempFolder::read(folder.file("saved.cir")), gates);
    const std::string vcd = TempFolder::read(folder.file("gates.vcd"));
    for (const char* name : {"XOR_3", "NAND_4", "NOR_5", "XNOR_6"})
        EXPECT_NE(vcd.find(std::string(" ") + name + " $end"), std::string::npos) << name;
}

TEST(SimRun, FinalPrintsOnlyTheLastStep) {
    TempFolder folder;
    SimOptions o = optionsFor(folder.write("a.cir", "7 0 0\n1 \n0 0\n"), 10);
    o.finalOnly = true;
    EXPECT_EQ(simulate(o).out, "10 1\n");
}

TEST(SimRun, LightReadsAToggledSwitchWithoutAStep) {
    TempFolder folder;
    // Switch 1 feeds light 2, and AND 3 reads both. If the light lagged until the end of the step,
    // the AND would read 0 and 1, and the line would be 1 110.
    SimOptions o = optionsFor(folder.write("a.cir", "5 0 0\n0 0\n6 64 0\n1 0\n0 0 0\n2 1\n"), 1);
    o.toggles = {{1, 1}};
    // The AND reads the light during the step: the refresh after the toggle lit it.
    EXPECT_EQ(simulate(o).out, "0 000\n1 111\n");
}

TEST(SimRun, SaveReproducesTheFileAndVcdRecordsChanges) {
    TempFolder folder;
    SimOptions o = optionsFor(folder.write("a.cir", kSwitchNotLight), 2);
    o.savePath = folder.file("b.cir");
    o.vcdPath = folder.file("a.vcd");
    o.toggles = {{1, 2}};
    ASSERT_EQ(simulate(o).status, kExitSuccess);
    EXPECT_EQ(TempFolder::read(folder.file("b.cir")), kSwitchNotLight);
    const std::string vcd = TempFolder::read(folder.file("a.vcd"));
    EXPECT_NE(vcd.find("$var wire 1 ! SWITCH_1 $end"), std::string::npos);
    EXPECT_NE(vcd.find("$var wire 1 # LIGHT_3 $end"), std::string::npos);
    // The dump names the three elements !, " and # in order. Step 1 lists just the NOT and the
    // light, since the switch did not change; step 2 lists all three.
    const auto step1 = vcd.find("#1\n1\"\n1#\n");
    const auto step2 = vcd.find("#2\n1!\n0\"\n0#\n");
    EXPECT_NE(step1, std::string::npos) << vcd;
    EXPECT_NE(step2, std::string::npos) << vcd;
    // The 3 is the length of the time stamp line for 0, so the initial values must follow it
    // directly. If neither text is found, the two sides still differ and the check fails.
    EXPECT_EQ(vcd.find("$dumpvars\n0!\n0\"\n0#\n$end\n"), vcd.find("#0\n") + 3);
}

TEST(SimRun, FileErrorsExitWithOneAndOneLine) {
    TempFolder folder;
    const Outcome missing = simulate(optionsFor(folder.file("none.cir"), 1));
    EXPECT_EQ(missing.status, kExitFileError);
    EXPECT_EQ(missing.out, "");

    const Outcome badKind = simulate(optionsFor(folder.write("k.cir", "0 0 0\n0 0\n12 0 0\n"), 1));
    EXPECT_EQ(badKind.status, kExitFileError);
    EXPECT_EQ(badKind.err,
              "torvane-sim: " + folder.file("k.cir") + ":3: unknown element kind 12\n");

    SimOptions unwritable = optionsFor(folder.write("a.cir", kSwitchNotLight), 1);
    unwritable.savePath = folder.file("no/such/dir.cir");
    const Outcome save = simulate(unwritable);
    EXPECT_EQ(save.status, kExitFileError);
    EXPECT_NE(save.err.find(folder.file("no/such/dir.cir") + ": "), std::string::npos);

    // Reads the a.cir written for the save case above, so this block must stay after it.
    SimOptions badVcd = optionsFor(folder.file("a.cir"), 1);
    badVcd.vcdPath = folder.file("no/such/dir.vcd");
    EXPECT_EQ(simulate(badVcd).status, kExitFileError);
}

TEST(SimRun, TogglesMustNameASwitchAndARunStep) {
    TempFolder folder;
    const std::string path = folder.write("a.cir", kSwitchNotLight);
    // Element 2 is a NOT, element 4 does not exist, and step 3 lies beyond a run of two.
    for (Toggle t : {Toggle{2, 1}, Toggle{4, 1}, Toggle{1, 3}}) {
        SimOptions o = optionsFor(path, 2);
        o.toggles = {t};
        const Outcome r = simulate(o);
        EXPECT_EQ(r.status, kExitUsage) << t.element << "@" << t.step;
        EXPECT_NE(r.err.find("usage: torvane-sim"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

namespace {

// A random circuit file rich in lights, so that lights read lights in both directions of
// the element order, and the switches it holds (1-based).
std::string randomLightChains(std::mt19937& random, std::vector<int>& switches) {
    const int count = 2 + static_cast<int>(random() % 30);
    std::string text;
    for (int i = 1; i <= count; ++i) {
        // Half the draws give a light outright, and the other half may still give one.
        const primID kind = random() % 2 ? pLIGHT : static_cast<primID>(random() % kKindCount);
        if (kind == pSWITCH)
            switches.push_back(i);
        text += std::to_string(kind) + " " + std::to_string(i * 40) + " 0\n";
        if (kind == pCLOCK)
            text += std::to_string(1 + random() % 2) + "\n";
        // Inputs run from 0, for none, to the last element, so an element may read itself or one
        // further down the file.
        text += std::to_string(random() % (count + 1)) + " " +
                std::to_string(random() % (count + 1)) + "\n";
    }
    return text;
}

// What the simulator must print, from the reference rules: the lights settle after
// loading, after each toggle and after each step, and at no other time.
std::string expectedRun(const std::string& text, const SimOptions& options) {
    Circuit parsed;
    // EXPECT is used because ASSERT returns void and does not compile in a function with a result.
    EXPECT_TRUE(parsed.readText(text).ok());
    reference::ModelCircuit model = reference::modelOf(parsed);
    std::string out;
    const auto report = [&](uint64_t s) {
        out += std::to_string(s) + ' ';
        for (const reference::ModelElement& e : model.elements)
            out += e.output != 0 ? '1' : '0';
        out += '\n';
    };
    model.settleLights();
    report(0);
    for (uint64_t s = 1; s <= options.steps; ++s) {
        for (const Toggle& t : options.toggles) {
            if (t.step == s) {
                // Toggles count elements from 1, the model from 0. Several toggles of one step act
                // in list order, with the lights settled between them.
                model.hit(t.element - 1);
                model.settleLights();
            }
        }
        model.step();
        model.settleLights();
        report(s);
    }
    return out;
}

} // namespace

TEST(SimRun, OutputFollowsTheSettlingRuleOnRandomChainsOfLights) {
    TempFolder folder;
    std::mt19937 random(2024);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<int> switches;
        const std::string text = randomLightChains(random, switches);
        SimOptions o = optionsFor(folder.write("chain.cir", text), 1 + random() % 40);
        // Without a switch there is nothing to toggle, and the modulus below would be zero.
        for (int t = 0; !switches.empty() && t < 6; ++t)
            o.toggles.push_back({switches[random() % switches.size()],
                                 1 + random() % static_cast<unsigned>(o.steps)});
        const Outcome r = simulate(o);
        ASSERT_EQ(r.status, kExitSuccess) << r.err;
        ASSERT_EQ(r.out, expectedRun(text, o)) << "trial " << trial << "\n" << text;
    }
}
TEST(SimRun, OutputsThatWouldOverwriteEachOtherOrTheCircuitAreUsageErrors) {
    TempFolder folder;
    const std::string circuit = folder.write("a.cir", kSwitchNotLight);
    fs::create_directory(folder.path / "sub");
    const std::string existing = folder.write("old.vcd", "old");
    fs::create_symlink(existing, folder.file("link.vcd"));
    // A hard link has no target to follow: only the identity of the file shows that both names are
    // one.
    fs::create_hard_link(existing, folder.file("hard.vcd"));
    fs::create_symlink(circuit, folder.file("circuit-link.cir"));
    // Links to names that nothing holds yet: a write through them makes the file.
    fs::create_symlink("new.vcd", folder.file("dangling.cir"));
    // The target of the link above is relative and counts from the folder of the link; this one is
    // absolute and passes through a dotted part.
    fs::create_symlink(folder.file("sub/../new.vcd"), folder.file("sub/dangling.vcd"));
    struct Case {
        const char* name;
        std::string vcd, save, verilog;
    };
    const Case cases[] = {
        {"same name", folder.file("new.vcd"), folder.file("new.vcd"), ""},
        {"same name spelled with dots", folder.file("new.vcd"), folder.file("sub/../new.vcd"), ""},
        {"same name spelled with slashes", folder.file("new.vcd"),
         folder.path.string() + "//new.vcd", ""},
        {"a link to the other", existing, folder.file("link.vcd"), ""},
        {"a hard link to the other", folder.file("hard.vcd"), existing, ""},
        {"the dump over the circuit file", circuit, "", ""},
        {"the dump over a link to the circuit file", folder.file("circuit-link.cir"), "", ""},
        {"the module over the circuit file", "", "", circuit},
        {"the module over a link to the circuit file", "", "", folder.file("circuit-link.cir")},
        {"the module over the dump", existing, "", folder.file("link.vcd")},
        {"the module over the saved circuit", "", folder.file("new.vcd"), folder.file("new.vcd")},
        {"the save through a dangling link onto the dump", folder.file("new.vcd"),
         folder.file("dangling.cir"), ""},
        {"the dump through a dangling link onto the save", folder.file("sub/dangling.vcd"),
         folder.file("new.vcd"), ""},
        {"the module through a dangling link onto the dump", folder.file("new.vcd"), "",
         folder.file("dangling.cir")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions o = optionsFor(circuit, 2);
        // An empty string in the table means the option is not given, so the path must stay unset.
        if (!c.vcd.empty())
            o.vcdPath = c.vcd;
        if (!c.save.empty())
            o.savePath = c.save;
        if (!c.verilog.empty())
            o.verilogPath = c.verilog;
        const Outcome r = simulate(o);
        EXPECT_EQ(r.status, kExitUsage);
        EXPECT_NE(r.err.find("usage: torvane-sim"), std::string::npos);
        EXPECT_EQ(r.out, "");
        // No output may have been created or truncated by the time of the refusal. This also keeps
        // the cases independent, as they share these files.
        EXPECT_FALSE(fs::exists(folder.file("new.vcd")));
        EXPECT_EQ(TempFolder::read(existing), "old");
        EXPECT_EQ(TempFolder::read(circuit), kSwitchNotLight);
    }
}

// The module describes the circuit as loaded, and the run beside it prints its lines as ever.
TEST(Simulation, VerilogWritesTheModuleOfTheLoadedCircuitBesideTheRun) {
    TempFolder folder;
    SimOptions o = optionsFor(folder.write("a.cir", kSwitchNotLight), 3);
    o.toggles = {{1, 2}};
    o.verilogPath = folder.file("demo.v");
    const Outcome r = simulate(o);
    ASSERT_EQ(r.status, kExitSuccess) << r.err;
    EXPECT_EQ(r.out, "0 000\n1 011\n2 100\n3 100\n");
    // The module takes its name from demo.v, not from the circuit file, and each signal is named
    // by element kind and number.
    const std::string module = TempFolder::read(folder.file("demo.v"));
    EXPECT_NE(module.find("module demo ("), std::string::npos) << module;
    EXPECT_NE(module.find("input wire SWITCH_1, // element 1"), std::string::npos) << module;
    EXPECT_NE(module.find("output wire LIGHT_3, // element 3"), std::string::npos) << module;
    EXPECT_NE(module.find("wire NOT_2_next = ~SWITCH_1;"), std::string::npos) << module;
}

// A module that cannot be written stops torvane-sim before the run, as a refused file does,
// and leaves what was there.
TEST(Simulation, VerilogThatCannotBeWrittenIsAFileError) {
    TempFolder folder;
    const std::string readOnly = folder.write("kept.v", "kept");
    fs::permissions(readOnly, fs::perms::owner_read);
    struct Case {
        const char* name;
        std::string circuit, verilog, reason;
    };
    // Reasons are fragments, so the system's own error text may vary. The empty circuit is refused
    // for having no elements, and no file may be left behind for it.
    const Case cases[] = {
        {"a read-only file", kSwitchNotLight, readOnly, "kept.v: "},
        {"a folder", kSwitchNotLight, folder.path.string(), ": "},
        {"an empty circuit", "", folder.file("empty.v"), "no elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions o = optionsFor(folder.write("a.cir", c.circuit), 2);
        o.verilogPath = c.verilog;
        const Outcome r = simulate(o);
        EXPECT_EQ(r.status, kExitFileError);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_EQ(TempFolder::read(readOnly), "kept");
    EXPECT_FALSE(fs::exists(folder.file("empty.v")));
}

// The run ends at the first line that cannot be written; the dump shows how far it got,
// and nothing is saved after a failed run.
TEST(SimRun, OutputThatCannotBeWrittenEndsTheRunAtOnce) {
    TempFolder folder;
    SimOptions o = optionsFor(folder.write("clock.cir", "7 0 0\n1 \n0 0\n"), 50'000'000);
    o.vcdPath = folder.file("run.vcd");
    o.savePath = folder.file("saved.cir");
    // Lines take 4 characters up to step 9 and 5 from step 10: steps 0 to 9 use 40 and steps 10 to
    // 21 the other 60, so the line of step 22 finds no room.
    FullBuffer full(100);
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(runSimulation(o, out, err), kExitFileError);
    EXPECT_EQ(err.str(), "torvane-sim: standard output: cannot write\n");
    const std::string vcd = TempFolder::read(folder.file("run.vcd"));
    // The only element is named ! in the dump, so the last # starts a time stamp, and stoull stops
    // at the end of its line. The limit of 100 is generous, as the buffer holds no more than 25
    // lines of 4 characters.
    const std::string lastTime = vcd.substr(vcd.rfind('#') + 1);
    EXPECT_LE(std::stoull(lastTime), 100u) << "the run went on after the failed write";
    EXPECT_FALSE(fs::exists(folder.file("saved.cir")));
}

// Outputs are refused as inputs are: only a regular file, or a name nothing holds yet, is
// written. Nothing is run, and what stands there is left alone.
TEST(SimRun, OutputsThatAreNoRegularFilesAreRefusedBeforeTheRun) {
    TempFolder folder;
    const std::string circuit = folder.write("a.cir", kSwitchNotLight);
    fs::create_directory(folder.path / "folder.out");
    fs::create_symlink(folder.file("folder.out"), folder.file("link-to-folder.out"));
    fs::create_symlink("/dev/null", folder.file("link-to-device.out"));
    struct Case {
        std::string path, reason;
    };
    // Writing to /dev/null would succeed, so it is the check of the file's kind, not a failed
    // write, that must refuse it.
    const Case cases[] = {
        {folder.file("folder.out"), "cannot write a folder"},
        {folder.file("link-to-folder.out"), "cannot write a folder"},
        {"/dev/null", "cannot write a device"},
        {folder.file("link-to-device.out"), "cannot write a device"},
    };
    for (const Case& c : cases) {
        for (const bool dump : {true, false}) {
            SCOPED_TRACE(c.path + (dump ? " as the dump" : " as the save"));
            SimOptions o = optionsFor(circuit, 2);
            (dump ? o.vcdPath : o.savePath) = c.path;
            const Outcome r = simulate(o);
            EXPECT_EQ(r.status, kExitFileError);
            EXPECT_EQ(r.err, "torvane-sim: " + c.path + ": " + c.reason + "\n");
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_TRUE(fs::is_directory(folder.file("folder.out")));
    EXPECT_TRUE(fs::is_empty(folder.file("folder.out")));
}
