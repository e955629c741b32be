/*
 * Checks which text may serve as a label, how a circuit takes labels on and gives them up, and
 * which names elements get from them. The rule is tried first on text alone, through the reason
 * returned for a refusal. The later tests put labels on real elements and watch the circuit's
 * change count and the resulting names. Each test that needs a circuit builds its own, so no state
 * passes between tests.
 */
#include "model/Label.h"
#include "model/Circuit.h"
#include "model/ElementNames.h"
#include "tests/support/CircuitBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST(LabelRules, TextOnOneLineOfOneTo32CharactersIsALabel) {
    const std::string valid[] = {
        "A",
        "Carry out",
        "A+B=C, (1)!",
        "\xC3\x9C"
        "bertrag",            // two-byte letter
        "\xE5\x92\x8C",       // three-byte letter
        std::string(32, 'x'), // 32 characters
        [] {                  // 32 four-byte characters
            std::string s;
            // These 32 characters take 128 bytes, so the case holds only if the limit counts
            // characters and not bytes.
            for (int i = 0; i < 32; ++i)
                s += "\xF0\x9F\x99\x82";
            return s;
        }(),
        "x\xF4\x8F\xBF\xBF", // the last code point
    };
    // An empty reason means the text is accepted.
    for (const std::string& text : valid)
        EXPECT_EQ(label_rules::fault(text), "") << text;
}

TEST(LabelRules, EverythingElseIsRefusedWithItsReason) {
    // Only a fragment of the reason is compared, which ties a case to the cause of the refusal and
    // not to its full wording.
    struct Case {
        std::string text;
        const char* reasonContains;
    };
    std::string twoByte33;
    // 33 characters in 66 bytes, one character past the limit.
    for (int i = 0; i < 33; ++i)
        twoByte33 += "\xC3\xA9";
    const Case cases[] = {
        {"", "empty"},
        {std::string(33, 'x'), "longer than 32"},
        {twoByte33, "longer than 32"},
        {" A", "space"},
        {"A ", "space"},
        {" ", "space"},
        {"A\tB", "control"},
        {"A\nB", "line break"},
        {"A\rB", "control"},
        {std::string("A\0B", 3), "control"},
        {"A\x7F", "control"},
        {"A\xC2\x85", "control"},     // NEXT LINE, a C1 control
        {"A\xE2\x80\xA8", "control"}, // LINE SEPARATOR
        {"A\xE2\x80\xA9", "control"}, // PARAGRAPH SEPARATOR
        {"\xFF", "UTF-8"},
        {"A\x80", "UTF-8"}, // a continuation byte alone
        {"A\xC3", "UTF-8"}, // cut short at the end
        {"\xC3"
         "A",
         "UTF-8"},                     // cut short by an ASCII byte
        {"\xC0\xAF", "UTF-8"},         // '/' in two bytes
        {"\xE0\x80\xAF", "UTF-8"},     // '/' in three bytes
        {"\xED\xA0\x80", "UTF-8"},     // a surrogate
        {"\xF4\x90\x80\x80", "UTF-8"}, // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", "UTF-8"},
    };
    for (const Case& c : cases) {
        const std::string reason = label_rules::fault(c.text);
        // The message gives the size as well as the reason, since the text itself may hold a zero
        // byte or broken UTF-8.
        EXPECT_NE(reason.find(c.reasonContains), std::string::npos)
            << "text of " << c.text.size() << " bytes: \"" << reason << "\"";
    }
}

TEST(ElementLabels, SettingChangingAndRemovingAreEditsOfTheCircuit) {
    Circuit circuit;
    Primitive* sw = addAt(circuit, pSWITCH);
    // Taken after the element is added, so the differences below count label edits alone.
    const uint64_t start = circuit.changes();

    EXPECT_TRUE(circuit.setLabel(sw, "A"));
    EXPECT_EQ(sw->getLabel(), "A");
    EXPECT_FALSE(circuit.setLabel(sw, "A"));
    EXPECT_TRUE(circuit.setLabel(sw, "Carry"));
    EXPECT_EQ(sw->getLabel(), "Carry");
    // Three calls made two edits: setting "A" again returned false and was not counted.
    EXPECT_EQ(circuit.changes(), start + 2);

    // A refused text returns false just as an unchanged one does, and the old label stays.
    EXPECT_FALSE(circuit.setLabel(sw, "two\nlines"));
    EXPECT_FALSE(circuit.setLabel(sw, std::string(33, 'x')));
    EXPECT_EQ(sw->getLabel(), "Carry");
    EXPECT_EQ(circuit.changes(), start + 2);

    // label_rules::fault refuses empty text, but here it removes the label and counts as an edit.
    // With no label left, the second call changes nothing.
    EXPECT_TRUE(circuit.setLabel(sw, ""));
    EXPECT_EQ(sw->getLabel(), "");
    EXPECT_FALSE(circuit.setLabel(sw, ""));
    EXPECT_EQ(circuit.changes(), start + 3);
}

TEST(ElementLabels, ALabelStaysWithItsElementOutsideTheCircuitAndBack) {
    Circuit circuit;
    addAt(circuit, pHIGH);
    Primitive* light = addAt(circuit, pLIGHT);
    circuit.setLabel(light, "Sum");
    DetachedElements removed = circuit.takeOut(light);
    EXPECT_EQ(removed.taken.front().element->getLabel(), "Sum");
    circuit.putBack(std::move(removed));
    EXPECT_EQ(circuit.at(1)->getLabel(), "Sum");
}

TEST(ElementNames, ALabelNamesItsElementAndTheRestKeepKindAndNumber) {
    Circuit circuit;
    addAt(circuit, pSWITCH);
    circuit.setLabel(addAt(circuit, pSWITCH), "B in");
    addAt(circuit, pAND);
    // The number is the position plus one among all elements, not among those of a kind: the only
    // AND, at position 2, is AND_3.
    EXPECT_EQ(elementName(circuit, 0), "SWITCH_1");
    EXPECT_EQ(elementName(circuit, 1), "B in");
    EXPECT_EQ(elementName(circuit, 2), "AND_3");
}

TEST(ElementNames, SharedNamesAreMadeDistinctByElementNumber) {
    struct Case {
        const char* name;
        std::vector<std::string> labels; // "" for none
        std::vector<std::string> expected;
    };
    // A name held more than once gets its element's number as a suffix. With labels A, A_1, A the
    // first would become A_1, which the second already holds, so it takes its number again as
    // A_1_1, while the third is free to become A_3.
    const Case cases[] = {
        {"distinct names stay", {"A", "", "B"}, {"A", "AND_2", "B"}},
        {"a shared label", {"A", "A", "B"}, {"A_1", "A_2", "B"}},
        {"a label that is another's default name", {"AND_2", ""}, {"AND_2_1", "AND_2_2"}},
        {"a suffix that another label holds", {"A", "A_1", "A"}, {"A_1_1", "A_1", "A_3"}},
        {"names that spell alike", {"A B", "A_B"}, {"A_B_1", "A_B_2"}},
    };
    // Names are compared as spelled, so "A B" and "A_B" differ as labels but clash once the space
    // is replaced.
    const auto spell = [](std::string_view name) {
        std::string spelled(name);
        std::replace(spelled.begin(), spelled.end(), ' ', '_');
        return spelled;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Circuit circuit;
        for (const std::string& label : c.labels)
            circuit.setLabel(addAt(circuit, pAND), label);
        const std::vector<std::string> names = distinctElementNames(circuit, spell);
        EXPECT_EQ(names, c.expected);
        // Checks distinctness apart from the table, so a duplicate within an expected row would
        // fail too.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    }
}
