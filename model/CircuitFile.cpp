// The circuit file: per element a kind line "kind x y", for a CLOCK a rate line "rate ",
// and a link line "link1 link2" naming the elements that feed its inputs by 1-based
// number, 0 for none. Links are resolved after all records are read, so they may point
// forward, at the element itself, or round a cycle. The labels follow the records in a
// section of their own (LabelSection).

#include "Circuit.h"
#include "Clock.h"
#include "ElementKinds.h"
#include "LabelSection.h"
#include "NumberReader.h"
#include "platform/AtomicFile.h"
#include "platform/InputFile.h"
#include "platform/Translatable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>

namespace {

// Each number fits 16 bits: at most six characters with its sign.
char* appendNumber(char* out, int value) {
    return std::to_chars(out, out + 6, value).ptr;
}

char* appendLine(char* out, std::initializer_list<int> values) {
    for (int value : values) {
        out = appendNumber(out, value);
        *out++ = ' ';
    }
    out[-1] = '\n';
    return out;
}

// The longest record: a kind line, a rate line and a link line of the widest numbers.
constexpr std::size_t kLongestRecord = sizeof "7 -32768 -32768\n-3276 \n-32768 -32768\n" - 1;

struct LinkNumbers {
    int16_t link1 = 0;
    int16_t link2 = 0;
};

} // namespace

// The elements read so far. They go straight to the end of the circuit's element list,
// which is cut back to where it was unless they are kept, so that a refused file (or a
// failed allocation) adds nothing.
//
// When the pool hands out the file's slots one after another from one stretch (always in a
// fresh process), the address of every element is known before it is made, so each is
// wired and held as it is made, its period written straight into the circuit's state: its
// memory is visited once. Its link numbers stay in its own state, which a held element
// never reads, in case the file names an element past its last (then, or when the stretch
// runs out, everything read goes the other way). Otherwise an element's slot and cell,
// which only a holding circuit reads, carry the link numbers of its record (as 16-bit
// numbers, so that a negative one is past every element), and its own state its period,
// until holdRead wires and holds all of them in one more visit; no list of links is made
// beside them either way.
struct Circuit::ReadRecords {
    // Room for `expected` records is made at once, so that the list is not copied as it
    // grows, and the elements lie in one stretch of memory.
    ReadRecords(Circuit& circuit, std::size_t expected)
        : owner(circuit), elements(circuit.primitives), first(elements.size()), room(expected),
          periods(circuit.states.periodsAhead(expected)) {
        elements.reserve(first + expected);
        ElementPool::reserve(expected);
        run = ElementPool::nextSlots(pool, expected);
    }
    ReadRecords(const ReadRecords&) = delete;
    ReadRecords& operator=(const ReadRecords&) = delete;
    ~ReadRecords() {
        if (!kept)
            elements.resize(first);
    }

    std::size_t count() const { return made; }

    // Made in place in a slot of the pool, without a call.
    [[gnu::always_inline]] void add(primID kind, TPoint position, std::optional<int16_t> rate,
                                    int16_t link1, int16_t link2) {
        if (made == room) [[unlikely]]
            leaveRun();
        std::unique_ptr<Primitive> element(makeElementIn(ElementPool::takeSlot(pool), kind));
        element->position = position;
        // Where the links to it point; the class's layout decides, not the slot.
        misplaced |= element.get() != numbered(static_cast<uint16_t>(made + 1));
        if (run)
            holdAsMade(*element, rate, link1, link2);
        else
            keepForHolding(*element, rate, link1, link2);
        elements.push_back(std::move(element));
        ++made;
    }

