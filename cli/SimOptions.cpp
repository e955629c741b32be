/*
 * Turns the command line into a SimOptions, then checks the output files it names. ArgumentParser
 * reads the arguments left to right through one shared position and stops at the first error; only
 * then are the options checked against each other, so their order on the line does not matter.
 * outputClash and refusedOutput are separate calls because they look at the file system, and both
 * walk the list that outputsOf builds.
 */
#include "SimOptions.h"

#include "SameFile.h"
#include "platform/OutputFile.h"

#include <charconv>
#include <string_view>

namespace {

template <typename Number> bool parseNumber(std::string_view text, Number& value) {
    // The sign is refused here because from_chars would take a minus for a signed type. The empty
    // test must come first, as front() needs a character.
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used and the number must fit: "12x" and an overflowing number both
    // fail. The value may have been changed even then, so callers use it only on true.
    return error == std::errc() && end == text.data() + text.size();
}

// Takes an output file's name, which must not be empty.
auto pathInto(std::optional<std::string>& path) {
    // The function returned keeps a reference to the optional, so it must be used while the
    // options are alive.
    return [&path](std::string_view v) {
        path = std::string(v);
        return !v.empty();
    };
}

bool parseToggle(std::string_view text, Toggle& toggle) {
    const auto at = text.find('@');
    // "3@5" gives element 3 and step 5. Only the first '@' splits, so "3@5@6" fails on the rest
    // "5@6". Zero is refused because both numbers count from 1.
    return at != std::string_view::npos && parseNumber(text.substr(0, at), toggle.element) &&
           parseNumber(text.substr(at + 1), toggle.step) && toggle.element >= 1 && toggle.step >= 1;
}

class ArgumentParser {
public:
    explicit ArgumentParser(std::span<const char* const> arguments) : args(arguments) {}

    ParsedOptions parse() {
        // parseOne may advance the position further, past an option's value, so this loop sees
        // only what is left.
        while (result.error.empty() && next < args.size())
            parseOne(args[next++]);
        // Help skips the combination check, so --help alone is not refused for lack of a circuit
        // file. A bad argument beside it is still an error.
        if (result.error.empty() && !result.options.help)
            checkCombination();
        return result;
    }

private:
    // The options of one mode do not mix with another's, and each mode has its files.
    void checkCombination() {
        SimOptions& o = result.options;
        if (o.mode != SimMode::Run && !runOption.empty()) {
            result.error = modeOption + " cannot be combined with " + runOption;
        } else if (o.mode != SimMode::Test && !testOption.empty()) {
            // Reached for the truth table as well as for a plain run, since both differ from Test.
            result.error = testOption + " needs --test";
        } else if (o.circuitPaths.empty()) {
            result.error = "no circuit file given";
        } else if (o.mode == SimMode::Test) {
            // Several circuits are fine here, and inputPath stays empty: test mode reads
            // circuitPaths instead.
            return;
        } else if (o.circuitPaths.size() > 1) {
            result.error = "more than one circuit file given";
        } else {
            o.inputPath = o.circuitPaths.front();
        }
    }

    void setMode(SimMode mode, std::string_view option) {
        // Run is the default and has no option of its own, so any other mode found here was set by
        // an earlier option. The message needs that option's name, so modeOption is replaced only
        // afterwards.
        if (result.options.mode == mode)
            result.error = std::string(option) + " given twice";
        else if (result.options.mode != SimMode::Run)
            result.error = modeOption + " and " + std::string(option) + " exclude each other";
        result.options.mode = mode;
        modeOption = option;
    }

    void parseOne(std::string_view arg) {
        SimOptions& o = result.options;
        if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--truth-table")
            setMode(SimMode::TruthTable, arg);
        else if (arg == "--test")
            withValue(arg, [&](std::string_view v) {
                setMode(SimMode::Test, arg);
                o.vectorsPath = std::string(v);
                return !v.empty();
            });
        else if (arg == "--junit")
            withTestValue(arg, [&o](std::string_view v) {
                o.junitPath = std::string(v);
                return !v.empty();
            });
        else if (arg == "-j")
            withTestValue(arg, [&o](std::string_view v) {
                // A given count must be 1 to kMostJobs. "-j 0" is refused, though 0 is what jobs
                // holds when the option is absent.
                return parseNumber(v, o.jobs) && o.jobs >= 1 && o.jobs <= kMostJobs;
            });
        else if (isRunOption(arg))
            parseRunOption(arg);
        else if (arg.starts_with("-") && arg != "-")
            result.error = "unknown option " + std::string(arg);
        else
            o.circuitPaths.emplace_back(arg);
    }

