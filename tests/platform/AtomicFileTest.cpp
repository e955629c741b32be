/*
 * Saves files into a temporary folder made fresh for each test, then looks at the folder from
 * outside: contents, mode, owner, links, extended attributes and the number of entries, which
 * gives away a temporary file left behind. Most tests call writeFileAtomically, whose result has
 * an empty text on success and the reason otherwise. Where something must happen in the middle of
 * a save, a test drives AtomicFile itself: construct it, check failure(), write, then commit or
 * let it go out of scope. The checks rest on Linux calls, and those that need root or extended
 * attributes skip themselves where these are not to be had.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and helpers that read and write it by ordinary means,
// without the code under test.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two different tests running at the same time do
        // not share a folder.
        folder =
            fs::temp_directory_path() /
            ("torvane-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of this name, and its files would upset the
        // entry counts.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // A folder its owner may not write to cannot be emptied, so the owner's permissions are
        // added back before the removal.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    // A file that cannot be opened gives an empty string, the same as an empty file, so compare
    // against contents that are not empty.
    static std::string contentsOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts names starting with a dot as well, but not "." and "..", and does not go into
    // subfolders.
    static std::size_t entriesIn(const fs::path& path) {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {}));
    }
    std::size_t entriesInFolder() const { return entriesIn(folder); }
    // Writes in place, so an existing file keeps its mode and owner. The stream is a temporary and
    // closes at the end of the statement, so the contents can be read back on the next line.
    void write(const fs::path& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path folder;
};

} // namespace

TEST_F(AtomicFileTest, WritesNewFileAndReplacesOldOne) {
    const fs::path target = folder / "a.cir";
    EXPECT_EQ(writeFileAtomically(target, "first\n").text(), "");
    EXPECT_EQ(contentsOf(target), "first\n");
    EXPECT_EQ(writeFileAtomically(target, "second\n").text(), "");
    EXPECT_EQ(contentsOf(target), "second\n");
    // Only the target itself remains; a temporary file from either save would make it more.
    EXPECT_EQ(entriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, KeepsTheModeOfTheReplacedFile) {
    const fs::path target = folder / "a.cir";
    ASSERT_EQ(writeFileAtomically(target, "x").text(), "");
    // 0640 differs from the 0644 a new file gets under the common umask 022, so a save that just
    // made a new file would show.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(writeFileAtomically(target, "y").text(), "");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFileTest, MissingFolderIsReported) {
    const std::string reason = writeFileAtomically(folder / "no" / "such.cir", "x").text();
    // Only the system's words for the error are looked for, which leaves the rest of the message
    // free to change.
    EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << reason;
}

TEST_F(AtomicFileTest, TargetThatIsAFolderIsReportedAndLeavesNoTemporaryFile) {
    fs::create_directory(folder / "sub.cir");
    const std::string reason = writeFileAtomically(folder / "sub.cir", "x").text();
    EXPECT_EQ(reason, "cannot replace a folder");
    EXPECT_TRUE(fs::is_directory(folder / "sub.cir"));
    // The one entry is the folder sub.cir itself.
    EXPECT_EQ(entriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, NewFileGetsTheModeTheUmaskLeaves) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        SCOPED_TRACE(mask);
        const mode_t before = ::umask(mask);
        const fs::path target = folder / ("new-" + std::to_string(mask) + ".cir");
        const std::string reason = writeFileAtomically(target, "x").text();
        // Setting the umask returns the one in force, so this line both puts the old one back and
        // checks that the save left it as it was. It comes before the ASSERT so that a failed save
        // cannot leave later tests with a changed umask.
        EXPECT_EQ(::umask(before), mask) << "the umask was left changed";
        ASSERT_EQ(reason, "");
        struct stat status {};
        ASSERT_EQ(::stat(target.c_str(), &status), 0);
        // 07777 strips the file type from st_mode. What is left must be 0644 for the mask 022,
        // 0600 for 077 and 0664 for 002.
        EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
    }
}

TEST_F(AtomicFileTest, ReplacementKeepsOwnerAndGroupWhereTheyMayBeSet) {
    const fs::path target = folder / "a.cir";
    write(target, "old");
    constexpr uid_t kNobody = 65534;
    // Giving a file away takes privileges an ordinary user lacks, so without them the test is
    // skipped rather than failed.
    if (::chown(target.c_str(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "cannot give the file to another user (needs root)";
    ::chmod(target.c_str(), 0664);
    ASSERT_EQ(writeFileAtomically(target, "new").text(), "");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // A new file put in the old one's place would belong to the user running the test, so these
    // ids match only if the save carries them over.
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNobody);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(contentsOf(target), "new");
}

// The link stays a link and the file it ends at gets the contents and keeps its mode.
TEST_F(AtomicFileTest, SavingThroughALinkWritesTheFileItEndsAt) {
    // The links are made in the order listed and the save goes through the first one, so a chain
    // must begin with its outermost link.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // name, what it points at
    };
    // A relative link is resolved from the folder the link is in, not from the working directory:
    // "../data/t.cir" in sub/l.cir leads to data/t.cir under the test folder.
    const Case cases[] = {
        {"absolute link", {{"l.cir", (folder / "data" / "t.cir").string()}}},
        {"relative link into another folder", {{"l.cir", "data/t.cir"}}},
        {"relative link out of a folder", {{"sub/l.cir", "../data/t.cir"}}},
        {"chain of links", {{"l.cir", "m.cir"}, {"m.cir", "data/t.cir"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder; links left from the case before would make
        // create_symlink fail and upset the counts.
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        fs::create_directories(folder / "sub");
        write(folder / "data" / "t.cir", "old");
        fs::permissions(folder / "data" / "t.cir", fs::perms(0640));
        for (const auto& [name, pointsAt] : c.links)
            fs::create_symlink(pointsAt, folder / name);
        const fs::path link = folder / c.links.front().first;

        ASSERT_EQ(writeFileAtomically(link, "new").text(), "");
        EXPECT_EQ(contentsOf(folder / "data" / "t.cir"), "new");
        EXPECT_EQ(fs::status(folder / "data" / "t.cir").permissions(), fs::perms(0640));
        for (const auto& [name, pointsAt] : c.links) {
            ASSERT_TRUE(fs::is_symlink(folder / name)) << name;
            // read_symlink gives back the stored text unresolved, so a link rewritten to another
            // path for the same file would be noticed.
            EXPECT_EQ(fs::read_symlink(folder / name), pointsAt);
        }
        // Both folders are counted, since a temporary file could be left beside the file or beside
        // the link. Only the case whose link is in sub has an entry there, the link itself.
        EXPECT_EQ(entriesIn(folder / "data"), 1u);
        EXPECT_EQ(entriesIn(folder / "sub"), c.links.front().first.starts_with("sub/") ? 1u : 0u);
    }
}

TEST_F(AtomicFileTest, LinkToAMissingFileCreatesItAndStays) {
    // The link dangles until the save; its relative target must be created in the link's own
    // folder.
    fs::create_symlink("target.cir", folder / "l.cir");
    ASSERT_EQ(writeFileAtomically(folder / "l.cir", "new").text(), "");
    EXPECT_TRUE(fs::is_symlink(folder / "l.cir"));
    EXPECT_EQ(contentsOf(folder / "target.cir"), "new");
}

TEST_F(AtomicFileTest, LinksRoundACircleAreRefused) {
    fs::create_symlink("b.cir", folder / "a.cir");
    fs::create_symlink("a.cir", folder / "b.cir");
    const std::string reason = writeFileAtomically(folder / "a.cir", "x").text();
    // Each link leads to the other, so following them never reaches a file. The refusal must leave
    // both links and add no third entry.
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
        EXPECT_EQ(writeFileAtomically(target, "new").text(), "the file is read-only");
        // Makes the file readable again for the check below; an ordinary user could not open it
        // with mode 0.
        fs::permissions(target, fs::perms(0600));
        EXPECT_EQ(contentsOf(target), "old");
        EXPECT_EQ(entriesInFolder(), 1u);
        fs::remove(target);
    }
}

namespace {

// Watches a folder for new names and records the permissions each had when it appeared,
// as a program waiting for files in a shared folder would see them.
class CreationWatcher {
public:
    explicit CreationWatcher(const fs::path& watched) : folder(watched) {
        // Non-blocking, so that the reader can look at `stop` between reads; a blocking read with
        // no events to come would keep the destructor waiting in join.
        notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(notify, folder.c_str(), IN_CREATE | IN_MOVED_TO);
        // Started in the body, when `guard` and `seen` exist: both are declared after `reader`, so
        // a thread started from the initializer list could use them before they are constructed.
        // The watch is already set by now, so names that appear once the constructor returns are
        // reported.
        reader = std::thread([this] { watch(); });
    }
    ~CreationWatcher() {
        // The order matters: the flag ends the loop, join waits for the thread, and only then is
        // the descriptor closed that the thread reads from.
        stop = true;
        reader.join();
        ::close(notify);
    }
    // Modes seen, one per new name.
    std::vector<mode_t> modes() {
        // The reader may be appending at this moment, so the caller gets a copy made under the
        // lock.
        std::lock_guard lock(guard);
        return seen;
    }

private:
    void watch() {
        // The bytes are read as inotify_event structures, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[4096];
        while (!stop) {
            // With nothing pending the result is -1, the inner loop is not entered, and the thread
            // goes round to test `stop` again.
            const ssize_t got = ::read(notify, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                struct stat status {};
                // An event with no name has len 0 and is passed over, and so is a name that is
                // gone again by the time stat looks it up.
                if (event->len > 0 && ::stat((folder / event->name).c_str(), &status) == 0) {
                    std::lock_guard lock(guard);
                    seen.push_back(status.st_mode & 07777);
                }
                // One read can deliver several events, each followed by a name of len bytes,
                // padding included, so the next one starts after the header plus len.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    fs::path folder;
    int notify = -1;
    // Atomic because the destructor sets it in one thread while the reader tests it in another.
    std::atomic<bool> stop{false};
    std::thread reader;
    std::mutex guard;
    std::vector<mode_t> seen;
};

// Sets the access time and the modification time alike. A failed ASSERT ends only this helper, not
// the test that called it.
void setModifiedTime(const fs::path& path, std::time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

} // namespace

// Nobody but the owner may ever open the new contents of a private file: whatever name
// appears in the folder during a save is already as private as the file.
TEST_F(AtomicFileTest, APrivateFileIsNeverOpenToOthersWhileItIsSaved) {
    const fs::path target = folder / "private.cir";
    write(target, "secret");
    fs::permissions(target, fs::perms(0600));
    // Under 022 a file created the plain way would be 0644 and readable by others, so a name that
    // appears before its mode is narrowed would show up in the check.
    const mode_t before = ::umask(022);
    {
        // The block ends the watcher, and with it the reader thread, before the umask is put back.
        CreationWatcher watcher(folder);
        // Many saves in a row give the reader thread many chances to see a name while it is in
        // place.
        for (int save = 0; save < 200; ++save)
            ASSERT_EQ(writeFileAtomically(target, "secret " + std::to_string(save)).text(), "");
        for (const mode_t mode : watcher.modes())
            EXPECT_EQ(mode & 077, 0u) << std::oct << mode;
    }
    ::umask(before);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));
}

// Leftovers of saves killed in earlier runs are cleared away and never block a save, even
// when they hold every name this process would once have chosen (its number is the same
// in every run in a container).
TEST_F(AtomicFileTest, LeftoversOfKilledSavesAreRemovedAndNeverBlockSaving) {
    const fs::path target = folder / "a.cir";
    write(target, "old");
    // Age is what parts a leftover from a save under way: the files dated back an hour must go,
    // the one with the same kind of name written just now must stay.
    const std::time_t anHourAgo = std::time(nullptr) - 3600;
    for (int n = 0; n < 200; ++n) {
        // The first 200 names are built from this process's number and a counter, the one after
        // the loop from 16 hex digits; both forms must be recognised as leftovers.
        const fs::path leftover =
            folder / (".torvane-save-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        write(leftover, "half");
        setModifiedTime(leftover, anHourAgo);
    }
    write(folder / ".torvane-save-0123456789abcdef", "half");
    setModifiedTime(folder / ".torvane-save-0123456789abcdef", anHourAgo);
    // Not this program's, or a save under way now: kept.
    write(folder / "notes.txt", "keep");
    // As old as the leftovers, so only its name can be what spares it.
    setModifiedTime(folder / "notes.txt", anHourAgo);
    write(folder / ".torvane-save-fedcba9876543210", "being written");

    ASSERT_EQ(writeFileAtomically(target, "new").text(), "");
    EXPECT_EQ(contentsOf(target), "new");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.insert(entry.path().filename().string());
    // Comparing the whole set shows at once that all 201 leftovers are gone and that the save left
    // no temporary name of its own.
    EXPECT_EQ(left,
              (std::set<std::string>{"a.cir", "notes.txt", ".torvane-save-fedcba9876543210"}));
}

TEST_F(AtomicFileTest, LeftoversOfAnotherUserStay) {
    const fs::path leftover = folder / ".torvane-save-0000000000000000";
    write(leftover, "theirs");
    constexpr uid_t kNobody = 65534;
    if (::chown(leftover.c_str(), kNobody, kNobody) != 0)
        GTEST_SKIP() << "cannot give the file to another user (needs root)";
    // The name and the age are those of a leftover that would be removed, so the owner is the one
    // thing that can keep it.
    setModifiedTime(leftover, std::time(nullptr) - 3600);
    ASSERT_EQ(writeFileAtomically(folder / "a.cir", "new").text(), "");
    EXPECT_TRUE(fs::exists(leftover));
}

// What a save has written so far has no name in the folder, so a save killed at any
// moment before the end leaves nothing behind.
TEST_F(AtomicFileTest, ASaveThatNeverEndsLeavesNothingBehind) {
    const fs::path target = folder / "a.cir";
    write(target, "old");
    {
        // The block ends without commit, so the destructor has to give up what was written and
        // leave the target alone.
        AtomicFile file(target);
        ASSERT_EQ(file.failure().text(), "");
        ASSERT_TRUE(file.write(std::string(100000, 'x')));
        // Counted while the save is still open: the one entry is the old target, so the 100000
        // bytes written have no name yet.
        EXPECT_EQ(entriesInFolder(), 1u);
    }
    EXPECT_EQ(entriesInFolder(), 1u);
    EXPECT_EQ(contentsOf(target), "old");
}

// A file shared through an access control list stays shared, and other extended
// attributes stay too.
TEST_F(AtomicFileTest, ExtendedAttributesAndAccessListsAreKept) {
    const fs::path target = folder / "shared.cir";
    write(target, "old");
    ::chmod(target.c_str(), 0640);
    const std::string note = "checked by the teacher";
    // Not every file system takes attributes in the user namespace; where this one fails there is
    // nothing to test.
    if (::setxattr(target.c_str(), "user.torvane.note", note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
    // A list granting user 4242 read and write: owner rw, named user rw, group r, mask rw,
    // others none, in the kernel's form (version 2, then tag, permissions, id per entry).
    struct Entry {
        // Two 16-bit fields and one 32-bit field fill 8 bytes without padding, and the version
        // before five entries makes 44. The list is passed to the kernel and compared as raw
        // bytes, so the layout must stay like this.
        uint16_t tag, perm;
        uint32_t id;
    };
    struct {
        uint32_t version = 2;
        Entry entries[5] = {
            {0x01, 6, ~0u}, {0x02, 6, 4242}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 0, ~0u}};
    } acl;
    // Access lists can be missing where plain attributes work. Then the test goes on with the note
    // alone and returns before the list is checked.
    const bool hasAcl =
        ::setxattr(target.c_str(), "system.posix_acl_access", &acl, sizeof acl, 0) == 0;

    ASSERT_EQ(writeFileAtomically(target, "new").text(), "");
    EXPECT_EQ(contentsOf(target), "new");
    char value[256] = {};
    const ssize_t size = ::getxattr(target.c_str(), "user.torvane.note", value, sizeof value);
    // A missing attribute gives size -1, which max turns into 0, so the comparison fails on an
    // empty string instead of building one of an enormous length.
    EXPECT_EQ(std::string(value, static_cast<std::size_t>(std::max<ssize_t>(size, 0))), note);
    if (!hasAcl)
        return;
    decltype(acl) kept{};
    // `kept` starts out equal to `acl`, because the version and entries are default member values.
    // The size returned is what shows that the list came from the file, so this check must come
    // before memcmp.
    ASSERT_EQ(::getxattr(target.c_str(), "system.posix_acl_access", &kept, sizeof kept),
              static_cast<ssize_t>(sizeof kept));
    EXPECT_EQ(std::memcmp(&kept, &acl, sizeof acl), 0);
    // With an access list the group bits of the mode show the mask, here rw, so the 0640 set above
    // now reads 0660.
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0660)) << "the mask is the group's";
}

// Whatever is put in the file's place between the checks and the rename is left there,
// and the save is refused.
TEST_F(AtomicFileTest, ATargetSwappedDuringTheSaveIsLeftAndTheSaveRefused) {
    // `swap` gets the target and another file beside it and puts something else in the target's
    // place; `after` is the type that must still be found there once the save is refused.
    struct Case {
        const char* name;
        bool targetExists;
        std::function<void(const fs::path&, const fs::path& other)> swap;
        fs::file_type after;
    };
    const Case cases[] = {
        {"a named pipe", true,
         [](const fs::path& t, const fs::path&) { fs::remove(t), ::mkfifo(t.c_str(), 0600); },
         fs::file_type::fifo},
        {"a link to another file", true,
         [](const fs::path& t, const fs::path& o) { fs::remove(t), fs::create_symlink(o, t); },
         fs::file_type::symlink},
        {"another regular file", true,
         [](const fs::path& t, const fs::path& o) { fs::rename(o, t); }, fs::file_type::regular},
        {"a file where there was none", false,
         [](const fs::path& t, const fs::path& o) { fs::rename(o, t); }, fs::file_type::regular},
        {"a folder where there was none", false,
         [](const fs::path& t, const fs::path&) { fs::create_directory(t); },
         fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path target = folder / "a.cir";
        const fs::path other = folder / "other.cir";
        if (c.targetExists)
            write(target, "old");
        write(other, "other");
        fs::create_symlink("a.cir", folder / "link.cir");
        // The second pass saves through link.cir while the swap still happens at a.cir, so the
        // check must be made on the file the link ends at. Where there is no target, the link
        // dangles.
        for (const fs::path& through : {target, folder / "link.cir"}) {
            AtomicFile file(through);
            ASSERT_EQ(file.failure().text(), "");
            ASSERT_TRUE(file.write("new"));
            // Comes after the constructor and the write, so everything the save learned about the
            // target beforehand is out of date when commit runs.
            c.swap(target, other);
            EXPECT_EQ(
                file.commit().text(),
                "the file was replaced while it was being saved; what took its place was kept");
            // symlink_status looks at the entry itself; status would follow the link in the second
            // case and report a regular file.
            EXPECT_EQ(fs::symlink_status(target).type(), c.after);
            if (c.after == fs::file_type::regular) {
                // Both regular cases rename other.cir over the target, so its contents show that
                // commit did not write there.
                EXPECT_EQ(contentsOf(target), "other");
            }
            // Back as it was for the next way in.
            fs::remove_all(target);
            // Some swaps use up other.cir by renaming it, so both files are written afresh for the
            // next pass.
            if (c.targetExists)
                write(target, "old");
            write(other, "other");
        }
        // The target if there was one, other.cir and link.cir: any more would be a temporary file
        // left by a refused save.
        EXPECT_EQ(entriesInFolder(), c.targetExists ? 3u : 2u);
    }
}
