/*
 * Turns the outcomes of running test vectors into one XML string, joined piece by piece without an
 * XML library. junitReport adds up the totals and calls suite for each circuit. suite picks one of
 * three shapes: a refused file, vectors that did not fit, or rows that ran; errorCase writes the
 * single case of the first two. Values that vary pass through attribute, and so through escaped.
 * The caller gets the text and does the writing.
 */
#include "JUnitReport.h"

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // Leads 0x80 to 0xC1 give 0: they are continuation bytes or could only begin an overlong form.
    // The text must not be empty, since its first byte is read unchecked.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    // A sequence cut short by the end of the text counts as none: a lone 0xC3 asks for 2 bytes and
    // has 1. This also keeps the loop below inside the text.
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// Text for an attribute: markup characters as entities, and what XML may not hold (control
// characters, bytes that are no UTF-8, as file names can have them) as '?'.
std::string escaped(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t length = utf8Length(text);
        const char c = text.front();
        if (length == 0 || (length == 1 && static_cast<unsigned char>(c) < 0x20 && c != '\t'))
            out += '?';
        else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out.append(text.substr(0, length));
        // A bad byte is dropped alone, so reading resumes at the next one and the loop still
        // advances: 'a', 0xFF, 'b' becomes a?b.
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return out;
}

std::string attribute(const char* name, std::string_view value) {
    return std::string(" ") + name + "=\"" + escaped(value) + '"';
}

std::string counts(std::size_t tests, std::size_t failures, std::size_t errors) {
    return attribute("tests", std::to_string(tests)) +
           attribute("failures", std::to_string(failures)) +
           attribute("errors", std::to_string(errors));
}

std::string errorCase(const std::string& path, const std::string& name,
                      const std::string& message) {
    return "    <testcase" + attribute("classname", path) + attribute("name", name) +
           ">\n      <error" + attribute("message", message) + "/>\n    </testcase>\n";
}

std::string suite(const std::string& vectorsPath, const TestVectors& vectors,
                  const CircuitReport& report) {
    // The tag is left open here; each branch adds its counts and the closing bracket.
    const std::string open = "  <testsuite" + attribute("name", report.path);
    if (!report.refusal.empty())
        return open + counts(1, 0, 1) + ">\n" + errorCase(report.path, "load", report.refusal) +
               "  </testsuite>\n";
    const std::string header = vectorsPath + ':' + std::to_string(vectors.headerLine);
    if (!report.run.problem.empty())
        return open + counts(1, 0, 1) + ">\n" +
               errorCase(report.path, header, header + ": " + report.run.problem) +
               "  </testsuite>\n";
    std::string text = open + counts(report.run.rows.size(), report.run.failed(), 0) + ">\n";
    for (const RowOutcome& row : report.run.rows) {
        text += "    <testcase" + attribute("classname", report.path) +
                attribute("name", vectorsPath + ':' + std::to_string(row.line));
        if (row.passed())
            text += "/>\n";
        else
            text += ">\n      <failure" + attribute("message", row.describeFailure(vectors)) +
                    "/>\n    </testcase>\n";
    }
    return text + "  </testsuite>\n";
}

} // namespace

std::string junitReport(const std::string& vectorsPath, const TestVectors& vectors,
                        const std::vector<CircuitReport>& reports) {
    std::size_t tests = 0, failures = 0, errors = 0;
    std::string suites;
    for (const CircuitReport& report : reports) {
        // The same two conditions as in suite, so the totals equal the sums over the suites: a
        // circuit with 8 rows, 2 of them failed, and a refused file give 9 tests, 2 failures and 1
        // error.
        const bool inError = !report.refusal.empty() || !report.run.problem.empty();
        tests += inError ? 1 : report.run.rows.size();
        failures += inError ? 0 : report.run.failed();
        errors += inError ? 1 : 0;
        suites += suite(vectorsPath, vectors, report);
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites" +
           attribute("name", vectorsPath) + counts(tests, failures, errors) + ">\n" + suites +
           "</testsuites>\n";
}