    // The links of an element read from its file, set as the kind's own link operations
    // set them: a source refuses both, an element of one input takes the second link in
    // place of the first when the file gives it. Chosen by masks, not branches: kinds come
    // in any order.
    static void wire(Primitive& element, Primitive* one, Primitive* two,
                     std::span<const ElementKind> kinds) {
        const int inputs = kinds[static_cast<std::size_t>(element.ID)].inputs;
        const auto first = reinterpret_cast<std::uintptr_t>(one);
        const auto second = reinterpret_cast<std::uintptr_t>(two);
        const std::uintptr_t secondFor1 = allIf(inputs == 1 && second != 0);
        const std::uintptr_t onInput1 = (first & ~secondFor1) | (second & secondFor1);
        element.Link_to_input1 = reinterpret_cast<Primitive*>(onInput1 & allIf(inputs > 0));
        element.Link_to_input2 = reinterpret_cast<Primitive*>(second & allIf(inputs == 2));
    }

    // Whether every element was wired and held as it was made, and rightly so; else they
    // are all left to holdRead.
    bool heldAsMade() {
        if (run && largestLink <= count() && !misplaced)
            return true;
        leaveRun();
        return false;
    }

    Circuit& owner;
    std::vector<std::unique_ptr<Primitive>>& elements;
    const std::size_t first; // the position of the file's first element
    bool kept = false;

private:
    // Every bit set when the condition holds, none otherwise.
    static std::uintptr_t allIf(bool condition) { return -std::uintptr_t{condition}; }
    // The element the file numbers so, where it will be made; found in integers, so that a
    // number past the stretch makes no pointer past it.
    Primitive* numbered(uint16_t number) const {
        const std::size_t index = std::size_t{number} - 1; // wraps for 0
        const std::uintptr_t at =
            reinterpret_cast<std::uintptr_t>(run) + index * sizeof(ElementPool::Slot);
        return reinterpret_cast<Primitive*>(at & allIf(index < room));
    }
    [[gnu::always_inline]] void holdAsMade(Primitive& element, std::optional<int16_t> rate,
                                           int16_t link1, int16_t link2) {
        const auto one = static_cast<uint16_t>(link1);
        const auto two = static_cast<uint16_t>(link2);
        largestLink = std::max({largestLink, one, two});
        wire(element, numbered(one), numbered(two), kinds);
        const auto position = static_cast<uint32_t>(first + made);
        element.owner = &owner;
        element.slot = element.cell = position;
        const int16_t period = CLOCK::periodOf(rate.value_or(0));
        periods[made] = rate ? period : element.ownState[Counter::Period];
        element.ownState.counters = {link1, link2};
    }
    static void keepForHolding(Primitive& made, std::optional<int16_t> rate, int16_t link1,
                               int16_t link2) {
        if (rate)
            made.ownState[Counter::Period] = CLOCK::periodOf(*rate);
        made.slot = static_cast<uint16_t>(link1);
        made.cell = static_cast<uint16_t>(link2);
    }
    // Puts what the elements held as made back as holdRead takes it.
    void leaveRun() {
        for (std::size_t j = 0; run && j < count(); ++j) {
            Primitive& element = *elements[first + j];
            const std::array<int16_t, kCounterFields> links = element.ownState.counters;
            element.owner = nullptr;
            element.ownState = ElementState{};
            element.ownState[Counter::Period] = periods[j];
            keepForHolding(element, std::nullopt, links[0], links[1]);
        }
        run = nullptr;
    }

    const std::size_t room;
    int16_t* const periods; // of the file's first element's cell on
    const std::span<const ElementKind> kinds = elementKinds();
    ElementPool::ThreadSlots& pool = ElementPool::threadSlots();
    ElementPool::Slot* run = nullptr; // where the file's elements are made, if in a row
    std::size_t made = 0;
    uint16_t largestLink = 0;
    bool misplaced = false;
};

