// The example circuits shipped with the program do what their descriptions say: each
// one's vector file, beside it, passes.

#include "VectorRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::filesystem::path kExamples = TORVANE_EXAMPLES_DIR;

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> run(const std::string& example, const std::string& vectors) {
    Simulation simulation;
    const FileResult loaded = simulation.load((kExamples / (example + ".cir")).string());
    if (!loaded.ok())
        return {loaded.describe(example)};
    return runVectors(simulation, vectors);
}

} // namespace

TEST(Examples, EachPassesItsVectorsAndSaysWhatItIs) {
    int examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kExamples)) {
        if (entry.path().extension() != ".cir")
            continue;
        ++examples;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const std::filesystem::path vectors =
            std::filesystem::path(entry.path()).replace_extension(".vec");
        ASSERT_TRUE(std::filesystem::exists(vectors));
        const std::string text = contentsOf(vectors);
        // The first line is the one-line description the Examples list shows.
        EXPECT_GT(text.find('\n'), 10u);
        EXPECT_EQ(text.rfind("# ", 0), 0u);
        EXPECT_EQ(run(name, text), std::vector<std::string>{});
    }
    EXPECT_GE(examples, 10);
}

TEST(Examples, AWrongExpectationIsReportedWithItsLine) {
    const std::vector<std::string> failures =
        run("half-adder", "# wrong\nSWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8\n\n1 1 1 1\n1 1 0 1\n");
    EXPECT_EQ(failures, std::vector<std::string>{"4: expected LIGHT_7=1, got LIGHT_7=0"});
}

// From the all-low start a latch of gates oscillates until it is first set or reset.
TEST(Examples, ALatchNeverSetDoesNotSettle) {
    EXPECT_EQ(run("sr-latch", "SWITCH_1 SWITCH_2 | LIGHT_7\n0 0 x\n"),
              std::vector<std::string>{"2: does not settle"});
    EXPECT_EQ(run("sr-latch", "SWITCH_1 SWITCH_2 | LIGHT_7\n0 1 0\n0 0 0\n"),
              std::vector<std::string>{});
}

TEST(Examples, AVectorFileNamingWhatTheCircuitLacksIsRefused) {
    EXPECT_EQ(run("half-adder", "LIGHT_7 | LIGHT_8\n1 1\n"),
              std::vector<std::string>{"1: no SWITCH LIGHT_7"});
    EXPECT_EQ(run("half-adder", "SWITCH_1 | LIGHT_99\n1 1\n"),
              std::vector<std::string>{"1: no element LIGHT_99"});
}
