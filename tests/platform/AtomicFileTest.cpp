#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
    std::size_t entriesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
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
    EXPECT_NE(reason, "");
    EXPECT_TRUE(fs::is_directory(folder / "sub.cir"));
    EXPECT_EQ(entriesInFolder(), 1u);
}
