// The least a fresh process can do with a circuit file: map it, and turn its numbers into
// one array of 16-bit values, printing how many there were and their sum. No elements,
// no checks beyond what the loop needs, no libraries of the model; so bench/cold-load can
// set what a load costs beside the work of reading the bytes at all. It reads the way the
// fastest reader would: the file's pages mapped (no copy, no buffer to fault in), each
// number's digits found and valued eight bytes at once, with no branch on its length, and
// the one byte of white space after it taken with it. (Mapping the array's pages in one
// call instead of a fault each maps more pages than the numbers fill, and was no faster.)
//   parse-floor FILE

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The number at `at`, a sign or none and up to seven digits, and the byte after it; the
// digits are found and valued eight bytes at once, with no branch on their count.
int16_t numberAt(const char*& at) {
    constexpr uint64_t kEveryByte = 0x0101010101010101u;
    const bool negative = *at == '-';
    at += negative;
    uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    const uint64_t x = bytes - '0' * kEveryByte;
    const uint64_t nonDigits = (x | (x + (128 - 10) * kEveryByte)) & (0x80 * kEveryByte);
    const unsigned count =
        static_cast<unsigned>(std::countr_zero(nonDigits | uint64_t{1} << 63)) / 8;
    uint64_t v = x << ((64 - 8 * count) & 63);
    v = (v * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    v = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
    // One byte of white space ends every number but the last.
    at += count + 1;
    const auto value = static_cast<int>(v);
    return static_cast<int16_t>(negative ? -value : value);
}

// The numbers from `at` on, while nine bytes lie ahead of each; returns where it stopped.
const char* readFast(const char* at, const char* end, int16_t* numbers, std::size_t& count) {
    while (end - at > 9) {
        numbers[count++] = numberAt(at);
        while (static_cast<unsigned char>(*at) <= ' ' && ++at != end) {
        }
    }
    return at;
}

// The last bytes, one at a time.
void readRest(const char* at, const char* end, int16_t* numbers, std::size_t& count) {
    while (at != end) {
        if (static_cast<unsigned char>(*at) <= ' ') {
            ++at;
            continue;
        }
        const bool negative = *at == '-';
        at += negative;
        int value = 0;
        for (; at != end && *at >= '0'; ++at)
            value = value * 10 + (*at - '0');
        numbers[count++] = static_cast<int16_t>(negative ? -value : value);
    }
}

} // namespace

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
    const void* mapped =
        size == 0 ? nullptr : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (mapped == MAP_FAILED) {
        std::perror(argv[1]);
        return 1;
    }
    const char* text = static_cast<const char*>(mapped);
    // Every number takes at least two bytes with its separator.
    const auto numbers = std::make_unique_for_overwrite<int16_t[]>(size / 2 + 1);
    std::size_t count = 0;
    readRest(readFast(text, text + size, numbers.get(), count), text + size, numbers.get(), count);
    long sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += numbers[i];
    std::printf("%zu %ld\n", count, sum);
    return 0;
}
