// The OS file layer and whole-file replacement on Windows: bounded reads, what counts as a file, new
// files beside a target in text mode, and a rename over a file that exists.
#include "core/atomic_file.hpp"
#include "platform/os/file.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using brindle::os::ReadStatus;

// Runs the file functions against real files in a temporary folder that is created anew for each
// test and deleted after it. Tests set up files through write and look at the outcome through
// bytes; both work in binary mode, so any newline translation they see comes from the code under
// test. The folder starts empty, which lets tests list it to find stray temporary files. Two tests
// first check that the system honours the attribute they depend on, and skip where it does not.
class WindowsFiles : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Ids are reused, so a folder left by a run that ended early is deleted first.
        dir_ = fs::temp_directory_path() / ("brindle-files-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        // Windows refuses to delete a read-only file, so write permission is given back before the
        // folder is removed. Errors go to the ignored code, as a throw here would fail a test
        // whose checks had passed.
        for (const auto& entry : fs::directory_iterator(dir_, ignored))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
    }
    fs::path write(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before its path is returned.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    static std::string bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_F(WindowsFiles, ReadsOnlyRegularFilesWithinTheirBound) {
    const auto small = write("small.json", "[\"a\"]");
    // The text is five bytes long, so a limit of 5 still reads it and a limit of 4 gives TooLarge:
    // the bound is inclusive.
    EXPECT_EQ(brindle::os::readFile(small, 5).status, ReadStatus::Read);
    EXPECT_EQ(brindle::os::readFile(small, 5).text, "[\"a\"]");
    EXPECT_EQ(brindle::os::readFile(small, 4).status, ReadStatus::TooLarge);
    EXPECT_EQ(brindle::os::readFile(dir_ / "missing.json", 100).status, ReadStatus::Missing);
    EXPECT_EQ(brindle::os::readFile(dir_, 100).status, ReadStatus::NotAFile);
    EXPECT_TRUE(brindle::os::isRegularFile(small));
    EXPECT_FALSE(brindle::os::isRegularFile(dir_));
}

TEST_F(WindowsFiles, AReadOnlyFileIsNotWrittenInPlace) {
    const auto file = write("selected.json", "[]");
    EXPECT_TRUE(brindle::os::canWriteInPlace(file));
    // A name that does not exist yet counts as writable.
    EXPECT_TRUE(brindle::os::canWriteInPlace(dir_ / "not-yet.json"));
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Wine keeps the read-only attribute as the file's Unix mode, which does not stop root.
    HANDLE probe = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The probe shares nothing while open, so it is closed before the skip; otherwise TearDown
    // could not delete the file.
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        GTEST_SKIP() << "read-only files can be written here (Wine run as root)";
    }
    EXPECT_FALSE(brindle::os::canWriteInPlace(file));
    // A rename needs no write access to the old file's contents, so the refusal has to come from
    // writeFileAtomically itself.
    EXPECT_FALSE(brindle::writeFileAtomically(file, "[\"x\"]"));
    EXPECT_EQ(bytes(file), "[]");
}

TEST_F(WindowsFiles, NewFilesBesideATargetAreWrittenInTextMode) {
    const auto target = dir_ / "settings.json";
    const auto first = brindle::os::writeNewFileBeside(target, "{\n}\n");
    const auto second = brindle::os::writeNewFileBeside(target, "{}");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parent_path(), dir_);
    EXPECT_NE(*first, *second);
    EXPECT_NE(*first, target);
    // Text mode on Windows: each line ends with a carriage return and a line feed.
    EXPECT_EQ(bytes(*first), "{\r\n}\r\n");
    // A missing folder is not created; the result is empty.
    EXPECT_FALSE(brindle::os::writeNewFileBeside(dir_ / "no-folder" / "settings.json", "{}"));
}

TEST_F(WindowsFiles, AFileIsReplacedWholeByARenameOverIt) {
    const auto file = write("selected.json", "[\"old\"]");
    ASSERT_TRUE(brindle::writeFileAtomically(file, "[\"new\"]"));
    EXPECT_EQ(bytes(file), "[\"new\"]");
    // Nothing but the file itself is left in its folder.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(WindowsFiles, ALeftoverOfAKilledWriteIsRemovedAtTheNextWrite) {
    const auto file = write("selected.json", "[]");
    // Only the name with 32 hexadecimal digits between the target's name and .tmp is taken for a
    // leftover; "mine" does not fit and stays.
    write("selected.json.0123456789abcdef0123456789abcdef.tmp", "[\"half");
    write("selected.json.mine.tmp", "kept");
    ASSERT_TRUE(brindle::writeFileAtomically(file, "[\"new\"]"));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"selected.json", "selected.json.mine.tmp"}));
}

// The replaced file keeps its attributes, as the system's replacement of a file keeps them.
TEST_F(WindowsFiles, TheNewFileKeepsTheOldOnesAttributes) {
    const auto file = write("settings.json", "{}");
    // The attribute is read back because a file system may accept the call without storing it.
    if (!SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN) ||
        (GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0) {
        GTEST_SKIP() << "this file system keeps no hidden attribute";
    }
    ASSERT_TRUE(brindle::writeFileAtomically(file, "{\"a\": 1}"));
    EXPECT_EQ(bytes(file), "{\"a\": 1}");
    EXPECT_NE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

} // namespace
