#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Reads the decimal numbers of a circuit file in sequence: any white space separates them,
// CR LF included. Everything else is refused: text that is not a number, a number glued to
// other text, a number that does not fit 16 bits. Reading stops for good at the end of the
// input or at the first refusal. The input is either text in memory or a file read in
// fixed-size chunks up to a byte limit, so memory and time stay bounded. Long runs of
// plain numbers are read fastest through a Scan.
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

    Token next();

    // A number's digits and the first byte after them.
    struct LeadingDigits {
        int count; // 0 when the first byte is no digit or all eight are, with no value
        uint32_t value;
        unsigned char after;
    };

    // The plain numbers ahead in the buffer, nearly every number of a file, read with no
    // bound check per byte: a sign or none, up to seven digits, white space after them, all
    // inside the buffer and within 16 bits. take() gives the next such number, or false at
    // anything else, which then stays for next() to read once the scan is handed back
    // (resume). A caller can end a scan where a group of numbers began (mark, endAt): a
    // copy of the whole scan to go back to would be stored field by field and read back at
    // once as a whole, which the processor cannot forward from its stores.
    class Scan {
    public:
        bool take(int16_t& value);
        // The line of the last number taken, 0 before the first.
        int numberLine() const { return lastLine; }

        // Where the scan stands; endAt(mark) ends the scan there, so that a resume goes on
        // from the mark and take() gives nothing more.
        struct Mark {
            const char* at;
            int line;
            int lastLine;
        };
        Mark mark() const { return {at, line, lastLine}; }
        void endAt(const Mark& where) {
            at = where.at;
            end = where.at;
            line = where.line;
            lastLine = where.lastLine;
        }

    private:
        friend class NumberReader;
        bool takeAfterSpaceOrSign(int16_t& value);
        bool takeDigits(const char* digitsAt, int lineAt, bool negative, LeadingDigits digits,
                        int16_t& value);

        const char* at = nullptr;
        const char* end = nullptr;
        int line = 1;
        int lastLine = 0;
    };
    Scan scan() const;
    void resume(const Scan& scan);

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

    static LeadingDigits leadingDigits(const char* at);
    static bool isWhiteSpace(unsigned char c) { return c == ' ' || c - unsigned{'\t'} < 5; }

    int peek();
    void advance() { ++cursor; }
    bool refill();
    void skipWhiteSpace();
    Token readNumber();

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

// The value of the decimal digits at the start of eight bytes, without a branch per digit,
// which matters because the lengths of the numbers of a file follow no pattern a processor
// could predict.
inline NumberReader::LeadingDigits NumberReader::leadingDigits(const char* at) {
    constexpr uint64_t kEveryByte = 0x0101010101010101u;
    uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    // A byte below '0' borrows from the bytes after it, which are not looked at.
    const uint64_t x = bytes - '0' * kEveryByte;
    const uint64_t nonDigits = (x | (x + (128 - 10) * kEveryByte)) & (0x80 * kEveryByte);
    const int count = nonDigits == 0 ? 0 : std::countr_zero(nonDigits) / 8;
    // The digits to the top bytes, first digit highest, then pairs, fours and eights; the
    // bytes are digits' values, so the pairs need no mask. Of no digits the value is
    // meaningless, and the shift stays within 64 bits.
    uint64_t v = x << ((64 - 8 * count) & 63);
    v = (v * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    v = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
    return {count, static_cast<uint32_t>(v), static_cast<unsigned char>(bytes >> (8 * count))};
}

// Nearly every number of a file follows the one byte of white space that ended the number
// before, which the scan took with it; only the others pay for looking at white space and
// signs.
inline bool NumberReader::Scan::take(int16_t& value) {
    if (at >= end)
        return false;
    const LeadingDigits digits = leadingDigits(at);
    if (digits.count == 0)
        return takeAfterSpaceOrSign(value);
    return takeDigits(at, line, false, digits, value);
}

// The number, and the one byte of white space that ends it, are taken at once; the bytes
// read lie before `end` and the eight after it, which the scan leaves room for.
inline bool NumberReader::Scan::takeDigits(const char* digitsAt, int lineAt, bool negative,
                                           LeadingDigits digits, int16_t& value) {
    if (digits.count == 0 || digits.value > 32767u + negative || !isWhiteSpace(digits.after))
        return false;
    const auto magnitude = static_cast<int>(digits.value);
    value = static_cast<int16_t>(negative ? -magnitude : magnitude);
    lastLine = lineAt;
    at = digitsAt + digits.count + 1;
    line = lineAt + (digits.after == '\n');
    return true;
}
