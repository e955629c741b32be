#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Reads the decimal numbers of a circuit file in sequence: any white space separates them,
// CR LF included. Everything else is refused: text that is not a number, a number glued to
// other text, a number that does not fit 16 bits. Reading stops for good at the end of the
// input or at the first refusal. The input is either text in memory or a file read in
// fixed-size chunks up to a byte limit, so memory and time stay bounded.
//
// A section of text after the numbers is read line by line: reading can go on from a
// refused word (takeRefusedLine, then readLine).
class NumberReader {
public:
    enum class Status : uint8_t { Number, End, NotANumber, OutOfRange, ReadError, TooLarge };
    struct Token {
        Status status = Status::End;
        int16_t value = 0;
        int line = 1; // where the number or the refused text starts
    };

    explicit NumberReader(std::string_view text);
    // Reading more than `byteLimit` bytes of the file ends in TooLarge.
    NumberReader(std::FILE* file, std::uint64_t byteLimit);

    Token next() {
        if (ahead.next == ahead.count)
            readAhead();
        if (ahead.next != ahead.count) {
            const std::size_t at = ahead.next++;
            return {Status::Number, ahead.values[at], ahead.lines[at]};
        }
        return readOne();
    }
    // The error of the read that failed, after a ReadError.
    int readError() const { return readErrno; }

    // After a NotANumber token that starts with neither a sign nor a digit: that token and
    // the rest of its line, as readLine gives it. False after any other token.
    bool takeRefusedLine(std::string& text, std::size_t maxBytes);
    // The next line without its line feed; false at the end of the input. Of a line longer
    // than `maxBytes`, `text` holds the first maxBytes + 1 bytes and the rest is skipped.
    bool readLine(std::string& text, std::size_t maxBytes);
    // The line that the next readLine reads.
    int nextLine() const { return line; }
    // ReadError or TooLarge when the input could not be read to its end, else End.
    Status inputStatus() const;

private:
    static constexpr int kEnd = -1;

    // The plain numbers ahead in the chunk, up to kAheadTokens at once: unsigned, of at
    // most kShortDigits digits, ended by white space, nearly every number of a file, read
    // in one tight loop that keeps its place and line in registers. Anything else, and the
    // last kShortSlack bytes of a chunk, are left to readOne.
    static constexpr std::size_t kAheadTokens = 32;
    static constexpr int kShortDigits = 5;
    static constexpr std::ptrdiff_t kShortSlack = kShortDigits + 1;
    struct ReadAhead {
        std::size_t next = 0;
        std::size_t count = 0;
        int16_t values[kAheadTokens];
        int lines[kAheadTokens];
    };
    void readAhead();
    Token readOne();

    int peek();
    void advance() { ++cursor; }
    bool refill();
    void skipWhiteSpace();
    Token readNumber();
    // The number, or kNotShort to read it byte by byte.
    int readShortNumber(bool negative);

    ReadAhead ahead;
    std::FILE* file = nullptr;
    std::vector<char> buffer;
    const char* cursor = nullptr;
    const char* limit = nullptr;
    std::uint64_t bytesLeft = 0; // of the file, one past the limit so that excess shows
    int line = 1;
    bool stopped = false;
    // The cursor stands at the first byte of the refused token.
    bool refusedAtWord = false;
    bool readFailed = false;
    int readErrno = 0;
    bool tooLarge = false;
};