namespace {

using ReadRecords = Circuit::ReadRecords;

// The largest file read: a file of the largest circuit that can be numbered is a few
// megabytes, so anything far past that is no circuit file.
constexpr std::uint64_t kLargestFile = 64u << 20;

Reason reasonFor(NumberReader::Status status, int readError) {
    switch (status) {
    case NumberReader::Status::NotANumber:
        return Reason(translatable("Reason", "not a number"));
    case NumberReader::Status::OutOfRange:
        return Reason(translatable("Reason", "number does not fit 16 bits"));
    case NumberReader::Status::ReadError:
        return readError == 0 ? Reason(translatable("Reason", "cannot read the file"))
                              : Reason(translatable("Reason", "cannot read the file: %1"),
                                       {std::strerror(readError)});
    case NumberReader::Status::TooLarge:
        return tooLargeReason(kLargestFile);
    default:
        return {};
    }
}

bool concernsTheWholeFile(NumberReader::Status status) {
    return status == NumberReader::Status::ReadError || status == NumberReader::Status::TooLarge;
}

// One number of a record; a number missing at the end of the data counts as 0. The first
// refusal is kept in `error`.
class RecordReader {
public:
    explicit RecordReader(NumberReader& numbers) : in(numbers) {}

    // False at the end of the data or at a refusal.
    bool readNumber(int16_t& value) {
        const NumberReader::Token token = in.next();
        lastLine = token.line;
        lastStatus = token.status;
        if (token.status == NumberReader::Status::Number) {
            value = token.value;
            numberLine = token.line;
            return true;
        }
        if (token.status != NumberReader::Status::End && error.ok())
            error = FileResult::failure(reasonFor(token.status, in.readError()),
                                        concernsTheWholeFile(token.status) ? 0 : token.line);
        return false;
    }
    int16_t readField() {
        int16_t value = 0;
        readNumber(value);
        return value;
    }
    // Numbers were read through a scan, the last of them on `line` (0 for none).
    void notePlainNumbers(int line) {
        if (line != 0)
            numberLine = line;
    }

