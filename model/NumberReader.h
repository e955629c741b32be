#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

// Reads the decimal numbers of a circuit file in sequence, as scanf's "%d" does: any white
// space separates them, CR LF included. Reading stops for good at the end of the input or
// at the first text that is not a number. Numbers must fit 16 bits. The input is either
// text in memory or a file read in fixed-size chunks, so memory stays bounded.
class NumberReader {
public:
    enum class Status { Number, End, OutOfRange, ReadError };
    struct Token {
        Status status = Status::End;
        int16_t value = 0;
        int line = 1; // where the number starts
    };

    explicit NumberReader(std::string_view text);
    explicit NumberReader(std::FILE* file);

    Token next();

private:
    static constexpr int kEnd = -1;

    int peek();
    void advance() { ++cursor; }
    bool refill();
    void skipWhiteSpace();
    Token readNumber();

    std::FILE* file = nullptr;
    std::vector<char> buffer;
    const char* cursor = nullptr;
    const char* limit = nullptr;
    int line = 1;
    bool stopped = false;
    bool readFailed = false;
};
