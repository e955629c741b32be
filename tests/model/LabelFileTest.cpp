#include "model/Circuit.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/PoolSlots.h"
#include "tests/support/RefusedText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A switch A and a switch B into an AND gate, lit as Carry; the gate has no label.
const std::string kRecords = "5 20 40\n0 0\n5 20 100\n0 0\n0 100 70\n1 2\n6 180 70\n3 0\n";
// The unlabelled gate is element 3 and has no line, so the numbers skip from 2 to 4.
const std::string kLabelled = kRecords + "labels\n1 A\n2 B\n4 Carry\n";

std::string textOf(const Circuit& circuit) {
    std::string text;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(circuit.writeText(text).ok());
    return text;
}

std::vector<std::string> labelsOf(const Circuit& circuit) {
    std::vector<std::string> labels;
    // An unlabelled element adds an empty string, so positions in the result match positions in
    // the circuit.
    for (std::size_t i = 0; i < circuit.size(); ++i)
        labels.emplace_back(circuit.at(i)->getLabel());
    return labels;
}

// What a reader that knows no labels makes of a file: numbers until the first thing that
// is not one, taken as records, kind, position, a rate for a clock and two links.
std::vector<std::vector<int>> recordsUpToTheFirstWord(const std::string& text) {
    std::istringstream in(text);
    std::vector<int> numbers;
    // Extraction fails at the first word that is not a number and ends the loop, so nothing from
    // the labels section is taken, not even the numbers in it.
    for (int n = 0; in >> n;)
        numbers.push_back(n);
    std::vector<std::vector<int>> records;
    for (std::size_t at = 0; at < numbers.size();) {
        // Kind 7 is the clock, whose rate makes its record one number longer. The end is clamped
        // below, so a record cut short yields a shorter vector instead of reading past the
        // numbers.
        const std::size_t length = numbers[at] == 7 ? 6 : 5;
        records.emplace_back(
            numbers.begin() + static_cast<std::ptrdiff_t>(at),
            numbers.begin() + static_cast<std::ptrdiff_t>(std::min(at + length, numbers.size())));
        at += length;
    }
    return records;
}

} // namespace

TEST(LabelFile, LabelsFollowTheRecordsInElementOrder) {
    Circuit circuit;
    ASSERT_TRUE(circuit.readText(kRecords).ok());
    // Labels are set in the order 4, 1, 2 to show that the section follows the elements and not
    // the calls.
    circuit.setLabel(circuit.at(3), "Carry");
    circuit.setLabel(circuit.at(0), "A");
    circuit.setLabel(circuit.at(1), "B");
    EXPECT_EQ(textOf(circuit), kLabelled);
}

TEST(LabelFile, AFileWithoutLabelsHasNoSection) {
    Circuit circuit;
    ASSERT_TRUE(circuit.readText(kLabelled).ok());
    // Setting an empty label removes it, and with the last label gone the heading word must
    // disappear too, leaving the bare records.
    for (std::size_t i = 0; i < circuit.size(); ++i)
        circuit.setLabel(circuit.at(i), "");
    EXPECT_EQ(textOf(circuit), kRecords);
}

TEST(LabelFile, SavedLabelsLoadBackByteForByte) {
    TempFolder folder;
    // The literal is split because b is a hexadecimal digit and would otherwise be taken into the
    // escape before it.
    const std::string unicode = "\xC3\x9C"
                                "bertrag (\xE5\x92\x8C)";
    Circuit circuit;
    // The clock in front moves the other elements up by one, so at(2) is the second switch and
    // at(4) the light.
    ASSERT_TRUE(circuit.readText("7 0 0\n3 \n0 0\n" + kRecords).ok());
    circuit.setLabel(circuit.at(0), "Clock, 30 steps");
    circuit.setLabel(circuit.at(4), unicode);
    // 32 characters is the longest label accepted; one more is refused when reading.
    circuit.setLabel(circuit.at(2), std::string(32, '#'));
    ASSERT_TRUE(circuit.save(folder.file("l.cir")).ok());
    const std::string saved = TempFolder::read(folder.file("l.cir"));

    Circuit loaded;
    ASSERT_TRUE(loaded.load(folder.file("l.cir")).ok());
    EXPECT_EQ(labelsOf(loaded), labelsOf(circuit));
    // Saving the loaded circuit again and comparing bytes also catches differences that the label
    // comparison cannot see, such as in spacing or records.
    ASSERT_TRUE(loaded.save(folder.file("again.cir")).ok());
    EXPECT_EQ(TempFolder::read(folder.file("again.cir")), saved);
}

