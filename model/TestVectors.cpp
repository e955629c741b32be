/*
 * Turns vector text into a TestVectors line by line: a line is cut into words, the first one that
 * has words becomes the header, and later ones become rows. The header's column counts are what
 * rows are checked against, so nothing can be read as a row before it. headerLine doubles as the
 * parser's state, 0 until a header is accepted. Reading stops at the first refusal, which leaves
 * the rows accepted so far in the result.
 */
#include "TestVectors.h"

#include "platform/InputFile.h"
#include "platform/Translatable.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace {

constexpr std::uint64_t kLargestVectorFile = 64 * 1024 * 1024;
// '\r' counts as space, so lines ending in "\r\n" read the same; '\n' is absent because the text
// is split on it beforehand.
constexpr std::string_view kSpace = " \t\r\v\f";

// The words of a line without its comment; '|' is a word of its own even when written
// against a name.
std::vector<std::string> wordsOf(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(kSpace, at)) != std::string_view::npos) {
        if (line[at] == '|') {
            words.emplace_back("|");
            ++at;
            continue;
        }
        // The nearer of a space and a bar ends the word: "A|B" gives A, | and B. With neither left
        // both finds give npos, the largest value; substr then cuts at the line's end and the next
        // search finds nothing, which ends the loop.
        const std::size_t end = std::min(line.find_first_of(kSpace, at), line.find('|', at));
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// "2 values where the header has 3 columns": a sentence for each of one and many, so
// that each language can word its own plurals.
Reason countMismatch(std::size_t values, std::size_t columns) {
    const char* pattern =
        values == 1
            ? (columns == 1 ? translatable("Reason", "1 value where the header has 1 column")
                            : translatable("Reason", "1 value where the header has %2 columns"))
            : (columns == 1 ? translatable("Reason", "%1 values where the header has 1 column")
                            : translatable("Reason", "%1 values where the header has %2 columns"));
    // Both numbers are passed whatever the pattern, so %2 is the column count even in a sentence
    // without %1.
    return Reason(pattern, {std::to_string(values), std::to_string(columns)});
}

// `before` counts the steps column too, when there is one.
Reason barPlacement(std::size_t before) {
    return before == 1
               ? Reason(translatable("Reason", "the | must follow the 1 value of the inputs"))
               : Reason(translatable("Reason", "the | must follow the %1 values of the inputs"),
                        {std::to_string(before)});
}

// "steps A B | Q" gives hasSteps, the inputs A and B and the output Q. Either side of the bar may
// be empty, but not both. The word steps is special only in first place; elsewhere it is an
// ordinary name.
FileResult parseHeader(const std::vector<std::string>& words, int line, TestVectors& vectors) {
    const auto bar = std::find(words.begin(), words.end(), "|");
    if (bar == words.end())
        return FileResult::failure(Reason(translatable("Reason", "no | in the header")), line);
    if (std::find(bar + 1, words.end(), "|") != words.end())
        return FileResult::failure(Reason(translatable("Reason", "more than one | in the header")),
                                   line);
    auto first = words.begin();
    vectors.hasSteps = first != bar && *first == "steps";
    if (vectors.hasSteps)
        ++first;
    vectors.inputNames.assign(first, bar);
    vectors.outputNames.assign(bar + 1, words.end());
    if (vectors.inputNames.empty() && vectors.outputNames.empty())
        return FileResult::failure(Reason(translatable("Reason", "the header names no element")),
                                   line);
    // One set serves both sides, so a name used as input and as output is refused as well. Its
    // views point into the copies held by the loop's braced list, which live until the outer loop
    // ends.
    std::set<std::string_view> seen;
    for (const auto& names : {vectors.inputNames, vectors.outputNames}) {
        for (const std::string& name : names) {
            if (!seen.insert(name).second)
                return FileResult::failure(
                    Reason(translatable("Reason", "%1 is named twice in the header"), {name}),
                    line);
        }
    }
    // Lines count from 1, so this is nonzero and sends the following lines to parseRow.
    vectors.headerLine = line;
    return FileResult::success();
}

FileResult parseSteps(const std::string& word, int line, uint32_t& steps) {
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 and is
    // caught by `end`; a number too big for 32 bits is caught by `error`, and 1000001 by the
    // limit.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), steps);
    if (error != std::errc() || end != word.data() + word.size() || steps > TestVectors::kMostSteps)
        return FileResult::failure(
            Reason(translatable("Reason", "steps must be a number from 0 to %1, not %2"),
                   {std::to_string(TestVectors::kMostSteps), word}),
            line);
    return FileResult::success();
}

FileResult parseValues(std::vector<std::string>::const_iterator from,
                       std::vector<std::string>::const_iterator to, int line, std::string& values) {
    for (auto word = from; word != to; ++word) {
        if (*word != "0" && *word != "1" && *word != "x")
            return FileResult::failure(
                Reason(translatable("Reason", "%1 is not 0, 1 or x"), {*word}), line);
        // One character per word keeps values[i] in step with column i.
        values += word->front();
    }
    return FileResult::success();
}

// A row may repeat the header's '|', which must then stand where the header has it.
FileResult parseRow(std::vector<std::string> words, int line, TestVectors& vectors) {
    VectorRow row;
    row.line = line;
    // Tested before the columns are counted. It cannot hide a row of values, since "reset" is
    // neither a number nor 0, 1 or x.
    if (words.size() == 1 && words.front() == "reset") {
        row.reset = true;
        vectors.rows.push_back(std::move(row));
        return FileResult::success();
    }
    // With the header "steps A B | Q" this is 3, so a row may read "5 0 1 | 1" or "5 0 1 1".
    const std::size_t before = vectors.inputNames.size() + (vectors.hasSteps ? 1 : 0);
    const auto bar = std::find(words.begin(), words.end(), "|");
    if (bar != words.end()) {
        if (static_cast<std::size_t>(bar - words.begin()) != before ||
            std::find(bar + 1, words.end(), "|") != words.end())
            return FileResult::failure(barPlacement(before), line);
        words.erase(bar);
    }
    const std::size_t columns = before + vectors.outputNames.size();
    // Must precede the reads below: they dereference and offset iterators on the strength of this
    // count.
    if (words.size() != columns)
        return FileResult::failure(countMismatch(words.size(), columns), line);
    // Taken only now, because erasing the bar invalidates iterators from its place on.
    auto first = words.cbegin();
    if (vectors.hasSteps) {
        if (FileResult steps = parseSteps(*first++, line, row.steps); !steps.ok())
            return steps;
    }
    const auto outputsFrom = words.cbegin() + static_cast<std::ptrdiff_t>(before);
    if (FileResult in = parseValues(first, outputsFrom, line, row.inputs); !in.ok())
        return in;
    if (FileResult out = parseValues(outputsFrom, words.cend(), line, row.outputs); !out.ok())
        return out;
    // Reached only when the whole row parsed, so a refused row leaves nothing behind.
    vectors.rows.push_back(std::move(row));
    return FileResult::success();
}

} // namespace

