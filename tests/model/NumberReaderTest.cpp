// The reader against a plain statement of its rules, on random text: numbers of every
// length, signs, leading zeros, numbers glued to other text, every kind of white space,
// both from memory and from a file read in chunks. Read token by token, or as the circuit
// reader does, as many as a scan takes and the rest token by token: both must give the
// same tokens.

#include "model/NumberReader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Status = NumberReader::Status;

struct Expected {
    Status status;
    int value;
    int line;
    friend bool operator==(const Expected&, const Expected&) = default;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A token is a run of anything but white space: a sign, digits that fit 16 bits, nothing
// else. Reading ends after the first token that is not a number.
std::vector<Expected> tokensOf(const std::string& text) {
    std::vector<Expected> tokens;
    int line = 1;
    std::size_t at = 0;
    for (;;) {
        for (; at < text.size() && isSpace(text[at]); ++at)
            line += text[at] == '\n';
        if (at == text.size()) {
            tokens.push_back({Status::End, 0, line});
            return tokens;
        }
        const std::size_t end = text.find_first_of(" \t\n\v\f\r", at);
        const std::string token = text.substr(at, end == std::string::npos ? end : end - at);
        at += token.size();
        const bool signed_ = token[0] == '-' || token[0] == '+';
        const std::size_t digits = token.find_first_not_of("0123456789", signed_ ? 1 : 0);
        const std::string number = token.substr(0, digits);
        const std::size_t digitCount = number.size() - (signed_ ? 1 : 0);
        long value = 0;
        bool tooBig = false;
        for (std::size_t i = signed_ ? 1 : 0; i < number.size() && !tooBig; ++i) {
            value = value * 10 + (number[i] - '0');
            tooBig = value > 32768;
        }
        if (token[0] == '-')
            value = -value;
        Status status = Status::Number;
        if (digitCount == 0)
            status = Status::NotANumber;
        else if (tooBig || value > 32767 || value < -32768)
            status = Status::OutOfRange;
        else if (digits != std::string::npos)
            status = Status::NotANumber;
        tokens.push_back({status, status == Status::Number ? static_cast<int>(value) : 0, line});
        if (status != Status::Number)
            return tokens;
    }
}

std::vector<Expected> read(NumberReader& reader) {
    std::vector<Expected> tokens;
    for (;;) {
        const NumberReader::Token t = reader.next();
        tokens.push_back({t.status, t.status == Status::Number ? t.value : 0, t.line});
        if (t.status != Status::Number)
            return tokens;
    }
}

// Numbers through scans, each scan handed back after `perScan` numbers or where it stops,
// and one token by next() in between.
std::vector<Expected> readScanning(NumberReader& reader, std::size_t perScan) {
    std::vector<Expected> tokens;
    for (;;) {
        NumberReader::Scan scan = reader.scan();
        int16_t value = 0;
        for (std::size_t taken = 0; taken < perScan && scan.take(value); ++taken)
            tokens.push_back({Status::Number, value, scan.numberLine()});
        reader.resume(scan);
        const NumberReader::Token t = reader.next();
        tokens.push_back({t.status, t.status == Status::Number ? t.value : 0, t.line});
        if (t.status != Status::Number)
            return tokens;
    }
}

// Every way of reading: token by token, and scanning in short and long runs.
std::vector<std::vector<Expected>> readEveryWay(const std::function<NumberReader()>& open) {
    std::vector<std::vector<Expected>> ways;
    NumberReader byToken = open();
    ways.push_back(read(byToken));
    for (const std::size_t perScan : {std::size_t{5}, SIZE_MAX}) {
        NumberReader scanning = open();
        ways.push_back(readScanning(scanning, perScan));
    }
    return ways;
}

// Every way of reading the file at `path`, each from an opening of its own.
std::vector<std::vector<Expected>> readEveryWayFrom(const std::string& path) {
    std::vector<std::FILE*> files;
    auto ways = readEveryWay([&] {
        files.push_back(std::fopen(path.c_str(), "rb"));
        return NumberReader(files.back(), 1 << 20);
    });
    for (std::FILE* file : files) {
        EXPECT_NE(file, nullptr);
        if (file)
            std::fclose(file);
    }
    return ways;
}

// Mostly numbers of one to eight characters and single separators, the limits of 16 bits
// among them, with now and then something the reader must refuse or read the slow way.
std::string randomText(std::mt19937& random, std::size_t length, bool withRefusal) {
    const char* separators[] = {" ", "\n", " \n", "\r\n", "\t", "  ", "\v", "\f", "\n\n"};
    std::string text;
    const char* limits[] = {"32767", "32768", "-32768", "-32769", "+32767", "0", "-0", "65536"};
    while (text.size() < length) {
        if (random() % 8 == 0) {
            text += limits[random() % std::size(limits)];
            text += separators[random() % std::size(separators)];
            continue;
        }
        if (random() % 3 == 0)
            text += random() % 2 ? '-' : '+';
        const unsigned digits = random() % 20 == 0 ? 10 + random() % 10 : 1 + random() % 6;
        for (unsigned d = 0; d < digits; ++d)
            text += static_cast<char>('0' + (random() % 7 == 0 ? 0 : random() % 10));
        text += separators[random() % std::size(separators)];
    }
    if (withRefusal) {
        // The neighbours of the digits, '/' and ':', and of the white space among them.
        const char glued[] = {'x', '-',  '+',    '.',    '\0', '\x80', ',',    '/',
                              ':', '\b', '\x0e', '\x1f', '!',  '\x89', '\xa0', '\x8a'};
        text.insert(random() % (text.size() + 1), 1, glued[random() % std::size(glued)]);
    }
    return text;
}

} // namespace

