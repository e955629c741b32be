#pragma once

// Runs a program to its end and tells what it cost as the kernel counts it: wall seconds,
// CPU seconds (user and system, to the microsecond) and minor page faults. Timed from the
// outside so, a process's start and end count too; `time` rounds to 10 ms.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

extern char** environ;

struct ChildCost {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long minorFaults = 0;
    int status = 0; // as wait gives it
};

// `argv` ends with a null pointer, its first the program (found on PATH). With `quiet` the
// child's standard output goes to /dev/null. Nothing, and errno set, if it could not run.
inline std::optional<ChildCost> runChild(char* const* argv, bool quiet = false) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        errno = failed;
        return std::nullopt;
    }
    ChildCost cost;
    rusage usage{};
    if (wait4(child, &cost.status, 0, &usage) != child)
        return std::nullopt;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    cost.wallSeconds = wall.count();
    cost.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    cost.minorFaults = usage.ru_minflt;
    return cost;
}
