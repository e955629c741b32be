// Files no editor writes: links to nowhere and round every kind of cycle, records cut off
// at every byte, stray text anywhere, files of other programs, bytes that are neither
// digits nor white space. A file with anything but numbers and white space in it is
// refused whole, since keeping only part of it would let the next save destroy the rest.

#include "FileRules.h"
#include "model/ElementKinds.h"
#include "model/Simulation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>

using file_rules::LinkNumbers;
using file_rules::record;
using file_rules::writtenText;

namespace {

// Runs the circuit as a window does; levels must stay 0 or 1 whatever the wiring.
void runAndCheckLevels(Simulation& simulation, int steps) {
    const Circuit& circuit = simulation.circuit();
    for (int s = 0; s < steps; ++s) {
        simulation.step();
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const Level level = circuit.at(i)->getOutput();
            ASSERT_TRUE(level == 0 || level == 1) << "element " << i + 1 << " step " << s + 1;
        }
    }
}

struct ReadCase {
    const char* name;
    std::string text;
    std::string expected; // the circuit written back
};

void expectEachReadsAs(std::initializer_list<ReadCase> cases) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Circuit circuit;
        ASSERT_TRUE(circuit.readText(c.text).ok());
        EXPECT_EQ(writtenText(circuit), c.expected);
    }
}

struct RefusedCase {
    const char* name;
    std::string text;
    int line;
};

void expectEachRefusedAsNotANumber(std::initializer_list<RefusedCase> cases) {
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Circuit circuit;
        const FileResult result = circuit.readText(c.text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.reason(), "not a number");
        EXPECT_EQ(result.line(), c.line);
        EXPECT_TRUE(circuit.empty());
    }
}

const std::string kThreeRecords = "5 20 40\n0 0\n2 100 40\n1 0\n6 180 40\n2 0\n";

std::string ring(primID kind, int length) {
    std::string text;
    for (int i = 1; i <= length; ++i)
        text += record(kind, 40 * (i % 800), 40 * (i / 800), 1, {i % length + 1, i % length + 1});
    return text;
}

} // namespace

TEST(HostileFiles, LinksToNowhereAreDropped) {
    expectEachReadsAs({
        {"largest element number in a file of one", "0 0 0\n32767 32767\n", "0 0 0\n0 0\n"},
        {"most negative numbers", "1 0 0\n-32768 -32768\n", "1 0 0\n0 0\n"},
        {"one past the end", "0 0 0\n3 1\n2 5 5\n3 0\n", "0 0 0\n0 1\n2 5 5\n0 0\n"},
        {"input 2 of a one-input kind past the end", "6 0 0\n1 9\n", "6 0 0\n1 0\n"},
    });
}

TEST(HostileFiles, SelfLinksOfEveryKind) {
    for (int k = 0; k < kKindCount; ++k) {
        const auto kind = static_cast<primID>(k);
        SCOPED_TRACE(kindName(kind));
        Simulation simulation;
        ASSERT_TRUE(simulation.readText(record(kind, 3, 4, 2, {1, 1})).ok());
        EXPECT_EQ(writtenText(simulation.circuit()),
                  record(kind, 3, 4, 2, file_rules::linksKept(kind, {1, 1})));
        runAndCheckLevels(simulation, 25);
    }
}

