#include "model/Circuit.h"
#include "model/Clock.h"
#include "model/ElementKinds.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/PoolSlots.h"
#include "tests/support/RefusedText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

const std::string kWorkedExample = "5 20 40\n0 0\n2 100 40\n1 0\n6 180 40\n2 0\n";

std::string textOf(const Circuit& circuit) {
    std::string text;
    EXPECT_TRUE(circuit.writeText(text).ok());
    return text;
}

// Kind, position and link numbers of every element, for comparing circuits.
std::string summary(const Circuit& circuit) {
    std::string s;
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        const Primitive* e = circuit.at(i);
        s += std::to_string(e->getID()) + "@" + std::to_string(e->getPosition().x) + "," +
             std::to_string(e->getPosition().y) + " r" + std::to_string(e->getRate()) + " <" +
             std::to_string(circuit.findpointer(e->getLink1())) + "," +
             std::to_string(circuit.findpointer(e->getLink2())) + "> ";
    }
    return s;
}

// What a reading gave: the reason and line of a refusal, else every element.
std::string outcomeOf(const Circuit& circuit, const FileResult& result) {
    if (!result.ok())
        return "line " + std::to_string(result.line()) + ": " + result.reason();
    return summary(circuit);
}

// The same however the pool hands out the elements' slots.
std::string outcomeOfText(const std::string& text) {
    std::vector<std::string> outcomes;
    withEachWayOfSlots([&] {
        Circuit circuit;
        const FileResult result = circuit.readText(text);
        outcomes.push_back(outcomeOf(circuit, result));
    });
    EXPECT_EQ(outcomes.front(), outcomes.back());
    return outcomes.front();
}

// The same text spaced as no writer spaces it: tabs for spaces, CR LF for line feeds.
// Lines and numbers stay the same, but no record of it is read as written.
std::string respaced(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ')
            out += '\t';
        else if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

// Records as the writer writes them, every kind (a clock among them), numbers of one to
// five digits, the longest record a writer writes among them, so that a reading of them
// goes through the records as written.
const std::string kWrittenRecords = "1 324 539\n32720 24207\n7 491 313\n2 \n0 0\n"
                                    "11 248 432\n27045 8266\n10 0 9\n1 2\n"
                                    "7 32767 32767\n3276 \n32767 32767\n"
                                    "7 5 5\n3276 \n4 3\n0 1 2\n0 0\n";

// The edits that can make a written record differ from what the writer writes: another
// separator, a sign, a digit more, a byte no file holds.
std::string edited(const std::string& text, std::size_t at, int edit) {
    std::string out = text;
    const char replacements[] = {' ', '\n', '\t', '\r', '\v', '\f', '-',
                                 '+', '0',  '9',  '/',  ':',  '\0'};
    constexpr int kReplacements = static_cast<int>(std::size(replacements));
    if (edit < kReplacements)
        out[at] = replacements[edit];
    else if (edit == kReplacements)
        out.erase(at, 1);
    else
        out.insert(at, 1, edit == kReplacements + 1 ? '0' : ' ');
    return out;
}
constexpr int kEdits = 16;

} // namespace

TEST(CircuitFile, WorkedExampleIsWrittenByteForByte) {
    TempFolder folder;
    Circuit circuit;
    Primitive* sw = addAt(circuit, pSWITCH, TPoint(20, 40));
    Primitive* inverter = addAt(circuit, pNOT, TPoint(100, 40));
    Primitive* light = addAt(circuit, pLIGHT, TPoint(180, 40));
    inverter->link_input1(sw);
    light->link_input1(inverter);
    ASSERT_TRUE(circuit.save(folder.file("a.cir")).ok());
    EXPECT_EQ(TempFolder::read(folder.file("a.cir")), kWorkedExample);

    Circuit loaded;
    ASSERT_TRUE(loaded.load(folder.file("a.cir")).ok());
    EXPECT_EQ(summary(loaded), summary(circuit));
}

