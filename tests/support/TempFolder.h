/*
 * Ties a scratch directory in the system's temporary folder to the life of one object:
 * construction empties and creates it, write and read move whole files byte for byte, and
 * destruction deletes it with all it holds.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    // Needs a running test, whose suite and name go into the path; the process number keeps test
    // programs running side by side apart.
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (std::string("torvane-") + test->test_suite_name() + "-" + test->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // Owner rights come back first, since a test may have taken them away and removal would then
    // fail. Errors go to a code because an exception leaving a destructor ends the program.
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path / name).string(); }

    std::string write(const std::string& name, const std::string& contents) const {
        // The stream is a temporary, closed at the end of this statement, so the contents are
        // written out before the name is returned.
        std::ofstream(file(name), std::ios::binary) << contents;
        return file(name);
    }

    static std::string read(const std::string& fileName) {
        std::ifstream in(fileName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path path;
};