TEST(HostileFiles, CyclesOfEveryShapeLoadAndRun) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"AND pair feeding each other on both inputs", ring(pAND, 2)},
        {"ring of three ORs", ring(pOR, 3)},
        {"odd ring of 1001 NOTs", ring(pNOT, 1001)},
        {"ring of LIGHTs", ring(pLIGHT, 4)},
        {"NOT and LIGHT feeding each other",
         record(pNOT, 0, 0, 1, {2, 0}) + record(pLIGHT, 40, 0, 1, {0, 1})},
        {"gate fed by itself and by a ring", record(pAND, 0, 0, 1, {1, 2}) +
                                                 record(pNOT, 40, 0, 1, {3, 0}) +
                                                 record(pOR, 80, 0, 1, {1, 2})},
        {"figure of eight through one gate", record(pOR, 0, 0, 1, {2, 3}) +
                                                 record(pNOT, 40, 0, 1, {1, 0}) +
                                                 record(pNOT, 80, 0, 1, {0, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulation simulation;
        const Circuit& circuit = simulation.circuit();
        ASSERT_TRUE(simulation.readText(c.text).ok());
        runAndCheckLevels(simulation, 4);
        std::string canonical;
        ASSERT_TRUE(circuit.writeText(canonical).ok());
        Circuit again;
        ASSERT_TRUE(again.readText(canonical).ok());
        EXPECT_EQ(writtenText(again), canonical);
        for (std::size_t i = 0; i < circuit.size(); ++i)
            EXPECT_TRUE(circuit.at(i)->getLink1() || circuit.at(i)->getLink2())
                << "element " << i + 1 << " lost its link";
    }
}

TEST(HostileFiles, OddRingOfNotsOscillatesInStep) {
    Circuit circuit;
    ASSERT_TRUE(circuit.readText(ring(pNOT, 1001)).ok());
    for (int s = 1; s <= 3; ++s) {
        circuit.step();
        for (std::size_t i = 0; i < circuit.size(); ++i)
            ASSERT_EQ(circuit.at(i)->getOutput(), s % 2) << "element " << i + 1 << " step " << s;
    }
}

// Numbers that were not read count as 0, a missing rate keeps the clock at rate 1, and
// nothing comes from the record before. A file cut right after a sign ends in text that
// is not a number.
TEST(HostileFiles, FileEndingInsideEveryFieldOfEveryKind) {
    const std::string before = "0 77 88\n2 2\n"; // an AND fed twice by the record cut short
    for (int k = 0; k < kKindCount; ++k) {
        const auto kind = static_cast<primID>(k);
        const std::string full = record(kind, 123, -45, 3, {1, 2});
        for (std::size_t cut = 0; cut <= full.size(); ++cut) {
            const std::string kept = full.substr(0, cut);
            SCOPED_TRACE(std::string(kindName(kind)) + " cut to \"" + kept + "\"");
            Circuit circuit;
            const FileResult result = circuit.readText(before + kept);
            if (kept.ends_with('-')) {
                EXPECT_EQ(result.reason(), "not a number");
                EXPECT_TRUE(circuit.empty());
                continue;
            }
            std::istringstream words(kept);
            std::vector<int> fields;
            for (std::string word; words >> word;)
                fields.push_back(std::stoi(word));
            const auto field = [&fields](std::size_t i, int missing) {
                return i < fields.size() ? fields[i] : missing;
            };
            // A kind number cut short is the kind its first digits name.
            const auto read = static_cast<primID>(field(0, kind));
            const std::size_t linkAt = read == pCLOCK ? 4 : 3;
            std::string expected = "0 77 88\n0 0\n";
            if (!fields.empty()) {
                const LinkNumbers asked{field(linkAt, 0), field(linkAt + 1, 0)};
                expected = "0 77 88\n2 2\n" + record(read, field(1, 0), field(2, 0), field(3, 1),
                                                     file_rules::linksKept(read, asked));
            }
            ASSERT_TRUE(result.ok()) << result.reason();
            EXPECT_EQ(writtenText(circuit), expected);
        }
    }
}

TEST(HostileFiles, StrayLineAnywhereRefusesTheWholeFile) {
    const std::string comment = "# added by hand\n";
    expectEachRefusedAsNotANumber({
        {"at the start", comment + kThreeRecords, 1},
        {"between records", "5 20 40\n0 0\n" + comment + "2 100 40\n1 0\n6 180 40\n2 0\n", 3},
        {"between kind line and link line", "5 20 40\n" + comment + "0 0\n", 2},
        {"after a clock's kind line", "7 0 0\n" + comment + "1 \n0 0\n", 2},
        {"at the end", kThreeRecords + comment, 7},
        {"at the end without a line break", kThreeRecords + "end", 7},
        {"after blank lines and CR LF", "5 20 40\r\n0 0\r\n\r\n\r\nx\r\n", 5},
    });
}

TEST(HostileFiles, FilesOfOtherFormatsAreRefused) {
    expectEachRefusedAsNotANumber({
        {"README", "# Torvane\n\nA circuit simulator.\n", 1},
        {"numbers with units", "5 20px 40px\n0 0\n", 1},
        {"date", "2024-01-05 12 3\n0 0\n", 1},
        {"comma separated", "5,20,40\n0,0\n", 1},
        {"decimal fractions", "5 20.5 40\n0 0\n", 1},
        {"hexadecimal", "5 0x14 40\n0 0\n", 1},
        {"exponent", "5 2e1 40\n0 0\n", 1},
        {"JSON", "[\n  {\"kind\": 5, \"x\": 20}\n]\n", 1},
        {"shell script after a number", "3\n#!/bin/sh\n", 2},
        {"PNG signature", "\211PNG\r\n\032\n", 1},
        {"UTF-16 text", std::string("5\0 \0002\0000\0", 8), 1},
    });
}

TEST(HostileFiles, NulBytesAndNonAsciiTextAreRefused) {
    using namespace std::string_literals;
    // Octal escapes, since a hex escape would swallow the digit after it.
    expectEachRefusedAsNotANumber({
        {"NUL between records", "3 1 1\n0 0\n\0004 2 2\n0 0\n"s, 3},
        {"NUL inside a kind line", "3 1\0 1\n0 0\n"s, 1},
        {"NUL inside a number", "0 0 0\n1\0002 0\n"s, 2},
        {"byte order mark", "\357\273\2773 1 1\n0 0\n", 1},
        {"no-break space in UTF-8", "3 1\302\2401\n0 0\n", 1},
        {"fullwidth digits", "3 1 1\n0 0\n\357\274\224 0 0\n0 0\n", 3},
        {"sign before a non-ASCII byte", "3 1 1\n0 0\n-\271 0 0\n", 3},
    });
}

// Only ASCII digits, signs and white space may appear in a file; every other byte, in
// front of a number, after it or on a line of its own, refuses it (bytes above 127 must
// not be taken as signed characters).
TEST(HostileFiles, EveryByteThatIsNoDigitSignOrSpaceRefusesTheFile) {
    const std::string continuing = "0123456789+- \t\n\v\f\r";
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        if (continuing.find(byte) != std::string::npos)
            continue;
        SCOPED_TRACE("byte " + std::to_string(b));
        const std::string stray(1, byte);
        expectEachRefusedAsNotANumber({
            {"first", stray + "3 1 1\n0 0\n", 1},
            {"before a number", "3 1 1\n0 " + stray + "0\n", 2},
            {"after a number", "3 1 1\n0 0" + stray + "\n", 2},
            {"last", "3 1 1\n0 0\n" + stray, 3},
        });
    }
}