    int lastLine = 1;
    int numberLine = 0; // of the last number read, 0 before the first
    NumberReader::Status lastStatus = NumberReader::Status::End;
    FileResult error;

private:
    NumberReader& in;
};

bool rateFits(int16_t rate) {
    return rate >= -CLOCK::kMaxRate && rate <= CLOCK::kMaxRate;
}

// A record in full: a CLOCK's rate, when the file gives one, already checked.
struct Record {
    int16_t kind = 0;
    TPoint position;
    std::optional<int16_t> rate;
    LinkNumbers links;
};

[[gnu::always_inline]] inline void add(ReadRecords& records, const Record& record) {
    records.add(static_cast<primID>(record.kind), record.position, record.rate, record.links.link1,
                record.links.link2);
}

bool kindKnown(int16_t kind) {
    return kind >= 0 && kind < kKindCount;
}

FileResult readRecord(RecordReader& in, int16_t kind, ReadRecords& records) {
    const int kindLine = in.lastLine;
    if (!kindKnown(kind))
        return FileResult::failure(
            Reason(translatable("Reason", "unknown element kind %1"), {std::to_string(kind)}),
            kindLine);
    Record record;
    record.kind = kind;
    record.position.x = in.readField();
    record.position.y = in.readField();
    if (int16_t rate = 0; kind == pCLOCK && in.readNumber(rate)) {
        if (!rateFits(rate))
            return FileResult::failure(
                Reason(translatable("Reason",
                                    "clock rate %1 does not fit: ten times it must fit 16 bits"),
                       {std::to_string(rate)}),
                in.lastLine);
        record.rate = rate;
    }
    record.links.link1 = in.readField();
    record.links.link2 = in.readField();
    add(records, record);
    return FileResult::success();
}

// The record ahead when nothing in it needs a second look (see NumberReader::Scan), else
// false with the scan ended where the record begins.
bool takePlainRecord(NumberReader::Scan& scan, Record& record) {
    const NumberReader::Scan::Mark start = scan.mark();
    int16_t rate = 0;
    const bool plain = scan.take(record.kind) && kindKnown(record.kind) &&
                       scan.take(record.position.x) && scan.take(record.position.y) &&
                       (record.kind != pCLOCK || (scan.take(rate) && rateFits(rate))) &&
                       scan.take(record.links.link1) && scan.take(record.links.link2);
    if (!plain) {
        scan.endAt(start);
        return false;
    }
    record.rate = record.kind == pCLOCK ? std::optional(rate) : std::nullopt;
    return true;
}

// The bytes a record as written can take: six numbers of eight bytes with their
// separators, the line feed after a rate, and the eight bytes the last number reads.
constexpr std::ptrdiff_t kWrittenRecordReach = 6 * 8 + 1 + 8;

// The record ahead when it is written as the writer writes it (nearly every record of a
// file), with one check for the whole record; else false with the scan where it was.
bool takeWrittenRecord(NumberReader::Scan& scan, Record& record) {
    const char* from = scan.writtenAhead(kWrittenRecordReach);
    if (!from)
        return false;
    NumberReader::Written in(from);
    record.kind = in.smallNumber();
    record.position.x = in.number(' ');
    record.position.y = in.number('\n');
    in.refuseIf(!kindKnown(record.kind));
    const bool clock = record.kind == pCLOCK;
    if (clock) {
        const int16_t rate = in.number(' ');
        in.skip('\n');
        in.refuseIf(!rateFits(rate));
        record.rate = rate;
    } else {
        record.rate = std::nullopt;
    }
    record.links.link1 = in.number(' ');
    record.links.link2 = in.number('\n');
    if (!in.asWritten())
        return false;
    scan.takeWritten(in, clock ? 3 : 2);
    return true;
}

// As many records as come plain one after another, up to the most a file can number; the
// record where they stop is left to readRecord, which refuses it or reads it the careful
// way.
void readPlainRecords(NumberReader& numbers, RecordReader& in, ReadRecords& records) {
    NumberReader::Scan scan = numbers.scan();
    Record record{};
    while (records.count() < Circuit::kMaxSavedElements &&
           (takeWrittenRecord(scan, record) || takePlainRecord(scan, record)))
        add(records, record);
    numbers.resume(scan);
    in.notePlainNumbers(scan.numberLine());
}

FileResult readLabels(NumberReader& numbers, const ReadRecords& records) {
    FileResult result = label_section::read(
        numbers, std::span(records.elements).subspan(records.first, records.count()));
    const NumberReader::Status input = numbers.inputStatus();
    if (input != NumberReader::Status::End)
        return FileResult::failure(reasonFor(input, numbers.readError()));
    return result;
}

FileResult readAllRecords(NumberReader& numbers, ReadRecords& records) {
    RecordReader in(numbers);
    int16_t kind = 0;
    for (;;) {
        readPlainRecords(numbers, in, records);
        if (!in.readNumber(kind))
            break;
        // Records no link can name and no save can write; refusing them also keeps a
        // load short.
        if (records.count() == Circuit::kMaxSavedElements)
            return FileResult::failure(
                Reason(
                    translatable("Reason", "more than 32767 elements, the most a file can number")),
                in.lastLine);
        FileResult result = readRecord(in, kind, records);
        if (!result.ok())
            return result;
        if (!in.error.ok())
            return in.error;
    }
    if (in.lastStatus == NumberReader::Status::NotANumber &&
        label_section::startsHere(numbers, in.lastLine == in.numberLine))
        return readLabels(numbers, records);
    return in.error;
}

// The most records a file of `bytes` can hold: each is at least five one-digit numbers
// apart.
std::size_t mostRecordsIn(std::uint64_t bytes) {
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(bytes / 10 + 1, Circuit::kMaxSavedElements));
}

