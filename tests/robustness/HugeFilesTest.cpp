// Files at the largest size the format can number and far beyond it. The inputs are big
// enough that a reader that rescans, backtracks or keeps the whole file would stand out;
// how fast and how lean it is exactly is measured in bench/.

#include "FileRules.h"
#include "model/Circuit.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>

using file_rules::writtenText;

namespace {

constexpr int kLargestFile = static_cast<int>(Circuit::kMaxSavedElements);

std::string repeated(char c, std::size_t count) {
    return std::string(count, c);
}

// A file and what loading it gives: the circuit written back, or the refusal and its line.
struct LoadCase {
    const char* name;
    std::string text;
    std::string expected;
    int line;
};

void expectEachLoads(std::span<const LoadCase> cases) {
    TempFolder folder;
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Circuit circuit;
        const FileResult result = circuit.load(folder.write("huge.cir", c.text));
        EXPECT_EQ(result.ok() ? writtenText(circuit) : result.reason(), c.expected);
        EXPECT_EQ(result.line(), c.line);
    }
}

} // namespace

TEST(HugeFiles, LargestNumberableCircuitSurvivesSaveAndLoad) {
    TempFolder folder;
    std::mt19937 random(7);
    Circuit original;
    for (int i = 0; i < kLargestFile; ++i) {
        const auto kind = i == 0 ? pAND : static_cast<primID>(random() % kKindCount);
        const int x = static_cast<int>(random());
        const int y = static_cast<int>(random());
        addAt(original, kind, TPoint::fromInts(x, y))->setRate(static_cast<int>(random() % 11));
    }
    // Links anywhere, forward and backward, the last element number included.
    original.at(0)->link_input1(original.at(kLargestFile - 1));
    for (int i = 1; i < kLargestFile; ++i) {
        Primitive* e = original.at(static_cast<std::size_t>(i));
        e->link_input1(original.at(random() % kLargestFile));
        e->link_input2(original.at(random() % kLargestFile));
    }
    const std::string text = writtenText(original);
    ASSERT_TRUE(original.save(folder.file("largest.cir")).ok());
    ASSERT_EQ(TempFolder::read(folder.file("largest.cir")), text);

    Circuit loaded;
    ASSERT_TRUE(loaded.load(folder.file("largest.cir")).ok());
    ASSERT_EQ(loaded.size(), original.size());
    EXPECT_EQ(loaded.at(0)->getLink1(), loaded.at(kLargestFile - 1));
    EXPECT_EQ(writtenText(loaded), text);
}

// Records past the last one a link can name are refused where they start, however many
// follow; reading stops there.
TEST(HugeFiles, RecordsPastTheLargestNumberAreRefused) {
    std::string numberable;
    for (int i = 0; i < kLargestFile; ++i)
        file_rules::appendRecord(numberable, static_cast<primID>(i % kKindCount), i % 2000,
                                 i / 2000, 2, {i % 1000 + 1, i % 7 + 1});
    const int firstLinePast =
        static_cast<int>(std::count(numberable.begin(), numberable.end(), '\n')) + 1;
    std::string million = numberable;
    for (int i = kLargestFile; i < 1'000'000; ++i)
        file_rules::appendRecord(million, pAND, 0, 0, 1, {1, 1});
    const std::string cases[] = {numberable + "3 0 0\n0 0\n", numberable + "\n\n  4", million};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size());
        Circuit circuit;
        const FileResult result = circuit.readText(text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.reason(), "more than 32767 elements, the most a file can number");
        EXPECT_EQ(result.line(), firstLinePast + (text.ends_with("  4") ? 2 : 0));
        EXPECT_TRUE(circuit.empty());
    }
    Circuit largest;
    EXPECT_TRUE(largest.readText(numberable).ok());
    EXPECT_EQ(largest.size(), Circuit::kMaxSavedElements);
}

// Records whose numbers have random leading zeros and signs, separated by random runs of
// white space long enough that numbers, CR LF pairs and runs straddle chunk boundaries.
std::string recordsInRandomWhiteSpace(std::size_t size, std::mt19937_64& random) {
    const std::string spaces = " \t\r\n\v\f";
    std::string text;
    text.reserve(size + 4096);
    const auto number = [&](int value) {
        if (value < 0 || random() % 2)
            text += value < 0 ? '-' : '+';
        text.append(random() % 4, '0');
        text += std::to_string(value < 0 ? -value : value);
        for (std::size_t n = random() % 400 + 1; n > 0; --n)
            text += random() % 8 == 0 ? std::string("\r\n") : std::string(1, spaces[random() % 6]);
    };
    while (text.size() < size) {
        const int kind = static_cast<int>(random() % kKindCount);
        number(kind);
        number(static_cast<int>(random() % 65536) - 32768);
        number(static_cast<int>(random() % 65536) - 32768);
        if (kind == pCLOCK)
            number(static_cast<int>(random() % 21) - 10);
        number(static_cast<int>(random() % 50));
        number(static_cast<int>(random() % 50));
    }
    return text;
}

