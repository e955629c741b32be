#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// The command line of a benchmark program, with the flags that repeat every benchmark in a
// random interleaving (so that what is compared shares the machine's moods) added unless
// the command line sets them itself. The added flags live as long as the program.
inline std::vector<char*> withRepeatedRuns(int argc, char** argv,
                                           std::vector<std::string> flags = {}) {
    static std::vector<std::string> kept;
    flags.insert(flags.begin(),
                 {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true"});
    std::vector<char*> args(argv, argv + argc);
    for (const std::string& flag : flags) {
        const std::string name = flag.substr(0, flag.find('='));
        if (std::none_of(args.begin(), args.end(), [&](const char* a) {
                return std::strncmp(a, name.c_str(), name.size()) == 0;
            }))
            kept.push_back(flag);
    }
    for (std::string& flag : kept)
        args.push_back(flag.data());
    return args;
}
