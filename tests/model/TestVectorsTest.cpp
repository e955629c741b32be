// Vector files: what they may hold, the line and reason of what they may not, and running
// them on circuits whose behaviour is known.

#include "model/VectorRunner.h"
#include "tests/support/HandCircuits.h"

#include <gtest/gtest.h>

namespace {

// A parse failure is recorded with EXPECT, not ASSERT, so the caller still gets the vectors back
// and the test goes on; the message carries what describe says about the failure.
TestVectors parsed(const std::string& text) {
    TestVectors vectors;
    const FileResult result = parseTestVectors(text, vectors);
    EXPECT_TRUE(result.ok()) << result.describe("vectors");
    return vectors;
}

// Each call builds its own Simulation, so switch levels and latch state carry from row to row
// within one vector text but not from one call to the next.
CircuitTestRun runOn(const std::string& circuitText, const std::string& vectorText) {
    Simulation simulation;
    EXPECT_TRUE(simulation.readText(circuitText).ok());
    return runTestVectors(parsed(vectorText), simulation);
}

// Each row's line, then "pass" or its failure.
std::string outcomes(const CircuitTestRun& run, const std::string& vectorText) {
    // describeFailure needs the parsed vectors, which runOn does not hand back, so the text is
    // parsed a second time. Pass the same text that was given to runOn, or the outcomes are
    // described with the wrong columns.
    const TestVectors vectors = parsed(vectorText);
    // The problem goes in front, so an expected string that begins with a row's line also checks
    // that the run met no problem.
    std::string text = run.problem;
    for (const RowOutcome& row : run.rows)
        text += std::to_string(row.line) + ": " +
                (row.passed() ? "pass" : row.describeFailure(vectors)) + "\n";
    return text;
}

} // namespace