TEST(NumberReader, RandomTextReadsAsTheRulesSayFromMemory) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 3000; ++trial) {
        const std::string text = randomText(random, random() % 200, trial % 2 == 1);
        const auto ways = readEveryWay([&text] { return NumberReader(text); });
        for (const std::vector<Expected>& tokens : ways)
            ASSERT_EQ(tokens, tokensOf(text)) << "trial " << trial << ": \"" << text << '"';
    }
}

TEST(NumberReader, RandomTextReadsAsTheRulesSayFromAFileAcrossChunks) {
    TempFolder folder;
    std::mt19937 random(12);
    for (int trial = 0; trial < 12; ++trial) {
        const std::string text = randomText(random, 150000 + random() % 1000, trial % 3 == 0);
        const auto ways = readEveryWayFrom(folder.write("numbers.txt", text));
        for (const std::vector<Expected>& tokens : ways)
            ASSERT_EQ(tokens, tokensOf(text)) << "trial " << trial;
    }
}

// The lines after a refused word, wherever the chunks of the file end: the word's line
// from the word on, then each line whole, with its number.
TEST(NumberReader, LinesAfterARefusedWordAreReadAcrossChunks) {
    TempFolder folder;
    constexpr std::size_t kChunk = 64 * 1024;
    for (std::size_t wordAt = kChunk - 12; wordAt <= kChunk + 1; ++wordAt) {
        SCOPED_TRACE(wordAt);
        // Numbers, one a line, padded with spaces so that the word lands at wordAt.
        std::string text;
        int lines = 1;
        while (text.size() + 8 < wordAt) {
            text += "12 \n";
            ++lines;
        }
        text += std::string(wordAt - text.size(), ' ') + "word and more\r\n";
        const std::string longLine(kChunk, 'y');
        text += "second line\n" + longLine + "\nlast";
        const std::string path = folder.write("lines.txt", text);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        NumberReader reader(file, 1 << 20);
        std::vector<Expected> tokens = read(reader);
        ASSERT_EQ(tokens.back(), (Expected{Status::NotANumber, 0, lines}));
        std::string line;
        ASSERT_TRUE(reader.takeRefusedLine(line, 100));
        EXPECT_EQ(line, "word and more\r");
        EXPECT_EQ(reader.nextLine(), lines + 1);
        ASSERT_TRUE(reader.readLine(line, 100));
        EXPECT_EQ(line, "second line");
        ASSERT_TRUE(reader.readLine(line, 100));
        EXPECT_EQ(line, longLine.substr(0, 101)); // one byte past the limit shows the excess
        ASSERT_TRUE(reader.readLine(line, 100));
        EXPECT_EQ(line, "last");
        EXPECT_EQ(reader.nextLine(), lines + 3);
        EXPECT_FALSE(reader.readLine(line, 100));
        EXPECT_EQ(reader.inputStatus(), Status::End);
        std::fclose(file);
    }
}

TEST(NumberReader, OnlyARefusedWordGivesItsLine) {
    struct Case {
        const char* text;
        bool givesLine;
    };
    const Case cases[] = {
        {"1 2\nword\n", true}, {"1 -word\n", false}, {"1 +word\n", false},
        {"1 2word\n", false},  {"1 99999\n", false}, {"1 2\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NumberReader reader{std::string_view(c.text)};
        read(reader);
        std::string line;
        EXPECT_EQ(reader.takeRefusedLine(line, 100), c.givesLine);
        EXPECT_EQ(line, c.givesLine ? "word" : "");
    }
}

// The edges of the scan's plain numbers, from memory and from a file: each text reads as
// the rules say, token by token and scanning.
TEST(NumberReader, EdgesOfPlainNumbersReadAsTheRulesSay) {
    const std::string cases[] = {
        "1 2 3",                               // no line feed at the end
        "7 8 9\n",                             // the last number just before the end
        "1\r\n2\r\n-3\r\n",                    // CR LF
        "1\t2\t\t3\n\t4",                      // tabs
        "00001 000000000032767 -0000032768\n", // leading zeros past eight characters
        "12345 32767 -32768 +32767\n",         // five digits, the limits
        "32768 1\n",                           // five digits, too large
        "1234567 1\n",                         // seven digits
        "12345678 1\n",                        // eight digits
        "-0 +0 0\n",
        "1 2\n\n\n3 4",
        "5\v6\f7\r8",
    };
    TempFolder folder;
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        for (const std::vector<Expected>& tokens : readEveryWayFrom(folder.write("edge.txt", text)))
            EXPECT_EQ(tokens, tokensOf(text));
        for (const std::vector<Expected>& tokens :
             readEveryWay([&text] { return NumberReader(text); }))
            EXPECT_EQ(tokens, tokensOf(text));
    }
}