// The records of the elements in the given order; numberOf gives the number by which a
// link names its source, 0 for none.
template <class Elements, class NumberOf>
FileResult writeRecords(const Elements& elements, const NumberOf& numberOf, std::string& text) {
    if (elements.size() > Circuit::kMaxSavedElements)
        return FileResult::failure(Reason(
            translatable("Reason", "a file can number at most 32767 elements; this circuit has %1"),
            {std::to_string(elements.size())}));
    text.resize(elements.size() * kLongestRecord);
    char* out = text.data();
    for (const auto& element : elements) {
        const TPoint position = element->getPosition();
        out = appendLine(out, {element->getID(), position.x, position.y});
        if (element->getID() == pCLOCK) {
            out = appendNumber(out, element->getRate());
            out = std::copy_n(" \n", 2, out);
        }
        out = appendLine(out, {numberOf(element->getLink1()), numberOf(element->getLink2())});
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    label_section::append(elements, text);
    return FileResult::success();
}

} // namespace

FileResult Circuit::writeText(std::string& text) const {
    return writeRecords(
        primitives, [this](const Primitive* p) { return static_cast<int>(numberOf(p)); }, text);
}

FileResult Circuit::writeText(std::string& text, std::span<const Primitive* const> part) const {
    std::vector<const Primitive*> inOrder;
    inOrder.reserve(part.size());
    for (const Primitive* element : part) {
        if (numberOf(element) != 0)
            inOrder.push_back(element);
    }
    std::sort(inOrder.begin(), inOrder.end(),
              [this](const Primitive* a, const Primitive* b) { return numberOf(a) < numberOf(b); });
    inOrder.erase(std::unique(inOrder.begin(), inOrder.end()), inOrder.end());
    std::unordered_map<const Primitive*, int> numbers;
    numbers.reserve(inOrder.size());
    for (const Primitive* element : inOrder)
        numbers.emplace(element, static_cast<int>(numbers.size() + 1));
    const auto numberInPart = [&numbers](const Primitive* p) {
        const auto found = numbers.find(p);
        return found == numbers.end() ? 0 : found->second;
    };
    return writeRecords(inOrder, numberInPart, text);
}

FileResult Circuit::save(const std::string& filename) const {
    std::string text;
    FileResult result = writeText(text);
    if (!result.ok())
        return result;
    Reason failure = writeFileAtomically(filename, text);
    return failure.pattern() ? FileResult::failure(std::move(failure)) : FileResult::success();
}

FileResult Circuit::readFrom(NumberReader& numbers, std::size_t expected) {
    ReadRecords records(*this, expected);
    const uint64_t changesBefore = changeCount;
    FileResult result = readAllRecords(numbers, records);
    // Labels given to elements held as made count as their edits; a file read is one edit
    // of the circuit, or none when it is refused.
    changeCount = changesBefore;
    if (!result.ok())
        return result;
    records.kept = true;
    const std::size_t n = records.count();
    if (records.heldAsMade())
        states.appendCells(n);
    else
        holdRead(records.first);
    elementsChanged();
    return result;
}

// Each element is wired and held in one visit, so that a large file's elements are gone
// through once more after they were made, not twice.
void Circuit::holdRead(std::size_t first) {
    const std::size_t n = primitives.size() - first;
    const std::span<const ElementKind> kinds = elementKinds();
    int16_t* periods = states.appendCells(n);
    const auto numbered = [&](uint32_t number) -> Primitive* {
        return number - 1 < n ? primitives[first + number - 1].get() : nullptr;
    };
    for (std::size_t j = 0; j < n; ++j) {
        Primitive& element = *primitives[first + j];
        ReadRecords::wire(element, numbered(element.slot), numbered(element.cell), kinds);
        element.owner = this;
        element.slot = element.cell = static_cast<uint32_t>(first + j);
        periods[j] = element.ownState[Counter::Period];
    }
}

FileResult Circuit::readText(std::string_view text) {
    NumberReader numbers(text);
    return readFrom(numbers, mostRecordsIn(text.size()));
}

FileResult Circuit::load(const std::string& filename) {
    const InputFile input = openRegularFile(filename, kLargestFile);
    if (!input.file)
        return FileResult::failure(input.failure);
    NumberReader numbers(input.file.get(), kLargestFile);
    return readFrom(numbers, mostRecordsIn(input.size));
}
