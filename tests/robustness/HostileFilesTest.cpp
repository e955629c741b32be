// Files no editor writes: links to nowhere and round every kind of cycle, records cut off
// at every byte, bytes that are neither digits nor white space.

#include "FileRules.h"
#include "model/Circuit.h"
#include "model/ElementKinds.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>

using file_rules::LinkNumbers;
using file_rules::record;
using file_rules::writtenText;

namespace {

// Steps and settles the lights the way a running window does; levels must stay 0 or 1 whatever the
// wiring.
void runAndCheckLevels(Circuit& circuit, int steps) {
    for (int s = 0; s < steps; ++s) {
        circuit.step();
        circuit.settleLights();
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
        Circuit circuit;
        ASSERT_TRUE(circuit.readText(record(kind, 3, 4, 2, {1, 1})).ok());
        EXPECT_EQ(writtenText(circuit), record(kind, 3, 4, 2, file_rules::linksKept(kind, {1, 1})));
        runAndCheckLevels(circuit, 25);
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
        Circuit circuit;
        ASSERT_TRUE(circuit.readText(c.text).ok());
        runAndCheckLevels(circuit, 4);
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
// nothing comes from the record before.
TEST(HostileFiles, FileEndingInsideEveryFieldOfEveryKind) {
    const std::string before = "0 77 88\n2 2\n"; // an AND fed twice by the record cut short
    for (int k = 0; k < kKindCount; ++k) {
        const auto kind = static_cast<primID>(k);
        const std::string full = record(kind, 123, -45, 3, {1, 2});
        for (std::size_t cut = 0; cut <= full.size(); ++cut) {
            const std::string kept = full.substr(0, cut);
            SCOPED_TRACE(std::string(kindName(kind)) + " cut to \"" + kept + "\"");
            std::istringstream words(kept);
            std::vector<int> fields;
            for (std::string word; words >> word && word != "-";)
                fields.push_back(std::stoi(word));
            const auto field = [&fields](std::size_t i, int missing) {
                return i < fields.size() ? fields[i] : missing;
            };
            const std::size_t linkAt = kind == pCLOCK ? 4 : 3;
            std::string expected = "0 77 88\n0 0\n";
            if (!fields.empty()) {
                const LinkNumbers asked{field(linkAt, 0), field(linkAt + 1, 0)};
                expected = "0 77 88\n2 2\n" + record(kind, field(1, 0), field(2, 0), field(3, 1),
                                                     file_rules::linksKept(kind, asked));
            }
            Circuit circuit;
            ASSERT_TRUE(circuit.readText(before + kept).ok());
            EXPECT_EQ(writtenText(circuit), expected);
        }
    }
}

TEST(HostileFiles, NulBytesAndNonAsciiTextEndReading) {
    using namespace std::string_literals;
    // Octal escapes, since a hex escape would swallow the digit after it.
    expectEachReadsAs({
        {"NUL between records", "3 1 1\n0 0\n\0004 2 2\n0 0\n"s, "3 1 1\n0 0\n"},
        {"NUL inside a kind line", "3 1\0 1\n0 0\n"s, "3 1 0\n0 0\n"},
        {"NUL inside a number", "0 0 0\n1\0002 0\n"s, "0 0 0\n1 0\n"},
        {"byte order mark", "\357\273\2773 1 1\n0 0\n", ""},
        {"no-break space in UTF-8", "3 1\302\2401\n0 0\n", "3 1 0\n0 0\n"},
        {"fullwidth digits", "3 1 1\n0 0\n\357\274\224 0 0\n0 0\n", "3 1 1\n0 0\n"},
        {"sign before a non-ASCII byte", "3 1 1\n0 0\n-\271 0 0\n", "3 1 1\n0 0\n"},
    });
}

// Only ASCII digits, signs and white space continue a file; every other byte ends it, the
// bytes above 127 included (they must not be taken as signed characters).
TEST(HostileFiles, EveryByteThatIsNoDigitSignOrSpaceEndsReading) {
    const std::string continuing = "0123456789+- \t\n\v\f\r";
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        if (continuing.find(byte) != std::string::npos)
            continue;
        SCOPED_TRACE("byte " + std::to_string(b));
        Circuit circuit;
        ASSERT_TRUE(circuit.readText(std::string("3 1 1\n0 0\n") + byte + "4 2 2\n0 0\n").ok());
        EXPECT_EQ(writtenText(circuit), "3 1 1\n0 0\n");
    }
}
