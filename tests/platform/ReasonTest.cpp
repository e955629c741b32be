/*
 * Checks how a pattern and its arguments become text, first through a table run over the static
 * Reason::filled, then through Reason objects with and without a pattern.
 */
#include "platform/Reason.h"

#include <gtest/gtest.h>

namespace {

struct FillCase {
    const char* pattern;
    std::vector<std::string> arguments;
    const char* expected;
};

// Placeholders count from 1 and may repeat or come in any order; one whose number exceeds the
// argument count stays in the text as written.
const FillCase kFillCases[] = {
    {"no arguments", {}, "no arguments"},
    {"element %1 is labelled after element %2",
     {"4", "3"},
     "element 4 is labelled after element 3"},
    {"%2 before %1", {"a", "b"}, "b before a"},
    {"twice: %1 and %1", {"x"}, "twice: x and x"},
    // An argument is shown as it is, even when it looks like a placeholder.
    {"label %1 for %2", {"%2", "y"}, "label %2 for y"},
    {"at 100% and %1%", {"50"}, "at 100% and 50%"},
    {"%1 and %3 missing", {"a"}, "a and %3 missing"},
    {"ends with %", {}, "ends with %"},
};

} // namespace

TEST(Reason, FillsEachPlaceholderWithItsArgument) {
    for (const FillCase& c : kFillCases)
        EXPECT_EQ(Reason::filled(c.pattern, c.arguments), c.expected) << c.pattern;
}

TEST(Reason, TextIsThePatternFilledAndEmptyForNone) {
    EXPECT_EQ(Reason("unknown element kind %1", {"99"}).text(), "unknown element kind 99");
    EXPECT_EQ(Reason().text(), "");
    // A default Reason holds no pattern at all, rather than an empty one, although its text is
    // empty.
    EXPECT_EQ(Reason().pattern(), nullptr);
}
