// The least a fresh process can do with a circuit file: read it with one read() and turn
// its numbers into one array of 16-bit values, printing how many there were and their
// sum. No elements, no checks beyond what the loop needs, no libraries of the model; so
// bench/cold-load can set what a load costs beside the work of reading the bytes at all.
//   parse-floor FILE

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parse-floor FILE\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    const auto text = std::make_unique_for_overwrite<char[]>(size + 1);
    const ssize_t got = ::read(fd, text.get(), size);
    if (got < 0) {
        std::perror(argv[1]);
        return 1;
    }
    text[static_cast<std::size_t>(got)] = '\0';
    // Every number takes at least two bytes with its separator.
    const auto numbers = std::make_unique_for_overwrite<int16_t[]>(size / 2 + 1);
    std::size_t count = 0;
    for (const char* at = text.get(); *at != '\0';) {
        if (*at < '0' && *at != '-') {
            ++at;
            continue;
        }
        const bool negative = *at == '-';
        at += negative;
        int value = 0;
        for (; *at >= '0'; ++at)
            value = value * 10 + (*at - '0');
        numbers[count++] = static_cast<int16_t>(negative ? -value : value);
    }
    long sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += numbers[i];
    std::printf("%zu %ld\n", count, sum);
    return 0;
}