TEST(CircuitFile, ClockRecordHasARateLineWithATrailingSpace) {
    Circuit circuit;
    addAt(circuit, pCLOCK, TPoint(20, 100));
    EXPECT_EQ(textOf(circuit), "7 20 100\n1 \n0 0\n");
    circuit.at(0)->setRate(4);
    EXPECT_EQ(textOf(circuit), "7 20 100\n4 \n0 0\n");
}

TEST(CircuitFile, EmptyCircuitAndEmptyFile) {
    TempFolder folder;
    Circuit empty;
    ASSERT_TRUE(empty.save(folder.file("e.cir")).ok());
    EXPECT_EQ(TempFolder::read(folder.file("e.cir")), "");
    Circuit loaded;
    EXPECT_TRUE(loaded.load(folder.file("e.cir")).ok());
    EXPECT_TRUE(loaded.empty());
}

TEST(CircuitFile, ReadingCases) {
    struct Case {
        const char* name;
        std::string input;
        std::string expectedText; // the file written back after loading
    };
    const Case cases[] = {
        {"forward link", "0 0 0\n3 2\n3 5 5\n0 0\n4 9 9\n0 0\n",
         "0 0 0\n3 2\n3 5 5\n0 0\n4 9 9\n0 0\n"},
        {"self link", "1 7 8\n1 1\n", "1 7 8\n1 1\n"},
        {"cycle", "2 0 0\n2 0\n2 40 0\n1 0\n", "2 0 0\n2 0\n2 40 0\n1 0\n"},
        {"white space of every sort", "5\t20   40\r\n0 0\r\n2 100 40\r\n\r\n1\t0\r\n",
         "5 20 40\n0 0\n2 100 40\n1 0\n"},
        {"NOT link line 1 2: the second number decides", "3 0 0\n0 0\n4 0 0\n0 0\n2 9 9\n1 2\n",
         "3 0 0\n0 0\n4 0 0\n0 0\n2 9 9\n2 0\n"},
        {"NOT link line 0 2", "3 0 0\n0 0\n4 0 0\n0 0\n2 9 9\n0 2\n",
         "3 0 0\n0 0\n4 0 0\n0 0\n2 9 9\n2 0\n"},
        {"HIGH refuses links", "3 0 0\n1 1\n", "3 0 0\n0 0\n"},
        {"link past the end", "0 0 0\n9 1\n1 0 0\n0 0\n4 0 0\n0 0\n",
         "0 0 0\n0 1\n1 0 0\n0 0\n4 0 0\n0 0\n"},
        {"link past the end, where more elements could have followed",
         "0 0 0\n2 1\n" + std::string(40, ' '), "0 0 0\n0 1\n"},
        {"negative and zero links", "0 0 0\n-1 0\n", "0 0 0\n0 0\n"},
        {"negative and far coordinates", "4 -30 32767\n0 0\n", "4 -30 32767\n0 0\n"},
        {"plus signs", "+4 +3 +2\n+0 +0\n", "4 3 2\n0 0\n"},
        {"clock rate 0 and negative", "7 0 0\n0 \n0 0\n7 1 1\n-3\n0 0\n",
         "7 0 0\n0 \n0 0\n7 1 1\n-3 \n0 0\n"},
        {"kind line cut short", "4 5", "4 5 0\n0 0\n"},
        {"link line cut short", "0 1 2\n1", "0 1 2\n1 0\n"},
        {"clock without its rate keeps rate 1", "7 1 2", "7 1 2\n1 \n0 0\n"},
        {"empty file", "", ""},
        {"only white space", " \r\n\t\n", ""},
        {"largest clock rates", "7 0 0\n3276 \n0 0\n7 0 0\n-3276\n0 0\n",
         "7 0 0\n3276 \n0 0\n7 0 0\n-3276 \n0 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        withEachWayOfSlots([&c] {
            Circuit circuit;
            const FileResult result = circuit.readText(c.input);
            ASSERT_TRUE(result.ok()) << result.reason();
            EXPECT_EQ(textOf(circuit), c.expectedText);
        });
    }
}