FileResult parseTestVectors(std::string_view text, TestVectors& vectors) {
    vectors = TestVectors{};
    int line = 0;
    for (std::size_t at = 0; at < text.size();) {
        // The last line needs no '\n': its end is then the end of the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::vector<std::string> words = wordsOf(text.substr(at, end - at));
        at = end + 1;
        // Blank and comment lines count too, so a failure names the line as an editor numbers it.
        ++line;
        if (words.empty())
            continue;
        const FileResult result = vectors.headerLine == 0 ? parseHeader(words, line, vectors)
                                                          : parseRow(words, line, vectors);
        if (!result.ok())
            return result;
    }
    if (vectors.headerLine == 0)
        return FileResult::failure(Reason(translatable(
            "Reason", "no header: the file has nothing but comments and blank lines")));
    return FileResult::success();
}

// `malformed` tells apart the two kinds of failure: it is true only when the text was read in full
// and then refused by the parser.
FileResult loadTestVectors(const std::string& path, TestVectors& vectors, bool& malformed) {
    malformed = false;
    const InputFile input = openRegularFile(path, kLargestVectorFile);
    if (!input.file)
        return FileResult::failure(input.failure);
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, input.file.get())) > 0)
        text.append(buffer, got);
    // fread returns 0 at the end of the file and on an error alike; only ferror tells which it
    // was.
    if (std::ferror(input.file.get()))
        return FileResult::failure(Reason(translatable("Reason", "cannot be read")));
    // Checked on the bytes really read, as a file can grow after it was opened.
    if (text.size() > kLargestVectorFile)
        return FileResult::failure(tooLargeReason(kLargestVectorFile));
    const FileResult parsed = parseTestVectors(text, vectors);
    malformed = !parsed.ok();
    return parsed;
}
