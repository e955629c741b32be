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
    EXPECT_FALSE(p.options.vcdPath);
    EXPECT_FALSE(p.options.verilogPath);
}

TEST(SimOptions, UsageErrors) {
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
