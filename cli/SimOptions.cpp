#include "SimOptions.h"

#include <charconv>
#include <string_view>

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
