#pragma once

#include "platform/Reason.h"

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
    // A reason the window shows translated.
    static FileResult failure(Reason reason, int line = 0) {
        FileResult result = failure(reason.text(), line);
        result.translatable = std::move(reason);
        return result;
    }

    bool ok() const { return !failed; }
    const std::string& reason() const { return why; }
    // The reason as its pattern and arguments; no pattern for one given as English text
    // alone (the system's reasons for failed reads and writes).
    const Reason& translatableReason() const { return translatable; }
    int line() const { return lineNumber; }

    // "FILE: reason" or "FILE:LINE: reason".
    std::string describe(const std::string& fileName) const { return describe(fileName, why); }
    // The same with the reason worded otherwise (translated).
    std::string describe(const std::string& fileName, const std::string& reasonText) const {
        std::string text = fileName;
        if (lineNumber > 0) {
            text += ':';
            text += std::to_string(lineNumber);
        }
        text += ": ";
        text += reasonText;
        return text;
    }

private:
    bool failed = false;
    std::string why;
    Reason translatable;
    int lineNumber = 0;
};
