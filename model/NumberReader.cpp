#include "NumberReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {
constexpr std::size_t kChunkSize = 64 * 1024;

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

} // namespace

NumberReader::NumberReader(std::string_view text)
    : cursor(text.data()), limit(text.data() + text.size()) {}

NumberReader::NumberReader(std::FILE* input, std::uint64_t byteLimit)
    : file(input), buffer(std::make_unique_for_overwrite<char[]>(kChunkSize)),
      bytesLeft(byteLimit + 1) {}

bool NumberReader::refill() {
    if (!file)
        return false;
    if (bytesLeft == 0) {
        tooLarge = true;
        file = nullptr;
        return false;
    }
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(kChunkSize, bytesLeft));
    errno = 0;
    const std::size_t got = std::fread(buffer.get(), 1, wanted, file);
    if (got == 0) {
        readFailed = std::ferror(file) != 0;
        readErrno = errno;
        file = nullptr;
        return false;
    }
    bytesLeft -= got;
    cursor = buffer.get();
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

NumberReader::Token NumberReader::next() {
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

bool NumberReader::Scan::takeAfterSpaceOrSign(int16_t& value) {
    const char* p = at;
    int lines = line;
    while (isWhiteSpace(static_cast<unsigned char>(*p))) {
        lines += *p == '\n';
        if (++p == end)
            return false;
    }
    const bool negative = *p == '-';
    const bool sign = negative || *p == '+';
    return takeDigits(p + sign, lines, negative, leadingDigits(p + sign), value);
}

// The scan stops short of the buffer's last bytes, so that a number's eight bytes and the
// white space after it are always inside; those last bytes, and the numbers of a line
// count near the limit of an int, are next()'s.
NumberReader::Scan NumberReader::scan() const {
    Scan scan;
    scan.line = line;
    constexpr std::ptrdiff_t kSlack = 9;
    const std::ptrdiff_t left = limit - cursor;
    if constexpr (std::endian::native != std::endian::little)
        return scan;
    if (stopped || left <= kSlack || left >= INT_MAX - line)
        return scan;
    scan.at = cursor;
    scan.end = limit - kSlack;
    return scan;
}

void NumberReader::resume(const Scan& scan) {
    if (!scan.at)
        return;
    cursor = scan.at;
    line = scan.line;
}
