#pragma once

#include "FileResult.h"
#include "Primitive.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

class NumberReader;

// The labels of a circuit file: after the last element record, a line holding the word
// `labels`, then one line per labelled element in element order, its number (from 1, as
// links count), one space and the label. A file without labels has no such section, so
// that a reader that stops at the first word still finds every element and wire.
namespace label_section {

inline constexpr std::string_view kWord = "labels";

// Whether the refused word the reader stands at is the section's first line: `labels`
// alone on a line (white space around it aside) that holds no number before it.
bool startsHere(NumberReader& in, bool lineHoldsANumber);

// Reads the section's lines to the end of the input and gives each element its label;
// the first line that breaks the rules refuses the file. Read failures are left to the
// caller (NumberReader::inputStatus).
FileResult read(NumberReader& in, std::span<const std::unique_ptr<Primitive>> elements);

// Appends the section for the elements, numbered from 1 in the given order; nothing when
// none has a label.
template <class Elements> void append(const Elements& elements, std::string& text) {
    std::size_t number = 0;
    bool started = false;
    for (const auto& element : elements) {
        ++number;
        const std::string_view label = element->getLabel();
        if (label.empty())
            continue;
        if (!started)
            text.append(kWord).push_back('\n');
        started = true;
        text.append(std::to_string(number)).append(1, ' ').append(label).push_back('\n');
    }
}

} // namespace label_section
