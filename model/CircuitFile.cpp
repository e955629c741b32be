// The circuit file: per element a kind line "kind x y", for a CLOCK a rate line "rate ",
// and a link line "link1 link2" naming the elements that feed its inputs by 1-based
// number, 0 for none. Links are resolved after all records are read, so they may point
// forward, at the element itself, or round a cycle.

#include "Circuit.h"
#include "ElementKinds.h"
#include "NumberReader.h"
#include "platform/AtomicFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace {

void appendNumber(std::string& text, int value) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

void appendLine(std::string& text, std::initializer_list<int> values) {
    const char* separator = "";
    for (int value : values) {
        text += separator;
        appendNumber(text, value);
        separator = " ";
    }
    text += '\n';
}

struct LinkNumbers {
    int16_t link1 = 0;
    int16_t link2 = 0;
};

// Records read so far, not yet wired or handed to the circuit.
struct ReadRecords {
    std::vector<std::unique_ptr<Primitive>> elements;
    std::vector<LinkNumbers> links;
};

// One number of a record; a number missing at the end of the data counts as 0.
class RecordReader {
public:
    explicit RecordReader(NumberReader& numbers) : in(numbers) {}

    // False at the end of the data.
    bool readNumber(int16_t& value) {
        const NumberReader::Token token = in.next();
        if (token.status == NumberReader::Status::OutOfRange && error.ok())
            error = FileResult::failure("number does not fit 16 bits", token.line);
        if (token.status == NumberReader::Status::ReadError && error.ok())
            error = FileResult::failure("cannot read the file");
        lastLine = token.line;
        if (token.status != NumberReader::Status::Number)
            return false;
        value = token.value;
        return true;
    }
    int16_t readField() {
        int16_t value = 0;
        readNumber(value);
        return value;
    }

    int lastLine = 1;
    FileResult error;

private:
    NumberReader& in;
};

FileResult readRecord(RecordReader& in, int16_t kind, ReadRecords& records) {
    const int kindLine = in.lastLine;
    const int16_t x = in.readField();
    const int16_t y = in.readField();
    if (kind < 0 || kind >= kKindCount)
        return FileResult::failure("unknown element kind " + std::to_string(kind), kindLine);
    auto element = makeElement(static_cast<primID>(kind));
    element->move(TPoint(x, y));
    int16_t rate = 0;
    if (kind == pCLOCK && in.readNumber(rate))
        element->setRate(rate);
    LinkNumbers links;
    links.link1 = in.readField();
    links.link2 = in.readField();
    records.elements.push_back(std::move(element));
    records.links.push_back(links);
    return FileResult::success();
}

FileResult readAllRecords(NumberReader& numbers, ReadRecords& records) {
    RecordReader in(numbers);
    int16_t kind = 0;
    while (in.readNumber(kind)) {
        FileResult result = readRecord(in, kind, records);
        if (!result.ok())
            return result;
        if (!in.error.ok())
            return in.error;
    }
    return in.error;
}

Primitive* elementNumbered(const ReadRecords& records, int16_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > records.elements.size())
        return nullptr;
    return records.elements[static_cast<std::size_t>(number) - 1].get();
}

void wire(ReadRecords& records) {
    for (std::size_t j = 0; j < records.elements.size(); ++j) {
        Primitive& element = *records.elements[j];
        if (Primitive* source = elementNumbered(records, records.links[j].link1))
            element.link_input1(source);
        if (Primitive* source = elementNumbered(records, records.links[j].link2))
            element.link_input2(source);
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

FileResult Circuit::writeText(std::string& text) const {
    if (primitives.size() > kMaxSavedElements)
        return FileResult::failure("a file can number at most 32767 elements; this circuit has " +
                                   std::to_string(primitives.size()));
    std::unordered_map<const Primitive*, int> numbers;
    numbers.reserve(primitives.size());
    for (std::size_t i = 0; i < primitives.size(); ++i)
        numbers.emplace(primitives[i].get(), static_cast<int>(i + 1));
    const auto numberOf = [&numbers](const Primitive* p) {
        const auto found = numbers.find(p);
        return found == numbers.end() ? 0 : found->second;
    };

    text.clear();
    text.reserve(primitives.size() * 20);
    for (const auto& element : primitives) {
        const TPoint position = element->getPosition();
        appendLine(text, {element->getID(), position.x, position.y});
        if (element->getID() == pCLOCK) {
            appendNumber(text, element->getRate());
            text += " \n";
        }
        appendLine(text, {numberOf(element->getLink1()), numberOf(element->getLink2())});
    }
    return FileResult::success();
}

FileResult Circuit::save(const std::string& filename) const {
    std::string text;
    FileResult result = writeText(text);
    if (!result.ok())
        return result;
    const std::string failure = writeFileAtomically(filename, text);
    return failure.empty() ? FileResult::success() : FileResult::failure(failure);
}

FileResult Circuit::readFrom(NumberReader& numbers) {
    ReadRecords records;
    FileResult result = readAllRecords(numbers, records);
    if (!result.ok())
        return result;
    wire(records);
    primitives.reserve(primitives.size() + records.elements.size());
    for (auto& element : records.elements)
        adopt(primitives.size(), std::move(element));
    elementsChanged();
    return result;
}

FileResult Circuit::readText(std::string_view text) {
    NumberReader numbers(text);
    return readFrom(numbers);
}

FileResult Circuit::load(const std::string& filename) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(filename.c_str(), "r"));
    if (!file)
        return FileResult::failure(std::string("cannot open: ") + std::strerror(errno));
    NumberReader numbers(file.get());
    return readFrom(numbers);
}
