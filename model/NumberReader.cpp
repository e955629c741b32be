#include "NumberReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {
constexpr std::size_t kChunkSize = 64 * 1024;

bool isWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

constexpr uint64_t kEveryByte = 0x0101010101010101u;

// The value of the decimal digits at the start of eight bytes read little-endian, and how
// many there are; none are counted when all eight are digits. No branch per digit, which
// matters because the lengths of the numbers of a file follow no pattern a processor
// could predict.
struct LeadingDigits {
    int count;
    uint32_t value;
};
LeadingDigits leadingDigits(uint64_t chunk) {
    // A byte below '0' borrows from the bytes after it, which are not looked at.
    const uint64_t x = chunk - '0' * kEveryByte;
    const uint64_t nonDigits = (x | (x + (128 - 10) * kEveryByte)) & (0x80 * kEveryByte);
    const int count = nonDigits == 0 ? 0 : std::countr_zero(nonDigits) / 8;
    if (count == 0)
        return {0, 0};
    // The digits to the top bytes, first digit highest, then pairs, fours and eights.
    uint64_t v = x << (64 - 8 * count);
    v = ((v & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    v = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
    return {count, static_cast<uint32_t>(v)};
}
// What a short number reads as when it is not one.
constexpr int kNotShort = INT32_MIN;

// The value of up to seven digits with their sign, or kNotShort when it does not fit 16
// bits.
int signedValue(LeadingDigits digits, bool negative) {
    if (digits.count == 0 || digits.value > (negative ? 32768u : 32767u))
        return kNotShort;
    const int value = static_cast<int>(digits.value);
    return negative ? -value : value;
}

} // namespace

NumberReader::NumberReader(std::string_view text)
    : cursor(text.data()), limit(text.data() + text.size()) {}

NumberReader::NumberReader(std::FILE* input, std::uint64_t byteLimit)
    : file(input), buffer(kChunkSize), bytesLeft(byteLimit + 1) {}

bool NumberReader::refill() {
    if (!file)
        return false;
    if (bytesLeft == 0) {
        tooLarge = true;
        file = nullptr;
        return false;
    }
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), bytesLeft));
    errno = 0;
    const std::size_t got = std::fread(buffer.data(), 1, wanted, file);
    if (got == 0) {
        readFailed = std::ferror(file) != 0;
        readErrno = errno;
        file = nullptr;
        return false;
    }
    bytesLeft -= got;
    cursor = buffer.data();
    limit = cursor + got;
    return true;
}

int NumberReader::peek() {
    if (cursor == limit && !refill())
        return kEnd;
    return static_cast<unsigned char>(*cursor);
}

// Scans from a local pointer, which the compiler keeps in a register, and goes back to the
// members only at the end of a chunk.
void NumberReader::skipWhiteSpace() {
    do {
        const char* at = cursor;
        for (; at != limit && isWhiteSpace(static_cast<unsigned char>(*at)); ++at) {
            // Saturates rather than overflows on inputs of more than 2^31 lines.
            if (*at == '\n' && line < INT_MAX)
                ++line;
        }
        cursor = at;
    } while (cursor == limit && refill());
}

void NumberReader::readAhead() {
    ahead.next = ahead.count = 0;
    // Each token is read only when the bytes up to one past its fifth digit lie in the
    // chunk, so that no bound is checked per digit; past the limit, and for counting lines
    // beyond what an int holds, readOne takes over.
    const auto left = static_cast<std::uint64_t>(limit - cursor);
    if (stopped || left <= static_cast<std::uint64_t>(kShortSlack) ||
        left > static_cast<std::uint64_t>(INT_MAX - line))
        return;
    const char* const end = limit - kShortSlack;
    const char* at = cursor;
    int lineAt = line;
    int lines = line;
    while (ahead.count < kAheadTokens) {
        const char* p = at;
        for (; p < end && isWhiteSpace(static_cast<unsigned char>(*p)); ++p)
            lines += *p == '\n';
        if (p >= end)
            break;
        const char* q = p;
        unsigned value = 0;
        for (; q < p + kShortDigits && isDigit(static_cast<unsigned char>(*q)); ++q)
            value = value * 10 + static_cast<unsigned>(*q - '0');
        if (q == p || value > INT16_MAX || !isWhiteSpace(static_cast<unsigned char>(*q)))
            break;
        ahead.values[ahead.count] = static_cast<int16_t>(value);
        ahead.lines[ahead.count] = lines;
        ++ahead.count;
        at = q;
        lineAt = lines;
    }
    cursor = at;
    line = lineAt;
}