TEST(CircuitFile, LoadedCircuitStartsLowWithClocksAtTheirRate) {
    Circuit circuit;
    ASSERT_TRUE(circuit.readText("7 0 0\n4 \n0 0\n5 0 0\n0 0\n6 0 0\n1 0\n").ok());
    const auto* clock = static_cast<const CLOCK*>(circuit.at(0));
    EXPECT_EQ(clock->getPeriod(), 40);
    EXPECT_EQ(clock->getCount(), 0);
    EXPECT_EQ(circuit.at(1)->getIcon().id(), IDI_SWITCHOFF);
    EXPECT_EQ(circuit.at(2)->getIcon().id(), IDI_LIGHTOFF);
    for (std::size_t i = 0; i < circuit.size(); ++i)
        EXPECT_EQ(circuit.at(i)->getOutput(), 0);
}

TEST(CircuitFile, RefusedFilesGiveAReasonAndLineAndAddNothing) {
    const RefusedCase cases[] = {
        {"kind 12, one past the last", "0 0 0\n0 0\n12 1 1\n0 0\n", 3, "unknown element kind 12"},
        {"kind -1", "-1 0 0\n0 0\n", 1, "unknown element kind -1"},
        {"coordinate too large", "0 32768 0\n0 0\n", 1, "16 bits"},
        {"coordinate too small", "0 -32769 0\n0 0\n", 1, "16 bits"},
        {"link too large", "0 0 0\n\n\n1 99999\n", 4, "16 bits"},
        {"huge kind", "123456789012345678901234567890 0 0\n", 1, "16 bits"},
        {"rate too large", "7 0 0\n40000 \n0 0\n", 2, "16 bits"},
        {"rate whose period wraps", "3 0 0\n0 0\n7 0 0\n4000 \n0 0\n", 4,
         "clock rate 4000 does not fit"},
        {"rate one past the largest", "7 0 0\n3277 \n0 0\n", 2, "clock rate 3277 does not fit"},
        {"rate one below the smallest", "7 0 0\n-3277\n0 0\n", 2, "clock rate -3277 does not fit"},
        {"text after the last record", "3 1 1\n0 0\n2 5 5\n1 0\nend of file\n", 5, "not a number"},
        {"record cut by text", "1 1 x 1\n", 1, "not a number"},
        {"text first", "hello\n0 0 0\n0 0\n", 1, "not a number"},
        {"bare sign", "0 0 0\n0 0\n- 3", 3, "not a number"},
        {"sign at the end", "0 0 0\n0 0\n-", 3, "not a number"},
        {"number glued to text", "0 0 0\n0 0x\n", 2, "not a number"},
        {"number glued to a signed number", "0 0 0\n1-2\n", 2, "not a number"},
    };
    expectEachRefused(cases);
}

// A file is read onto the end of the circuit's own elements, so a refusal must cut back
// to exactly what was there, and a file read after it is numbered from its own start.
TEST(CircuitFile, ARefusedFileLeavesTheElementsAlreadyHeldAsTheyWere) {
    Circuit circuit;
    ASSERT_TRUE(circuit.readText(kWorkedExample).ok());
    const std::string before = textOf(circuit);
    const uint64_t changes = circuit.changes();
    ASSERT_FALSE(circuit.readText("6 0 0\n1 0\n0 0 0\n2 x\n").ok());
    EXPECT_EQ(textOf(circuit), before);
    EXPECT_EQ(circuit.changes(), changes);
    ASSERT_TRUE(circuit.readText("6 7 7\n2 0\n3 0 0\n0 0\n").ok());
    EXPECT_EQ(textOf(circuit), before + "6 7 7\n5 0\n3 0 0\n0 0\n");
}

TEST(CircuitFile, LimitsOf16BitsAreAccepted) {
    Circuit circuit;
    ASSERT_TRUE(circuit.readText("0 -32768 32767\n0 0\n").ok());
    EXPECT_EQ(circuit.at(0)->getPosition(), TPoint(-32768, 32767));
}