TEST(LabelFile, AReaderThatStopsAtTheFirstWordFindsEveryElementAndWire) {
    Circuit circuit;
    ASSERT_TRUE(circuit.readText("7 0 0\n3 \n0 0\n" + kLabelled).ok());
    // A label made of digits gives the line "1 42", which such a reader would take for part of a
    // record if the word did not stop it first.
    circuit.setLabel(circuit.at(0), "42");
    const std::string labelled = textOf(circuit);
    for (std::size_t i = 0; i < circuit.size(); ++i)
        circuit.setLabel(circuit.at(i), "");
    EXPECT_EQ(recordsUpToTheFirstWord(labelled), recordsUpToTheFirstWord(textOf(circuit)));
    EXPECT_EQ(recordsUpToTheFirstWord(labelled).size(), 5u);
}

TEST(LabelFile, APartIsWrittenWithItsLabelsRenumbered) {
    Circuit circuit;
    ASSERT_TRUE(circuit.readText(kLabelled).ok());
    // Listed light first, yet the text has the switch first: a part is written in circuit order.
    // The gate is left out, so the light's link to it becomes 0, and labels 2 and 4 are renumbered
    // 1 and 2.
    const Primitive* part[] = {circuit.at(3), circuit.at(1)};
    std::string text;
    ASSERT_TRUE(circuit.writeText(text, part).ok());
    EXPECT_EQ(text, "5 20 100\n0 0\n6 180 70\n0 0\nlabels\n1 B\n2 Carry\n");
}

TEST(LabelFile, ReadingCases) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> labels;
    };
    // The third entry is empty for the gate, which the section does not name.
    const std::vector<std::string> abCarry{"A", "B", "", "Carry"};
    const Case cases[] = {
        {"CR LF line ends", kRecords + "labels\r\n1 A\r\n2 B\r\n4 Carry\r\n", abCarry},
        {"no line end at the end", kRecords + "labels\n1 A\n2 B\n4 Carry", abCarry},
        {"empty lines at the end", kRecords + "labels\n1 A\n2 B\n4 Carry\n\n\r\n", abCarry},
        {"white space around the word", kRecords + "\n  labels \t\n1 A\n2 B\n4 Carry\n", abCarry},
        {"the word right after a record",
         kRecords.substr(0, kRecords.size() - 1) + "\nlabels\n1 A\n2 B\n4 Carry\n", abCarry},
        {"no labels after the word", kRecords + "labels\n", {"", "", "", ""}},
        {"leading zeros", kRecords + "labels\n004 Carry\n", {"", "", "", "Carry"}},
        {"a label that looks like a record",
         kRecords + "labels\n1 5 20 40\n",
         {"5 20 40", "", "", ""}},
        {"a label that is the word", kRecords + "labels\n3 labels\n", {"", "", "labels", ""}},
        {"a file of no elements", "labels\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Circuit circuit;
        const FileResult result = circuit.readText(c.input);
        ASSERT_TRUE(result.ok()) << result.reason() << " at line " << result.line();
        EXPECT_EQ(labelsOf(circuit), c.labels);
        EXPECT_EQ(circuit.size(), c.labels.size());
    }
}

// Each text is the section after kRecords, which ends on line 8.
// Reading a file is one edit of the circuit, labelled or not, and a refused one none, however
// the pool hands out the elements' slots.
TEST(LabelFile, ReadingLabelsIsNoEditOfItsOwn) {
    withEachWayOfSlots([] {
        Circuit plain, labelled, refused;
        ASSERT_TRUE(plain.readText(kRecords).ok());
        ASSERT_TRUE(labelled.readText(kLabelled).ok());
        EXPECT_EQ(labelled.changes(), plain.changes());
        const uint64_t before = refused.changes();
        // The added line names element 2 again after element 4, so the refusal comes only after
        // four good records and three good labels. Even that late, the change count must not move.
        ASSERT_FALSE(refused.readText(kLabelled + "2 B\n").ok());
        EXPECT_EQ(refused.changes(), before);
    });
}