    static bool isRunOption(std::string_view arg) {
        return arg == "--final" || arg == "--steps" || arg == "--toggle" || arg == "--vcd" ||
               arg == "--save" || arg == "--verilog";
    }

    void parseRunOption(std::string_view arg) {
        SimOptions& o = result.options;
        // Noted before the value is read; checkCombination later uses it to refuse a run option
        // beside --truth-table or --test.
        runOption = arg;
        if (arg == "--final")
            o.finalOnly = true;
        else if (arg == "--steps")
            withValue(arg, [&o](std::string_view v) { return parseNumber(v, o.steps); });
        else if (arg == "--toggle")
            withValue(arg, [&o](std::string_view v) {
                Toggle toggle;
                const bool ok = parseToggle(v, toggle);
                // Added even when malformed, which does no harm: the false returned sets the
                // error, and parsing ends.
                o.toggles.push_back(toggle);
                return ok;
            });
        else if (arg == "--vcd")
            withValue(arg, pathInto(o.vcdPath));
        else if (arg == "--save")
            withValue(arg, pathInto(o.savePath));
        else
            withValue(arg, pathInto(o.verilogPath));
    }

    template <typename Accept> void withTestValue(std::string_view option, Accept accept) {
        testOption = option;
        withValue(option, accept);
    }

    template <typename Accept> void withValue(std::string_view option, Accept accept) {
        if (next >= args.size()) {
            result.error = std::string(option) + " needs a value";
            return;
        }
        // The next argument is taken as the value whatever it looks like: "--vcd --final" names a
        // file called --final.
        const std::string_view value = args[next++];
        if (!accept(value))
            result.error = "bad value for " + std::string(option) + ": " + std::string(value);
    }

    // More workers than this gain nothing on any machine and would only waste threads.
    static constexpr unsigned kMostJobs = 1024;

    // A view of the caller's arguments, not a copy, so they must outlive the parser.
    std::span<const char* const> args;
    std::size_t next = 0;
    ParsedOptions result;
    std::string modeOption, runOption, testOption; // the last of each kind given
};

} // namespace

ParsedOptions parseSimOptions(std::span<const char* const> args) {
    return ArgumentParser(args).parse();
}

std::vector<OutputOption> outputsOf(const SimOptions& options) {
    // The order here decides which output is reported first when several are at fault.
    std::vector<OutputOption> outputs;
    if (options.vcdPath)
        outputs.push_back({"--vcd", *options.vcdPath});
    if (options.verilogPath)
        outputs.push_back({"--verilog", *options.verilogPath});
    if (options.savePath)
        outputs.push_back({"--save", *options.savePath, true});
    return outputs;
}

std::string outputClash(const SimOptions& options) {
    const std::vector<OutputOption> outputs = outputsOf(options);
    for (auto output = outputs.begin(); output != outputs.end(); ++output) {
        if (!output->mayBeTheInput && sameFile(output->path, options.inputPath))
            return std::string(output->option) + " " + output->path + ": that is the circuit file";
        // Starting after the current output compares each pair once and no output with itself:
        // with three outputs, 1-2, 1-3 and 2-3.
        for (auto other = output + 1; other != outputs.end(); ++other) {
            if (sameFile(output->path, other->path))
                return std::string(output->option) + " and " + other->option +
                       " name the same file";
        }
    }
    return {};
}

std::string refusedOutput(const SimOptions& options) {
    for (const OutputOption& output : outputsOf(options)) {
        if (std::string refusal = outputRefusal(output.path); !refusal.empty())
            return output.path + ": " + refusal;
    }
    return {};
}