// A number of each length placed so that it ends at every byte around the end of the
// file's first chunk, where a scan stops and next() takes over.
TEST(NumberReader, NumbersAroundTheEndOfAChunkReadAsTheRulesSay) {
    constexpr std::size_t kChunk = 64 * 1024;
    TempFolder folder;
    for (const std::string number : {"5", "-321", "32767", "000012345"}) {
        for (std::size_t endsAt = kChunk - 12; endsAt <= kChunk + 2; ++endsAt) {
            SCOPED_TRACE(number + " ending at " + std::to_string(endsAt));
            std::string text;
            while (text.size() + number.size() + 8 < endsAt)
                text += "12 3\r\n";
            text += std::string(endsAt - number.size() - text.size(), ' ') + number + "\n4 5";
            const auto ways = readEveryWayFrom(folder.write("chunk.txt", text));
            for (const std::vector<Expected>& tokens : ways)
                ASSERT_EQ(tokens, tokensOf(text));
        }
    }
}

// A scan ended at a mark takes nothing more, and the reader goes on from the mark.
TEST(NumberReader, AScanEndedAtAMarkResumesThere) {
    NumberReader reader{std::string_view("1 2\n3 4\n5 6\n7 8\n9 10\n11 12\n")};
    NumberReader::Scan scan = reader.scan();
    int16_t value = 0;
    ASSERT_TRUE(scan.take(value) && scan.take(value) && scan.take(value));
    const NumberReader::Scan::Mark mark = scan.mark();
    ASSERT_TRUE(scan.take(value) && scan.take(value));
    scan.endAt(mark);
    EXPECT_EQ(scan.numberLine(), 2);
    EXPECT_FALSE(scan.take(value));
    reader.resume(scan);
    const NumberReader::Token next = reader.next();
    EXPECT_EQ(next.status, Status::Number);
    EXPECT_EQ(next.value, 4);
    EXPECT_EQ(next.line, 2);
}

// A number as the writer writes it is taken with its separator, and the next begins right
// after; anything else is noted, so that its record is read the other way.
TEST(NumberReader, NumbersAsWrittenAreTakenAndAnythingElseNoted) {
    struct Case {
        const char* text; // the number and what follows it, then "5 "
        bool kind;        // read as a kind is
        char separator;
        bool asWritten;
        int value;
    };
    const Case cases[] = {
        {"7 ", true, ' ', true, 7},
        {"11 ", true, ' ', true, 11},
        {"0 ", true, ' ', true, 0},
        {"99 ", true, ' ', true, 99},
        {"7\t", true, ' ', false, 0},
        {"7\n", true, ' ', false, 0},
        {"123 ", true, ' ', false, 0},
        {"-1 ", true, ' ', false, 0},
        {"+1 ", true, ' ', false, 0},
        {": ", true, ' ', false, 0},
        {"/ ", true, ' ', false, 0},
        {"1: ", true, ' ', false, 0},
        {"1/ ", true, ' ', false, 0},
        {"  ", true, ' ', false, 0},
        {"12345 ", false, ' ', true, 12345},
        {"32767\n", false, '\n', true, 32767},
        {"0000001 ", false, ' ', true, 1},
        {"0 ", false, ' ', true, 0},
        {"32768 ", false, ' ', false, 0},
        {"99999 ", false, ' ', false, 0},
        {"00000001 ", false, ' ', false, 0},
        {"1234567 ", false, ' ', false, 0},
        {"12 ", false, '\n', false, 0},
        {"12\r\n", false, '\n', false, 0},
        {"12x ", false, ' ', false, 0},
        {"1:", false, ' ', false, 0},
        {" 1 ", false, ' ', false, 0},
        {"\n1 ", false, '\n', false, 0},
        {"-1 ", false, ' ', false, 0},
        // No digit, though the eight bytes valued as digits would fit 16 bits.
        {"\n\xad\x8a\xa7gg\x10~", false, '\n', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = std::string(c.text) + "5 " + std::string(16, '0');
        NumberReader::Written in(text.data());
        const int value = c.kind ? in.smallNumber() : in.number(c.separator);
        EXPECT_EQ(in.asWritten(), c.asWritten);
        if (c.asWritten) {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(in.number(' '), 5);
            EXPECT_TRUE(in.asWritten());
        }
    }
}
