#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() /
            ("torvane-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    static std::string contentsOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::size_t entriesIn(const fs::path& path) {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }
    std::size_t entriesInFolder() const { return entriesIn(folder); }
    void write(const fs::path& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path folder;
};

} // namespace

TEST_F(AtomicFileTest, WritesNewFileAndReplacesOldOne) {
    const fs::path target = folder / "a.cir";
    EXPECT_EQ(writeFileAtomically(target, "first\n"), "");
    EXPECT_EQ(contentsOf(target), "first\n");
    EXPECT_EQ(writeFileAtomically(target, "second\n"), "");
    EXPECT_EQ(contentsOf(target), "second\n");
    EXPECT_EQ(entriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, KeepsTheModeOfTheReplacedFile) {
    const fs::path target = folder / "a.cir";
    ASSERT_EQ(writeFileAtomically(target, "x"), "");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(writeFileAtomically(target, "y"), "");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFileTest, MissingFolderIsReported) {
    const std::string reason = writeFileAtomically(folder / "no" / "such.cir", "x");
    EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << reason;
}

TEST_F(AtomicFileTest, TargetThatIsAFolderIsReportedAndLeavesNoTemporaryFile) {
    fs::create_directory(folder / "sub.cir");
    const std::string reason = writeFileAtomically(folder / "sub.cir", "x");
    EXPECT_EQ(reason, "cannot replace a folder");
    EXPECT_TRUE(fs::is_directory(folder / "sub.cir"));
    EXPECT_EQ(entriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, NewFileGetsTheModeTheUmaskLeaves) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        SCOPED_TRACE(mask);
        const mode_t before = ::umask(mask);
        const fs::path target = folder / ("new-" + std::to_string(mask) + ".cir");
        const std::string reason = writeFileAtomically(target, "x");
        EXPECT_EQ(::umask(before), mask) << "the umask was left changed";
        ASSERT_EQ(reason, "");
        struct stat status {};
        ASSERT_EQ(::stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
    }
}

TEST_F(AtomicFileTest, ReplacementKeepsOwnerAndGroupWhereTheyMayBeSet) {
    const fs::path target = folder / "a.cir";
    write(target, "old");
    constexpr uid_t kNobody = 65534;
    if (::chown(target.c_str(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "cannot give the file to another user (needs root)";
    ::chmod(target.c_str(), 0664);
    ASSERT_EQ(writeFileAtomically(target, "new"), "");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNobody);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(contentsOf(target), "new");
}

// The link stays a link and the file it ends at gets the contents and keeps its mode.
TEST_F(AtomicFileTest, SavingThroughALinkWritesTheFileItEndsAt) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // name, what it points at
    };
    const Case cases[] = {
        {"absolute link", {{"l.cir", (folder / "data" / "t.cir").string()}}},
        {"relative link into another folder", {{"l.cir", "data/t.cir"}}},
        {"relative link out of a folder", {{"sub/l.cir", "../data/t.cir"}}},
        {"chain of links", {{"l.cir", "m.cir"}, {"m.cir", "data/t.cir"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        fs::create_directories(folder / "sub");
        write(folder / "data" / "t.cir", "old");
        fs::permissions(folder / "data" / "t.cir", fs::perms(0640));
        for (const auto& [name, pointsAt] : c.links)
            fs::create_symlink(pointsAt, folder / name);
        const fs::path link = folder / c.links.front().first;

        ASSERT_EQ(writeFileAtomically(link, "new"), "");
        EXPECT_EQ(contentsOf(folder / "data" / "t.cir"), "new");
        EXPECT_EQ(fs::status(folder / "data" / "t.cir").permissions(), fs::perms(0640));
        for (const auto& [name, pointsAt] : c.links) {
            ASSERT_TRUE(fs::is_symlink(folder / name)) << name;
            EXPECT_EQ(fs::read_symlink(folder / name), pointsAt);
        }
        EXPECT_EQ(entriesIn(folder / "data"), 1u);
        EXPECT_EQ(entriesIn(folder / "sub"), c.links.front().first.starts_with("sub/") ? 1u : 0u);
    }
}

TEST_F(AtomicFileTest, LinkToAMissingFileCreatesItAndStays) {
    fs::create_symlink("target.cir", folder / "l.cir");
    ASSERT_EQ(writeFileAtomically(folder / "l.cir", "new"), "");
    EXPECT_TRUE(fs::is_symlink(folder / "l.cir"));
    EXPECT_EQ(contentsOf(folder / "target.cir"), "new");
}

TEST_F(AtomicFileTest, LinksRoundACircleAreRefused) {
    fs::create_symlink("b.cir", folder / "a.cir");
    fs::create_symlink("a.cir", folder / "b.cir");
    const std::string reason = writeFileAtomically(folder / "a.cir", "x");
    EXPECT_EQ(reason, "cannot follow the link: Too many levels of symbolic links");
    EXPECT_TRUE(fs::is_symlink(folder / "a.cir"));
    EXPECT_EQ(entriesInFolder(), 2u);
}

// Root may write anything, so a file with no write permission for anyone is refused by
// its mode; an ordinary user is refused by the permission check as well.
TEST_F(AtomicFileTest, ReadOnlyFileIsRefusedAndKept) {
    for (const fs::perms mode : {fs::perms(0444), fs::perms(0400), fs::perms(0)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const fs::path target = folder / "ro.cir";
        write(target, "old");
        fs::permissions(target, mode);
        EXPECT_EQ(writeFileAtomically(target, "new"), "the file is read-only");
        fs::permissions(target, fs::perms(0600));
        EXPECT_EQ(contentsOf(target), "old");
        EXPECT_EQ(entriesInFolder(), 1u);
        fs::remove(target);
    }
}