NumberReader::Token NumberReader::readOne() {
    if (stopped)
        return Token{Status::End, 0, line};
    skipWhiteSpace();
    Token token = readNumber();
    if (token.status != Status::Number)
        stopped = true;
    // A chunk that could not be read hides what the file holds, so it outranks the verdict
    // on the bytes before it.
    if (readFailed)
        token.status = Status::ReadError;
    else if (tooLarge)
        token.status = Status::TooLarge;
    return token;
}

// A number of up to seven digits that fits, ended by white space, all inside the chunk:
// nearly every number of a file. Anything else is left to the byte-by-byte reading.
int NumberReader::readShortNumber(bool negative) {
    if constexpr (std::endian::native != std::endian::little)
        return kNotShort;
    if (limit - cursor < 8)
        return kNotShort;
    uint64_t chunk = 0;
    std::memcpy(&chunk, cursor, sizeof chunk);
    const LeadingDigits digits = leadingDigits(chunk);
    const int value = signedValue(digits, negative);
    if (value == kNotShort || !isWhiteSpace(static_cast<unsigned char>(cursor[digits.count])))
        return kNotShort;
    cursor += digits.count;
    return value;
}

// Each outcome is returned as a whole: a token (or an optional) filled in field by field in
// memory and then returned in a register costs a stalled load per number.
NumberReader::Token NumberReader::readNumber() {
    const int start = line;
    if (peek() == kEnd)
        return {Status::End, 0, start};
    bool negative = false;
    const bool hasSign = peek() == '-' || peek() == '+';
    if (hasSign) {
        negative = peek() == '-';
        advance();
    }
    if (const int value = readShortNumber(negative); value != kNotShort)
        return {Status::Number, static_cast<int16_t>(value), start};
    if (!isDigit(peek())) {
        refusedAtWord = !hasSign;
        return {Status::NotANumber, 0, start};
    }
    // Accumulated as a negative value so that -32768 fits. Reading stops at the first
    // digit that overflows, so a huge number costs no more than its first few digits.
    int value = 0;
    do {
        const char* at = cursor;
        for (; at != limit && isDigit(static_cast<unsigned char>(*at)); ++at) {
            value = value * 10 - (*at - '0');
            if (value < INT16_MIN) {
                cursor = at;
                return {Status::OutOfRange, 0, start};
            }
        }
        cursor = at;
    } while (cursor == limit && refill());
    if (!negative && value < -INT16_MAX)
        return {Status::OutOfRange, 0, start};
    // "12-3" or "4x" is not a number followed by another: only white space ends one.
    if (peek() != kEnd && !isWhiteSpace(peek()))
        return {Status::NotANumber, 0, start};
    return {Status::Number, static_cast<int16_t>(negative ? value : -value), start};
}

bool NumberReader::takeRefusedLine(std::string& text, std::size_t maxBytes) {
    if (!refusedAtWord)
        return false;
    refusedAtWord = false;
    return readLine(text, maxBytes);
}

bool NumberReader::readLine(std::string& text, std::size_t maxBytes) {
    text.clear();
    if (peek() == kEnd)
        return false;
    do {
        const char* end = static_cast<const char*>(
            std::memchr(cursor, '\n', static_cast<std::size_t>(limit - cursor)));
        const char* lineEnd = end ? end : limit;
        const std::size_t room = maxBytes + 1 - std::min(maxBytes + 1, text.size());
        text.append(cursor, std::min(room, static_cast<std::size_t>(lineEnd - cursor)));
        cursor = lineEnd;
        if (end) {
            advance();
            if (line < INT_MAX)
                ++line;
            return true;
        }
    } while (refill());
    return true;
}

NumberReader::Status NumberReader::inputStatus() const {
    if (readFailed)
        return Status::ReadError;
    return tooLarge ? Status::TooLarge : Status::End;
}
