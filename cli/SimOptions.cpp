#include "SimOptions.h"

#include "platform/LinkTarget.h"
#include "platform/OutputFile.h"

#include <charconv>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

template <typename Number> bool parseNumber(std::string_view text, Number& value) {
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Takes an output file's name, which must not be empty.
auto pathInto(std::optional<std::string>& path) {
    return [&path](std::string_view v) {
        path = std::string(v);
        return !v.empty();
    };
}

bool parseToggle(std::string_view text, Toggle& toggle) {
    const auto at = text.find('@');
    return at != std::string_view::npos && parseNumber(text.substr(0, at), toggle.element) &&
           parseNumber(text.substr(at + 1), toggle.step) && toggle.element >= 1 && toggle.step >= 1;
}

class ArgumentParser {
public:
    explicit ArgumentParser(std::span<const char* const> arguments) : args(arguments) {}

    ParsedOptions parse() {
        while (result.error.empty() && next < args.size())
            parseOne(args[next++]);
        if (result.error.empty() && !result.options.help && result.options.inputPath.empty())
            result.error = "no circuit file given";
        return result;
    }

private:
    void parseOne(std::string_view arg) {
        SimOptions& o = result.options;
        if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--final")
            o.finalOnly = true;
        else if (arg == "--steps")
            withValue(arg, [&o](std::string_view v) { return parseNumber(v, o.steps); });
        else if (arg == "--toggle")
            withValue(arg, [&o](std::string_view v) {
                Toggle toggle;
                const bool ok = parseToggle(v, toggle);
                o.toggles.push_back(toggle);
                return ok;
            });
        else if (arg == "--vcd")
            withValue(arg, pathInto(o.vcdPath));
        else if (arg == "--save")
            withValue(arg, pathInto(o.savePath));
        else if (arg == "--verilog")
            withValue(arg, pathInto(o.verilogPath));
        else if (arg.starts_with("-") && arg != "-")
            result.error = "unknown option " + std::string(arg);
        else if (!o.inputPath.empty())
            result.error = "more than one circuit file given";
        else
            o.inputPath = arg;
    }

    template <typename Accept> void withValue(std::string_view option, Accept accept) {
        if (next >= args.size()) {
            result.error = std::string(option) + " needs a value";
            return;
        }
        const std::string_view value = args[next++];
        if (!accept(value))
            result.error = "bad value for " + std::string(option) + ": " + std::string(value);
    }

    std::span<const char* const> args;
    std::size_t next = 0;
    ParsedOptions result;
};

} // namespace

ParsedOptions parseSimOptions(std::span<const char* const> args) {
    return ArgumentParser(args).parse();
}

namespace {

// Where a write to the name lands: its links followed, existing or not, then dots and
// repeated slashes resolved as the system would.
fs::path landingPlace(const std::string& name) {
    const LinkTarget target = followLinks(name);
    std::error_code error;
    const fs::path place = fs::weakly_canonical(target.path.empty() ? name : target.path, error);
    return error ? fs::path(name) : place;
}

// Whether two names lead to one file: the same file when both exist (hard links too),
// else the same landing place.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) || landingPlace(a) == landingPlace(b);
}

} // namespace

std::vector<OutputOption> outputsOf(const SimOptions& options) {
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