TEST(TestVectors, ReadsHeaderRowsResetsCommentsAndSteps) {
    // The text mixes CRLF and LF endings, indents the header, leaves no spaces round its bar and
    // puts a comment after it; the last row has no bar at all.
    const TestVectors v = parsed("# a counter\r\n\r\n  steps A B|Q  # names\r\n"
                                 "3 1 x | 0\r\nreset\n0 0 1 1\n");
    EXPECT_EQ(v.headerLine, 3);
    EXPECT_TRUE(v.hasSteps);
    EXPECT_EQ(v.inputNames, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(v.outputNames, (std::vector<std::string>{"Q"}));
    // The reset takes a place in rows like any other row, hence three. ASSERT stops the test here
    // before the lines below index past the end.
    ASSERT_EQ(v.rows.size(), 3u);
    EXPECT_EQ(v.rows[0].line, 4);
    // The steps value is split off from the inputs: "3 1 x | 0" gives 3 steps, inputs "1x" and
    // outputs "0".
    EXPECT_EQ(v.rows[0].steps, 3u);
    EXPECT_EQ(v.rows[0].inputs, "1x");
    EXPECT_EQ(v.rows[0].outputs, "0");
    EXPECT_TRUE(v.rows[1].reset);
    EXPECT_EQ(v.rows[2].line, 6);
    EXPECT_EQ(v.rows[2].inputs, "01");
}

TEST(TestVectors, MalformedFilesAreRefusedWithTheirLine) {
    const struct {
        std::string text;
        int line;
        std::string reason;
    } cases[] = {
        {"A B Q\n", 1, "no | in the header"},
        {"A | B | Q\n", 1, "more than one | in the header"},
        {"# only\n\n", 0, "no header: the file has nothing but comments and blank lines"},
        {"|\n", 1, "the header names no element"},
        {"A B | A\n", 1, "A is named twice in the header"},
        {"A | Q\n0\n", 2, "1 value where the header has 2 columns"},
        {"A | Q\n0 1 1\n", 2, "3 values where the header has 2 columns"},
        {"A | Q\n\n0 | 1 | 1\n", 3, "the | must follow the 1 value of the inputs"},
        {"A B | Q\n0 | 1 1\n", 2, "the | must follow the 2 values of the inputs"},
        {"A | Q\n2 1\n", 2, "2 is not 0, 1 or x"},
        {"A | Q\nX 1\n", 2, "X is not 0, 1 or x"},
        {"A | Q\nreset 1\n", 2, "reset is not 0, 1 or x"},
        {"steps A | Q\n1000001 0 1\n", 2, "steps must be a number from 0 to 1000000, not 1000001"},
        {"steps A | Q\n-1 0 1\n", 2, "steps must be a number from 0 to 1000000, not -1"},
        {"steps A | Q\nx 0 1\n", 2, "steps must be a number from 0 to 1000000, not x"},
        {"steps A | Q\n0 0\n", 2, "2 values where the header has 3 columns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestVectors vectors;
        const FileResult result = parseTestVectors(c.text, vectors);
        // This ASSERT leaves the whole test, not just the case, so the cases after a file wrongly
        // accepted are not tried.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.line(), c.line);
        EXPECT_EQ(result.reason(), c.reason);
    }
}

TEST(VectorRunner, SettlesEachRowAndReportsTheOutputsThatDiffer) {
    const std::string vectors = "SWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8\n"
                                "0 0 | 0 0\n"
                                "1 1 | 1 1\n" // the carry is right, the sum is not
                                "0 1 | x 0\n";
    EXPECT_EQ(outcomes(runOn(hand::halfAdder(), vectors), vectors),
              "2: pass\n3: expected LIGHT_7=1, got LIGHT_7=0\n4: pass\n");
}

// State carries from row to row: the latch holds once its input is let go, until reset.
TEST(VectorRunner, RowsRunInOrderOnOneCircuit) {
    const std::string latch = "SWITCH_1 SWITCH_2 | LIGHT_7 LIGHT_8\n"
                              "1 0 | 1 0\n"
                              "0 x | 1 0\n"
                              "x 1 | 0 1\n"
                              "0 0 | 0 1\n"
                              "reset\n"
                              "0 0 | 0 1\n";
    EXPECT_EQ(outcomes(runOn(hand::srLatch(), latch), latch),
              "2: pass\n3: pass\n4: pass\n5: pass\n"
              "7: does not settle, expected LIGHT_7=0 LIGHT_8=1, got LIGHT_7=~ LIGHT_8=~\n");
}

TEST(VectorRunner, AStepsColumnRunsThatManySteps) {
    // NOT_2 inverts SWITCH_1; LIGHT_3 shows it.
    const std::string text = hand::circuitText({{pSWITCH}, {pNOT, 1}, {pLIGHT, 2}});
    const std::string vectors = "steps SWITCH_1 | LIGHT_3\n"
                                "0 0 | 0\n" // not a step yet: the NOT starts low
                                "1 x | 1\n"
                                "0 1 | 1\n" // the switch is set, but no step has seen it
                                "1 1 | 1\n";
    EXPECT_EQ(outcomes(runOn(text, vectors), vectors),
              "2: pass\n3: pass\n4: pass\n5: expected LIGHT_3=1, got LIGHT_3=0\n");
}

TEST(VectorRunner, ARowThatDoesNotSettleFailsEvenWhenItsOutputsAgree) {
    // With the switch at 0, LIGHT_7 stays low while the ring behind it keeps changing, so the
    // expected 0 is met and the row must fail for the missing rest alone.
    const std::string vectors = "SWITCH_1 | LIGHT_7\n0 | 0\n";
    EXPECT_EQ(outcomes(runOn(hand::ringOscillator(), vectors), vectors), "2: does not settle\n");
}

TEST(VectorRunner, NamesTheCircuitCannotAnswerStopItWithOneProblem) {
    const struct {
        std::string vectors;
        std::string problem;
    } cases[] = {
        {"SWITCH_1 | LIGHT_9\n0 | 0\n", "no element is named LIGHT_9"},
        {"SWITCH_1 NOT_5 | LIGHT_7\n0 0 | 0\n", "NOT_5 is not a SWITCH"},
        {"SWITCH_1 | AND_6\n0 | 0\n", ""}, // an output may be any element
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vectors);
        const CircuitTestRun run = runOn(hand::halfAdder(), c.vectors);
        EXPECT_EQ(run.problem, c.problem);
        // A problem is found before any row runs and leaves rows empty; without one, the single
        // row of the text has its outcome.
        EXPECT_EQ(run.rows.size(), c.problem.empty() ? 1u : 0u);
    }
}
