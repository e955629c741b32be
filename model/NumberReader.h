#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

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
    class Written;
    class Scan {
    public:
        bool take(int16_t& value);
        // The numbers as the writer spaces them from where the scan stands, when `bytes`
        // of them (and the eight after the last) lie inside the scan; else null.
        const char* writtenAhead(std::ptrdiff_t bytes) const {
            return end - at >= bytes ? at : nullptr;
        }
        // Takes what `numbers` read, `lines` whole lines.
        void takeWritten(const Written& numbers, int lines);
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

    static uint64_t nonDigitBits(uint64_t digitValues);
    static uint32_t valueOfDigits(uint64_t digitValues, int digitBits);
    static LeadingDigits leadingDigits(const char* at);
    static bool isWhiteSpace(unsigned char c) { return c == ' ' || c - unsigned{'\t'} < 5; }

    int peek();
    void advance() { ++cursor; }
    bool refill();
    void skipWhiteSpace();
    Token readNumber();

    std::FILE* file = nullptr;
    // Not cleared: only what a read filled is looked at.
    std::unique_ptr<char[]> buffer;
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

// The numbers of a run of records as the writer writes them: one to five digits (or up to
// seven with leading zeros), no sign, each followed by exactly the separator the writer
// puts there. Whatever differs is only noted, so that a whole record costs one branch
// however many numbers it has; a record that is not as written is then read by Scan::take.
// Each number reads the eight bytes from its start; the caller makes sure they are there
// (Scan::writtenAhead).
class NumberReader::Written {
public:
    explicit Written(const char* from) : at(from) {}

    int16_t number(unsigned char separator);
    // A number of one or two digits followed by a space, as a kind is written.
    int16_t smallNumber();
    void skip(unsigned char separator) {
        separators |= static_cast<unsigned char>(*at++) ^ separator;
    }
    // Notes a difference found by the caller (an unknown kind, say).
    void refuseIf(bool bad) { separators |= bad; }
    // Every number began with a digit and fits 16 bits, every separator was the one asked.
    bool asWritten() const { return ((firstBytes & 0x80) | (values >> 15) | separators) == 0; }

private:
    friend class Scan;
    const char* at;
    // Of all numbers so far, or-ed: a first byte's top bit is set when it is no digit (the
    // value of bytes that hold no digit can happen to fit), and a value past 16 bits sets
    // bits from 15 up (none has more than 27 bits).
    uint64_t firstBytes = 0;
    uint32_t values = 0;
    unsigned separators = 0;
};

// The top bit of each byte that is no digit, of eight bytes less '0' each. A byte below
// '0' borrows from the bytes after it, which are not looked at.
inline uint64_t NumberReader::nonDigitBits(uint64_t digitValues) {
    constexpr uint64_t kEveryByte = 0x0101010101010101u;
    return (digitValues | (digitValues + (128 - 10) * kEveryByte)) & (0x80 * kEveryByte);
}

// The value of the first digitBits / 8 digits, without a branch per digit, which matters
// because the lengths of the numbers of a file follow no pattern a processor could
// predict. The digits go to the top bytes, first digit highest, then pairs, fours and
// eights; the bytes are digits' values, so the pairs need no mask. Of no digits the value
// is meaningless, and the shift stays within 64 bits.
inline uint32_t NumberReader::valueOfDigits(uint64_t digitValues, int digitBits) {
    uint64_t v = digitValues << ((64 - digitBits) & 63);
    v = (v * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    v = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
    return static_cast<uint32_t>(v);
}

// The decimal digits at the start of eight bytes.
inline NumberReader::LeadingDigits NumberReader::leadingDigits(const char* at) {
    constexpr uint64_t kEveryByte = 0x0101010101010101u;
    uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    const uint64_t x = bytes - '0' * kEveryByte;
    const uint64_t nonDigits = nonDigitBits(x);
    const int count = nonDigits == 0 ? 0 : std::countr_zero(nonDigits) / 8;
    return {count, valueOfDigits(x, 8 * count), static_cast<unsigned char>(bytes >> (8 * count))};
}

// The eighth byte counts as a number's end, so that one of eight digits differs by its
// separator.
inline int16_t NumberReader::Written::number(unsigned char separator) {
    constexpr uint64_t kEveryByte = 0x0101010101010101u;
    uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    const uint64_t x = bytes - '0' * kEveryByte;
    const uint64_t nonDigits = nonDigitBits(x);
    const unsigned count =
        static_cast<unsigned>(std::countr_zero(nonDigits | uint64_t{1} << 63)) / 8;
    const uint32_t value = valueOfDigits(x, static_cast<int>(8 * count));
    firstBytes |= nonDigits;
    values |= value;
    separators |= static_cast<unsigned char>(at[count]) ^ separator;
    at += count + 1;
    return static_cast<int16_t>(value);
}

inline int16_t NumberReader::Written::smallNumber() {
    const unsigned first = static_cast<unsigned char>(at[0]) - unsigned{'0'};
    const unsigned second = static_cast<unsigned char>(at[1]) - unsigned{'0'};
    const bool twoDigits = second < 10;
    const unsigned value = twoDigits ? first * 10 + second : first;
    separators |= (static_cast<unsigned char>(at[1 + twoDigits]) ^ unsigned{' '}) | (first > 9);
    at += 2 + twoDigits;
    return static_cast<int16_t>(value);
}

inline void NumberReader::Scan::takeWritten(const Written& numbers, int lines) {
    at = numbers.at;
    lastLine = line + lines - 1;
    line += lines;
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