TEST(LabelFile, AMalformedSectionRefusesTheFileAtItsLine) {
    const RefusedCase cases[] = {
        {"element 0", "labels\n0 A\n", 10, "label for element 0, but the file has 4"},
        {"a number past the last element", "labels\n1 A\n5 E\n", 11, "element 5, but"},
        {"a number past every integer", "labels\n99999999999999999999 A\n", 10,
         "label for element 99999999999999999999"},
        {"an element named twice", "labels\n2 A\n2 B\n", 11, "element 2 is labelled twice"},
        {"out of order", "labels\n3 A\n2 B\n", 11, "element 2 is labelled after element 3"},
        {"an empty label", "labels\n1 \n", 10, "empty"},
        {"an empty label with CR LF", "labels\r\n1 \r\n", 10, "empty"},
        {"no label", "labels\n1\n", 10, "one space and the label"},
        {"a tab for the space", "labels\n1\tA\n", 10, "one space and the label"},
        {"a sign", "labels\n+1 A\n", 10, "one space and the label"},
        {"white space first", "labels\n 1 A\n", 10, "one space and the label"},
        {"a second word", "labels\n1 A\nlabels\n", 11, "one space and the label"},
        {"a record after the section", "labels\n1 A\n5 0 0\n0 0\n", 11, "label for element 5"},
        {"two spaces", "labels\n1  A\n", 10, "starts or ends with a space"},
        {"a trailing space", "labels\n1 A \n", 10, "starts or ends with a space"},
        {"a space before CR LF", "labels\r\n1 A \r\n", 10, "starts or ends with a space"},
        {"33 characters", "labels\n1 " + std::string(33, 'x') + "\n", 10, "longer than 32"},
        {"a very long line", "labels\n1 " + std::string(100000, 'x') + "\n", 10, "too long"},
        {"a tab", "labels\n1 A\tB\n", 10, "control character"},
        {"a lone CR", "labels\n1 A\rB\n", 10, "control character"},
        {"a NUL byte", std::string("labels\n1 A\0B\n", 13), 10, "control character"},
        {"invalid UTF-8", "labels\n1 \xC3(\n", 10, "UTF-8"},
        {"an empty line before a label", "labels\n1 A\n\n2 B\n", 11, "empty line"},
        {"the word glued to text", "labelsx\n", 9, "not a number"},
        {"the word with text after it", "labels A\n", 9, "not a number"},
        {"the word in capitals", "LABELS\n", 9, "not a number"},
        {"a sign before the word", "+labels\n", 9, "not a number"},
    };
    expectEachRefused(cases, kRecords);
}

// Only after the last record: a record cut short by the word is a refusal, as any text
// there always was.
TEST(LabelFile, TheWordWithinTheRecordsIsNoSection) {
    const std::string cases[] = {
        "3 0 0\n0 0 labels\n1 A\n", // after a record, on its last line
        "3 0 0\nlabels\n1 A\n",     // between a kind line and its link line
        "7 0 0\nlabels\n1 A\n",     // where a clock's rate goes
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        expectRefused(text, 2, "not a number");
    }
}

TEST(LabelFile, ALargeFileIsReadAcrossChunkBoundaries) {
    TempFolder folder;
    Circuit original;
    // Every third element stays unlabelled and the rest get 0 to 19 stars, so line lengths vary
    // and breaks between chunks can fall at different places in a line. The longest label, "signal
    // 5999" with 19 stars, has 30 characters and stays within the limit of 32.
    for (int i = 0; i < 6000; ++i) {
        Primitive* e = addAt(original, pNOT, TPoint::fromInts(i % 100, i / 100));
        if (i % 3 != 0)
            original.setLabel(e, "signal " + std::to_string(i) + std::string(i % 20, '*'));
    }
    ASSERT_TRUE(original.save(folder.file("big.cir")).ok());
    Circuit loaded;
    const FileResult result = loaded.load(folder.file("big.cir"));
    ASSERT_TRUE(result.ok()) << result.reason() << " at line " << result.line();
    EXPECT_EQ(labelsOf(loaded), labelsOf(original));
}
