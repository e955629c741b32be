#include "NumberReader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace {
constexpr std::size_t kChunkSize = 64 * 1024;

bool isWhiteSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(int c) {
    return c >= '0' && c <= '9';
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

void NumberReader::skipWhiteSpace() {
    for (int c = peek(); isWhiteSpace(c); c = peek()) {
        // Saturates rather than overflows on inputs of more than 2^31 lines.
        if (c == '\n' && line < INT_MAX)
            ++line;
        advance();
    }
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

NumberReader::Token NumberReader::readNumber() {
    Token token{Status::End, 0, line};
    if (peek() == kEnd)
        return token;
    token.status = Status::NotANumber;
    bool negative = false;
    if (peek() == '-' || peek() == '+') {
        negative = peek() == '-';
        advance();
    }
    if (!isDigit(peek()))
        return token;
    // Accumulated as a negative value so that -32768 fits. Reading stops at the first
    // digit that overflows, so a huge number costs no more than its first few digits.
    int value = 0;
    for (int c = peek(); isDigit(c); c = peek()) {
        value = value * 10 - (c - '0');
        if (value < INT16_MIN) {
            token.status = Status::OutOfRange;
            return token;
        }
        advance();
    }
    if (!negative && value < -INT16_MAX) {
        token.status = Status::OutOfRange;
        return token;
    }
    // "12-3" or "4x" is not a number followed by another: only white space ends one.
    if (peek() != kEnd && !isWhiteSpace(peek()))
        return token;
    token.status = Status::Number;
    token.value = static_cast<int16_t>(negative ? value : -value);
    return token;
}
