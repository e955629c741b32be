// Saving where it cannot succeed: the caller hears why, the file that was there stays as
// it was, and no temporary file is left beside it. Failures that need another user, a
// mount or a resource limit are staged in a child process so that this one is unchanged.

#include "model/Circuit.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kOldFile = "3 10 10\n0 0\n";
const std::string kSkip = "skip: ";

// Large enough to overflow the small limits staged below.
void fill(Circuit& circuit) {
    for (int i = 0; i < 20000; ++i)
        addAt(circuit, pCLOCK, TPoint::fromInts(i, -i));
}

// Runs `work` in a child process and returns the text it produced.
std::string inChildProcess(const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return kSkip + "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string text = work();
        const ssize_t written = ::write(pipeEnds[1], text.data(), text.size());
        ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char chunk[512];
    for (ssize_t got; (got = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed: " + text;
    return text;
}

std::string saveReason(const Circuit& circuit, const std::string& path) {
    const FileResult result = circuit.save(path);
    return result.ok() ? "" : result.reason();
}

// Permission bits do not stop root, so a root test run saves as an ordinary user.
std::string saveWithoutPrivileges(const Circuit& circuit, const std::string& path) {
    if (::geteuid() == 0 && ::setuid(65534) != 0)
        return kSkip + "cannot give up root";
    return saveReason(circuit, path);
}

// A file system of 64 KiB of its own, mounted over the folder in a private mount
// namespace that ends with the child.
std::string saveOnFullDisk(const Circuit& circuit, const fs::path& folder) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("torvane-full", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return kSkip + "cannot mount a small file system (needs CAP_SYS_ADMIN)";
    const fs::path target = folder / "old.cir";
    std::ofstream(target) << kOldFile;
    const std::string reason = saveReason(circuit, target);
    const std::string old = TempFolder::read(target);
    const auto entries = std::distance(fs::directory_iterator(folder), {});
    return reason + "|" + (old == kOldFile ? "kept" : "changed") + "|" + std::to_string(entries);
}

std::string saveBeyondTheFileSizeLimit(const Circuit& circuit, const std::string& path) {
    const rlimit limit{4096, 4096};
    std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return kSkip + "cannot limit the file size";
    return saveReason(circuit, path);
}

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override { fill(circuit); }

    std::size_t entriesIn(const fs::path& path) const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }

    void expectRefusedAndOldFileKept(const std::string& reason, const std::string& contains) {
        if (reason.starts_with(kSkip))
            GTEST_SKIP() << reason;
        EXPECT_NE(reason.find(contains), std::string::npos) << reason;
        EXPECT_EQ(TempFolder::read(old), kOldFile);
        EXPECT_EQ(entriesIn(folder.path), 1u) << "a temporary file was left behind";
    }

    TempFolder folder;
    const std::string old = folder.write("old.cir", kOldFile);
    Circuit circuit;
};

} // namespace

TEST_F(SaveFailure, ReadOnlyFolder) {
    fs::permissions(folder.path, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    const std::string reason = inChildProcess([&] { return saveWithoutPrivileges(circuit, old); });
    expectRefusedAndOldFileKept(reason, "Permission denied");
}

// The temporary file goes beside the file the link ends at, so a link in a folder this
// user may not write still saves.
TEST_F(SaveFailure, LinkInAReadOnlyFolderSavesBesideItsTarget) {
    const fs::path links = folder.path / "links";
    fs::create_directory(links);
    fs::create_symlink(old, links / "link.cir");
    fs::permissions(links, fs::perms(0555));
    fs::permissions(folder.path, fs::perms(0777));
    fs::permissions(old, fs::perms(0666));
    Circuit small;
    addAt(small, pLOW);
    const std::string reason =
        inChildProcess([&] { return saveWithoutPrivileges(small, links / "link.cir"); });
    if (reason.starts_with(kSkip))
        GTEST_SKIP() << reason;
    EXPECT_EQ(reason, "");
    EXPECT_EQ(TempFolder::read(old), "4 0 0\n0 0\n");
    EXPECT_TRUE(fs::is_symlink(links / "link.cir"));
    EXPECT_EQ(entriesIn(links), 1u);
}

TEST_F(SaveFailure, ThroughALinkKeepsTheTargetAndTheLink) {
    const fs::path link = folder.path / "elsewhere" / "link.cir";
    fs::create_directory(link.parent_path());
    fs::create_symlink(old, link);
    const std::string reason =
        inChildProcess([&] { return saveBeyondTheFileSizeLimit(circuit, link); });
    if (reason.starts_with(kSkip))
        GTEST_SKIP() << reason;
    EXPECT_NE(reason.find("File too large"), std::string::npos) << reason;
    EXPECT_EQ(TempFolder::read(old), kOldFile);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), old);
    EXPECT_EQ(entriesIn(link.parent_path()), 1u);
    EXPECT_EQ(entriesIn(folder.path), 2u) << "a temporary file was left behind";
}

// A rename would pass over the file's own protection.
TEST_F(SaveFailure, AnotherUsersFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to stage a file of another user";
    fs::permissions(folder.path, fs::perms(0777));
    fs::permissions(old, fs::perms(0644));
    const std::string reason = inChildProcess([&] { return saveWithoutPrivileges(circuit, old); });
    expectRefusedAndOldFileKept(reason, "cannot write: Permission denied");
}

// The folder cannot be opened to sync it, but the file is in place: that is a success.
TEST_F(SaveFailure, FolderThatMayBeWrittenButNotReadSaves) {
    fs::permissions(old, fs::perms(0666));
    fs::permissions(folder.path, fs::perms(0333));
    Circuit small;
    addAt(small, pLOW);
    const std::string reason = inChildProcess([&] { return saveWithoutPrivileges(small, old); });
    if (reason.starts_with(kSkip))
        GTEST_SKIP() << reason;
    EXPECT_EQ(reason, "");
    fs::permissions(folder.path, fs::perms(0755));
    EXPECT_EQ(TempFolder::read(old), "4 0 0\n0 0\n");
    EXPECT_EQ(entriesIn(folder.path), 1u);
}

TEST_F(SaveFailure, TargetIsAFolder) {
    const fs::path target = folder.path / "sub.cir";
    fs::create_directory(target);
    const std::string inside = folder.write("sub.cir/inside", "x");
    const std::string reason = saveReason(circuit, target);
    EXPECT_EQ(reason, "cannot replace a folder");
    EXPECT_EQ(TempFolder::read(inside), "x");
    EXPECT_EQ(entriesIn(folder.path), 2u) << "a temporary file was left behind";
}

TEST_F(SaveFailure, FolderIsARegularFile) {
    expectRefusedAndOldFileKept(saveReason(circuit, old + "/new.cir"), "Not a directory");
}

TEST_F(SaveFailure, FileSizeLimit) {
    const std::string reason =
        inChildProcess([&] { return saveBeyondTheFileSizeLimit(circuit, old); });
    expectRefusedAndOldFileKept(reason, "File too large");
}

TEST_F(SaveFailure, FullDisk) {
    const std::string outcome =
        inChildProcess([&] { return saveOnFullDisk(circuit, folder.path); });
    if (outcome.starts_with(kSkip))
        GTEST_SKIP() << outcome;
    EXPECT_EQ(outcome, "cannot write: No space left on device|kept|1");
}
