#pragma once

#include <string>

// The outcome of reading or writing a circuit file. A failure carries a one-line reason
// and, when it concerns a place in the file, the 1-based line number.
class FileResult {
public:
    static FileResult success() { return FileResult(); }
    static FileResult failure(std::string reason, int line = 0) {
        FileResult result;
        result.failed = true;
        result.why = std::move(reason);
        result.lineNumber = line;
        return result;
    }

    bool ok() const { return !failed; }
    const std::string& reason() const { return why; }
    int line() const { return lineNumber; }

    // "FILE: reason" or "FILE:LINE: reason".
    std::string describe(const std::string& fileName) const {
        std::string text = fileName;
        if (lineNumber > 0) {
            text += ':';
            text += std::to_string(lineNumber);
        }
        text += ": ";
        text += why;
        return text;
    }

private:
    bool failed = false;
    std::string why;
    int lineNumber = 0;
};