// The file reader goes through fixed-size chunks, the text reader through one buffer; they
// must reach the same circuit, or the same refusal at the same line however late it comes.
TEST(HugeFiles, EightMegabytesReadFromAFileAsFromText) {
    std::mt19937_64 random(2024);
    const std::string records = recordsInRandomWhiteSpace(8u << 20, random);
    const std::size_t late = records.size() - random() % 100'000;
    std::string strayByte = records;
    strayByte[late] = static_cast<char>(random() % 32 + 128);
    std::string strayAtChunkEnd = records;
    strayAtChunkEnd[(100u << 16) - 1] = 'x';
    struct Case {
        const char* name;
        const std::string& text;
    };
    const Case cases[] = {{"accepted", records},
                          {"stray byte near the end", strayByte},
                          {"stray byte last in a chunk", strayAtChunkEnd}};
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Circuit fromFile;
        Circuit fromText;
        const FileResult fileResult = fromFile.load(folder.write("records.cir", c.text));
        const FileResult textResult = fromText.readText(c.text);
        EXPECT_EQ(fileResult.ok(), &c.text == &records);
        EXPECT_EQ(fileResult.ok(), textResult.ok());
        EXPECT_EQ(fileResult.reason(), textResult.reason());
        EXPECT_EQ(fileResult.line(), textResult.line());
        EXPECT_EQ(writtenText(fromFile), writtenText(fromText));
    }
}

// White space is read to its end however much of it there is, and lines are counted
// across every chunk boundary.
TEST(HugeFiles, FiftyMegabytesOfWhiteSpaceAreSkippedAndLinesCounted) {
    constexpr std::size_t kSize = 50u << 20;
    const std::string spaces = " \t\r\n\v\f";
    std::mt19937_64 random(5);
    std::string text(kSize, ' ');
    int lineBreaks = 0;
    for (std::size_t i = 0; i < kSize; i += 8) {
        std::uint64_t bits = random();
        for (std::size_t j = i; j < i + 8; ++j, bits >>= 8) {
            text[j] = spaces[bits % spaces.size()];
            lineBreaks += text[j] == '\n';
        }
    }
    text += "4 1 2\n0 0\n12 0 0\n0 0\n";
    TempFolder folder;
    Circuit circuit;
    const FileResult result = circuit.load(folder.write("spaces.cir", text));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.reason(), "unknown element kind 12");
    EXPECT_EQ(result.line(), lineBreaks + 3);
    EXPECT_TRUE(circuit.empty());
}

TEST(HugeFiles, TenMillionDigitNumbers) {
    constexpr std::size_t kDigits = 10'000'000;
    const LoadCase cases[] = {
        {"as a kind", "1" + repeated('0', kDigits - 1) + " 0 0\n0 0\n",
         "number does not fit 16 bits", 1},
        {"negative, as a coordinate", "0 -" + repeated('9', kDigits) + " 0\n0 0\n",
         "number does not fit 16 bits", 1},
        {"as a link on line 4", "3 0 0\n0 0\n0 0 0\n1 " + repeated('7', kDigits) + "\n",
         "number does not fit 16 bits", 4},
        {"leading zeros of a small number",
         repeated('0', kDigits) + "4 " + repeated('0', kDigits) + "5 6\n0 0\n", "4 5 6\n0 0\n", 0},
    };
    expectEachLoads(cases);
}

// A label line is kept only as far as a label can reach, however long it runs.
TEST(HugeFiles, TenMillionByteLabelLines) {
    constexpr std::size_t kBytes = 10'000'000;
    const LoadCase cases[] = {
        {"one long label", "3 0 0\n0 0\nlabels\n1 " + repeated('x', kBytes) + "\n",
         "the line is too long for a label", 4},
        {"a long line of spaces after the word",
         "3 0 0\n0 0\nlabels" + repeated(' ', kBytes) + "\n1 A\n", "not a number", 3},
        {"long empty lines at the end", "3 0 0\n0 0\nlabels\n1 A\n" + repeated('\n', kBytes),
         "3 0 0\n0 0\nlabels\n1 A\n", 0},
    };
    expectEachLoads(cases);
}
