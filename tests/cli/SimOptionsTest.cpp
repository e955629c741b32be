/*
 * Checks how a command line becomes simulator options, without running a simulation. Each test
 * passes literal arguments, with no program name in front, through parse and reads back an error
 * text or the options. An empty error means the line was accepted, so the tests that go on to read
 * options check it first.
 */
#include "cli/SimOptions.h"

#include <gtest/gtest.h>

namespace {
ParsedOptions parse(std::vector<const char*> args) {
    return parseSimOptions(args);
}
} // namespace

TEST(SimOptions, AllOptions) {
    const ParsedOptions p =
        parse({"--steps", "12", "--toggle", "3@4", "--toggle", "1@1", "--final", "--vcd", "o.vcd",
               "--save", "o.cir", "--verilog", "o.v", "in.cir"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.steps, 12u);
    // Stops the test here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(p.options.toggles.size(), 2u);
    EXPECT_EQ(p.options.toggles[0].element, 3);
    EXPECT_EQ(p.options.toggles[0].step, 4u);
    EXPECT_TRUE(p.options.finalOnly);
    EXPECT_EQ(p.options.vcdPath, "o.vcd");
    EXPECT_EQ(p.options.savePath, "o.cir");
    EXPECT_EQ(p.options.verilogPath, "o.v");
    EXPECT_EQ(p.options.inputPath, "in.cir");
}

TEST(SimOptions, DefaultsToNoSteps) {
    const ParsedOptions p = parse({"in.cir"});
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.steps, 0u);
    EXPECT_FALSE(p.options.finalOnly);
    // An output that was not asked for stays unset, which differs from one given an empty name:
    // that is an error.
    EXPECT_FALSE(p.options.vcdPath);
    EXPECT_FALSE(p.options.verilogPath);
}

TEST(SimOptions, UsageErrors) {
    // The long step count exceeds 64 bits, whose largest value is 18446744073709551615. Elements
    // and steps in a toggle count from 1, so 0@1 and 1@0 both fail. An option at the end of the
    // line has no value left to take.
    const std::vector<std::vector<const char*>> cases = {
        {},
        {"--steps"},
        {"--steps", "-1", "a.cir"},
        {"--steps", "ten", "a.cir"},
        {"--steps", "99999999999999999999999", "a.cir"},
        {"--toggle", "3", "a.cir"},
        {"--toggle", "0@1", "a.cir"},
        {"--toggle", "1@0", "a.cir"},
        {"--toggle", "1@x", "a.cir"},
        {"--vcd", "", "a.cir"},
        {"--verilog", "", "a.cir"},
        {"a.cir", "--verilog"},
        {"--frobnicate", "a.cir"},
        {"a.cir", "b.cir"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const char* a : args)
            joined += std::string(a) + " ";
        EXPECT_NE(parse(args).error, "") << joined;
    }
}

TEST(SimOptions, TruthTableAndTestModes) {
    const ParsedOptions table = parse({"--truth-table", "a.cir"});
    ASSERT_EQ(table.error, "");
    EXPECT_EQ(table.options.mode, SimMode::TruthTable);
    EXPECT_EQ(table.options.inputPath, "a.cir");

    // Circuit files may stand before and between options, and keep their order.
    const ParsedOptions test =
        parse({"a.cir", "--test", "v.txt", "-j", "3", "b.cir", "--junit", "r.xml"});
    ASSERT_EQ(test.error, "");
    EXPECT_EQ(test.options.mode, SimMode::Test);
    EXPECT_EQ(test.options.vectorsPath, "v.txt");
    EXPECT_EQ(test.options.circuitPaths, (std::vector<std::string>{"a.cir", "b.cir"}));
    EXPECT_EQ(test.options.jobs, 3u);
    EXPECT_EQ(test.options.junitPath, "r.xml");
}

TEST(SimOptions, ModesRefuseWhatTheyCannotUse) {
    // Texts are compared whole, so a change of wording in the parser must be made here too.
    const struct {
        std::vector<const char*> args;
        std::string error;
    } cases[] = {
        {{"--truth-table", "--final", "a.cir"}, "--truth-table cannot be combined with --final"},
        {{"--test", "v", "--vcd", "o.vcd", "a.cir"}, "--test cannot be combined with --vcd"},
        {{"--junit", "r.xml", "a.cir"}, "--junit needs --test"},
        {{"-j", "2", "--truth-table", "a.cir"}, "-j needs --test"},
        {{"--test", "v", "-j", "0", "a.cir"}, "bad value for -j: 0"},
        {{"--test", "v"}, "no circuit file given"},
        {{"--truth-table", "a.cir", "b.cir"}, "more than one circuit file given"},
        {{"--truth-table", "--test", "v", "a.cir"}, "--truth-table and --test exclude each other"},
        {{"--truth-table", "--truth-table", "a.cir"}, "--truth-table given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(parse(c.args).error, c.error);
    }
}