TEST(CircuitFile, UnreadableFileIsRefused) {
    TempFolder folder;
    Circuit circuit;
    const FileResult missing = circuit.load(folder.file("missing.cir"));
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.reason().find("No such file"), std::string::npos) << missing.reason();
    EXPECT_EQ(missing.describe("m.cir"), "m.cir: " + missing.reason());

    const FileResult folderAsFile = circuit.load(folder.path.string());
    EXPECT_FALSE(folderAsFile.ok());
    EXPECT_TRUE(circuit.empty());
}

// Records as written are read with one check per record; whatever a record differs by
// from what the writer writes, at any byte, it reads as the same text spaced otherwise
// does, to the element or to the refusal and its line.
TEST(CircuitFile, RecordsDifferingFromTheWrittenFormAtAnyByteReadAsSpacedOtherwise) {
    const std::string text = kWrittenRecords + kWrittenRecords;
    ASSERT_EQ(outcomeOfText(text), outcomeOfText(respaced(text)));
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (int edit = 0; edit < kEdits; ++edit) {
            const std::string changed = edited(text, at, edit);
            SCOPED_TRACE(::testing::PrintToString(changed));
            ASSERT_EQ(outcomeOfText(changed), outcomeOfText(respaced(changed)));
        }
    }
}

// A file's chunk can end anywhere in a record as written, or just after one.
TEST(CircuitFile, RecordsAsWrittenAcrossTheEndOfAChunkReadAsSpacedOtherwise) {
    constexpr std::size_t kChunk = 64 * 1024;
    const std::string filler = "3 12 34\n0 0\n";
    TempFolder folder;
    for (std::size_t shift = 0; shift < kWrittenRecords.size() + 2; ++shift) {
        std::string text;
        while (text.size() + filler.size() <= kChunk - kWrittenRecords.size())
            text += filler;
        text += std::string(shift, '\n') + kWrittenRecords + kWrittenRecords;
        SCOPED_TRACE(shift);
        Circuit loaded;
        const FileResult result = loaded.load(folder.write("chunk.cir", text));
        ASSERT_EQ(outcomeOf(loaded, result), outcomeOfText(respaced(text)));
    }
}

TEST(CircuitFile, LoadReadsLargeFilesAcrossChunkBoundaries) {
    TempFolder folder;
    Circuit original;
    for (int i = 0; i < 8000; ++i) {
        Primitive* e = addAt(original, static_cast<primID>(i % kKindCount),
                             TPoint::fromInts(i % 600 - 300, i / 600));
        e->link_input1(original.at(static_cast<std::size_t>(i * 7 % (i + 1))));
        e->link_input2(original.at(static_cast<std::size_t>(i / 2)));
    }
    ASSERT_TRUE(original.save(folder.file("big.cir")).ok());
    Circuit loaded;
    ASSERT_TRUE(loaded.load(folder.file("big.cir")).ok());
    EXPECT_EQ(textOf(loaded), textOf(original));
}

TEST(CircuitFile, SavingMoreElementsThanAFileCanNumberIsRefusedAndWritesNothing) {
    TempFolder folder;
    const std::string target = folder.write("keep.cir", "3 0 0\n0 0\n");
    Circuit circuit;
    for (std::size_t i = 0; i <= Circuit::kMaxSavedElements; ++i)
        addAt(circuit, pLOW);
    const FileResult result = circuit.save(target);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.reason().find("32767"), std::string::npos);
    EXPECT_EQ(TempFolder::read(target), "3 0 0\n0 0\n");

    circuit.remove(circuit.at(0));
    EXPECT_TRUE(circuit.save(target).ok());
}

// Keeping the old file on a failed save is the robustness suite's (SaveFailure).
TEST(CircuitFile, SaveIntoAMissingFolderIsReportedAndWritesNothing) {
    TempFolder folder;
    Circuit circuit;
    addAt(circuit, pHIGH);
    const FileResult result = circuit.save(folder.file("no/such/folder.cir"));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.reason().find("No such file or directory"), std::string::npos)
        << result.reason();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST(CircuitFile, RemovingRenumbersLinksInTheFile) {
    Circuit circuit;
    Primitive* a = addAt(circuit, pHIGH);
    Primitive* b = addAt(circuit, pLOW);
    Primitive* c = addAt(circuit, pOR);
    c->link_input1(a);
    c->link_input2(c);
    circuit.remove(b);
    EXPECT_EQ(textOf(circuit), "3 0 0\n0 0\n1 0 0\n1 2\n");
}

