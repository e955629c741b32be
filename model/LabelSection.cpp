/*
 * Recognises and reads the label lines that close a circuit file. startsHere decides whether the
 * section begins; read then takes one line at a time, strips its carriage return, has parse check
 * it and hands the label to the element. parse knows the order only through lastNumber, which read
 * advances after each accepted line. The first fault ends the reading, and labels set before it
 * stay on their elements.
 */
#include "LabelSection.h"

#include "Label.h"
#include "NumberReader.h"
#include "platform/Translatable.h"

#include <charconv>

namespace label_section {

namespace {

// The longest line worth reading whole: a number of a few digits, a space, the longest
// label and a carriage return.
constexpr std::size_t kLongestLine = 16 + label_rules::kMaxBytes;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Drops one carriage return only, so that a trailing space stays for faultReason to refuse.
std::string_view withoutLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// One line of the section: its element's number and its label, or why it is neither.
struct LabelLine {
    std::size_t number = 0;
    std::string_view label;
    Reason fault; // no pattern for a line that labels its element
};

LabelLine parse(std::string_view line, std::size_t elementCount, std::size_t lastNumber) {
    LabelLine parsed;
    if (line.size() > kLongestLine) {
        parsed.fault = Reason(translatable("Reason", "the line is too long for a label"));
        return parsed;
    }
    const char* end = line.data() + line.size();
    const auto [afterNumber, error] = std::from_chars(line.data(), end, parsed.number);
    const bool digitsFirst = !line.empty() && line.front() >= '0' && line.front() <= '9';
    // On a line that starts with a space from_chars stops at once, and that space would pass as
    // the separator; digitsFirst refuses it.
    if (!digitsFirst || afterNumber == end || *afterNumber != ' ') {
        parsed.fault = Reason(
            translatable("Reason", "a label line is an element number, one space and the label"));
        return parsed;
    }
    // On overflow from_chars leaves number at 0 but steps past the digits, so the message can
    // still quote them.
    if (error == std::errc::result_out_of_range || parsed.number == 0 ||
        parsed.number > elementCount) {
        parsed.fault =
            Reason(translatable("Reason", "label for element %1, but the file has %2 elements"),
                   {std::string(line.data(), afterNumber), std::to_string(elementCount)});
        return parsed;
    }
    // Numbers must rise strictly, which finds repeats without a set: after 5, another 5 is a
    // duplicate and 3 is out of order.
    if (parsed.number <= lastNumber) {
        parsed.fault =
            parsed.number == lastNumber
                ? Reason(translatable("Reason", "element %1 is labelled twice"),
                         {std::to_string(parsed.number)})
                : Reason(translatable("Reason", "element %1 is labelled after element %2: labels "
                                                "go in element order"),
                         {std::to_string(parsed.number), std::to_string(lastNumber)});
        return parsed;
    }
    // In "12 Carry" afterNumber is at the space, so the label is "Carry". It is a view into the
    // caller's line, to be used before the next line is read.
    parsed.label = std::string_view(afterNumber + 1, end);
    parsed.fault = label_rules::faultReason(parsed.label);
    return parsed;
}

} // namespace

bool startsHere(NumberReader& in, bool lineHoldsANumber) {
    if (lineHoldsANumber)
        return false;
    std::string line;
    return in.takeRefusedLine(line, kLongestLine) && line.size() <= kLongestLine &&
           trimmed(line) == kWord;
}

// An empty line is let pass at the end only, where editors like to leave one.
FileResult read(NumberReader& in, std::span<const std::unique_ptr<Primitive>> elements) {
    std::string line;
    std::size_t lastNumber = 0;
    int emptyLine = 0;
    for (int lineNumber = in.nextLine(); in.readLine(line, kLongestLine);
         lineNumber = in.nextLine()) {
        const std::string_view text = withoutLineEnd(line);
        if (text.empty()) {
            emptyLine = emptyLine == 0 ? lineNumber : emptyLine;
            continue;
        }
        if (emptyLine != 0)
            return FileResult::failure(
                Reason(translatable("Reason", "an empty line among the labels")), emptyLine);
        const LabelLine parsed = parse(text, elements.size(), lastNumber);
        if (parsed.fault.pattern())
            return FileResult::failure(parsed.fault, lineNumber);
        elements[parsed.number - 1]->setLabel(parsed.label);
        lastNumber = parsed.number;
    }
    return FileResult::success();
}

} // namespace label_section
