// Names that lead to something other than a regular file of circuit size: a folder, a
// named pipe, a device, a socket, a file past any circuit's size, and links to each.
// Opening refuses them before reading, so a pipe without a writer or an endless device
// cannot hold the program; saving refuses them and leaves them as they were.

#include "model/Circuit.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The largest file the reader takes.
constexpr off_t kLargestFile = 64 << 20;

// Reading or writing that blocks ends the test process instead of hanging the suite.
class Watchdog {
public:
    Watchdog() { ::alarm(20); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

struct Special {
    std::string name;
    std::string path;
    std::string kind; // as the refusal names it
};

class SpecialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(folder.path / "folder");
        ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0644), 0);
        makeSocket(folder.file("socket"));
        made = {
            {"folder", folder.file("folder"), "a folder"},
            {"named pipe", folder.file("fifo"), "a named pipe"},
            {"socket", folder.file("socket"), "a socket"},
        };
        // A device node of our own is safe to aim a save at; it needs root.
        if (::mknod(folder.file("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
            made.push_back({"device node", folder.file("null"), "a device"});
        for (std::size_t i = 0, n = made.size(); i < n; ++i) {
            const std::string link = folder.file("link-" + std::to_string(i));
            fs::create_symlink(made[i].path, link);
            made.push_back({"link to a " + made[i].name, link, made[i].kind});
        }
    }

    static void makeSocket(const std::string& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.size(), sizeof address.sun_path);
        path.copy(address.sun_path, path.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }

    static fs::file_type typeOf(const std::string& path) { return fs::symlink_status(path).type(); }

    TempFolder folder;
    std::vector<Special> made;
    Watchdog watchdog;
};

void expectRefusedToLoad(const std::string& path, const std::string& reason) {
    Circuit circuit;
    const FileResult result = circuit.load(path);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.reason(), reason);
    EXPECT_EQ(result.line(), 0);
    EXPECT_TRUE(circuit.empty());
}

} // namespace

TEST_F(SpecialFiles, AreRefusedToLoadBeforeAnythingIsRead) {
    std::vector<Special> cases = made;
    cases.push_back({"the null device", "/dev/null", "a device"});
    cases.push_back({"an endless device of zeros", "/dev/zero", "a device"});
    cases.push_back({"an endless device of random bytes", "/dev/urandom", "a device"});
    for (const Special& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefusedToLoad(c.path, "cannot read " + c.kind);
    }
}

TEST_F(SpecialFiles, AreRefusedAsSaveTargetsAndStayAsTheyWere) {
    Circuit circuit;
    addAt(circuit, pHIGH);
    for (const Special& c : made) {
        SCOPED_TRACE(c.name);
        const fs::file_type before = typeOf(c.path);
        const FileResult result = circuit.save(c.path);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.reason(), "cannot replace " + c.kind);
        EXPECT_EQ(typeOf(c.path), before);
    }
    EXPECT_TRUE(fs::is_empty(folder.path / "folder"));
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.path), {})),
              made.size())
        << "a temporary file was left behind";
}

// Sparse files: their size costs no disk and, refused, no reading.
TEST(OversizedFiles, PastTheLargestSizeAreRefusedWithoutReading) {
    Watchdog watchdog;
    TempFolder folder;
    const std::string past = folder.write("past.cir", "");
    ASSERT_EQ(::truncate(past.c_str(), kLargestFile + 1), 0);
    fs::create_symlink(past, folder.file("link.cir"));
    const std::string huge = folder.write("huge.cir", "");
    ASSERT_EQ(::truncate(huge.c_str(), off_t{1} << 40), 0);
    for (const std::string& path : {past, folder.file("link.cir"), huge}) {
        SCOPED_TRACE(path);
        expectRefusedToLoad(path, "larger than any circuit file can be (more than 64 MB)");
    }
}

TEST(OversizedFiles, AtTheLargestSizeAreRead) {
    TempFolder folder;
    const std::string largest = folder.write("largest.cir", "");
    ASSERT_EQ(::truncate(largest.c_str(), kLargestFile), 0);
    Circuit circuit;
    const FileResult result = circuit.load(largest);
    EXPECT_EQ(result.reason(), "not a number"); // its first byte, a NUL
    EXPECT_EQ(result.line(), 1);
}

// Its size says 0, and reading its first page, never mapped, fails.
TEST(UnreadableFiles, ReadErrorIsReportedWithTheSystemsReason) {
    if (!fs::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc";
    expectRefusedToLoad("/proc/self/mem", "cannot read the file: Input/output error");
}