// A file's links are set in one pass over the records, which must set them as each kind's
// own link operations do when given the file's numbers one after the other.
TEST(CircuitFile, LinksReadFromAFileAreThoseTheKindsOwnLinkOperationsSet) {
    const std::pair<int, int> linkLines[] = {{0, 0}, {1, 0}, {0, 2}, {1, 2},  {2, 1},
                                             {3, 3}, {4, 1}, {1, 4}, {-1, 2}, {2, -3}};
    for (const ElementKind& kind : elementKinds()) {
        for (const auto& [link1, link2] : linkLines) {
            SCOPED_TRACE(testing::Message() << kind.name << " " << link1 << " " << link2);
            const std::string rate = kind.kind == pCLOCK ? "1 \n" : "";
            const std::string text = "3 0 0\n0 0\n4 0 0\n0 0\n" + std::to_string(kind.kind) +
                                     " 0 0\n" + rate + std::to_string(link1) + " " +
                                     std::to_string(link2) + "\n";
            Circuit made;
            for (primID k : {pHIGH, pLOW, kind.kind})
                made.addgate(makeElement(k));
            const auto numbered = [&made](int number) {
                return number >= 1 && number <= 3 ? made.at(std::size_t(number) - 1) : nullptr;
            };
            if (Primitive* source = numbered(link1))
                made.at(2)->link_input1(source);
            if (Primitive* source = numbered(link2))
                made.at(2)->link_input2(source);
            EXPECT_EQ(outcomeOfText(text), summary(made));
        }
    }
}

// The elements of a file read into a circuit that has stepped (its cells arranged by a
// plan, its levels set) join it as adding them one by one would, and step alike after; a
// file refused after its elements were made leaves it as it was. The slots of the file
// read last are handed out as `next` says.
static void expectReadIntoASteppedCircuitAsAdded(NextSlots next) {
    SCOPED_TRACE(next == NextSlots::InARow ? "slots in a row" : "after a freed slot");
    const std::string first = "5 0 0\n0 0\n7 0 0\n1 \n0 0\n0 0 0\n1 2\n6 0 0\n3 0\n";
    const std::string second = "7 0 0\n2 \n0 0\n2 0 0\n1 0\n6 0 0\n2 0\n0 0 0\n1 3\n";
    Circuit read, added;
    for (Circuit* circuit : {&read, &added}) {
        ASSERT_TRUE(circuit->readText(first).ok());
        circuit->at(0)->hit();
        for (int i = 0; i < 13; ++i)
            circuit->step();
    }
    ASSERT_FALSE(read.readText(second + "0 0 0\n1 x\n").ok());
    ASSERT_EQ(read.size(), added.size());
    ASSERT_EQ(read.state(), added.state());
    {
        const PoolSlots slots(next);
        ASSERT_TRUE(read.readText(second).ok());
    }
    Circuit scratch;
    ASSERT_TRUE(scratch.readText(second).ok());
    std::vector<Primitive*> all;
    for (std::size_t i = 0; i < scratch.size(); ++i)
        all.push_back(scratch.at(i));
    for (DetachedElements::Taken& taken : scratch.takeOut(all).taken)
        added.addgate(std::move(taken.element));
    EXPECT_EQ(summary(read), summary(added));
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(read.state(), added.state());
        read.step();
        added.step();
    }
}

TEST(CircuitFile, AFileReadIntoASteppedCircuitJoinsItAsAddingItsElementsWould) {
    for (const NextSlots next : {NextSlots::InARow, NextSlots::AfterAFreedOne})
        expectReadIntoASteppedCircuitAsAdded(next);
}
