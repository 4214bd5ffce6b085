// The operating-system file layer on Linux: what counts as a file, bounded reads, and new files
// that no link or earlier file can stand in for.
#include "platform/os/file.hpp"
#include "platform/os/module.hpp"

#include "fixture.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace loader_test {
namespace {

namespace fs = std::filesystem;
using brindle::os::ReadStatus;

TEST_F(LoaderTest, ReadFileTakesOnlyRegularFilesWithinTheirBound) {
    writeFile("small", "12345");
    writeFile("empty", "");
    fs::create_directory("folder");
    // Opening a FIFO to read normally waits for a writer, so a reader that did not guard against
    // it would hang here.
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    fs::create_symlink("/dev/zero", "zero");
    fs::create_symlink("small", "link");
    fs::create_symlink("nowhere", "dangling");
    // The bound is inclusive: five bytes pass with a bound of 5 and give TooLarge with 4, and then
    // the text is empty, not the first four bytes. Links are followed, so "link" reads like its
    // target and "zero" is refused as a device. A path that goes through a file, "small/x", counts
    // as missing.
    const struct {
        const char* path;
        std::size_t bound;
        ReadStatus status;
        std::string text;
    } cases[] = {
        {"small", 5, ReadStatus::Read, "12345"}, {"small", 4, ReadStatus::TooLarge, ""},
        {"link", 5, ReadStatus::Read, "12345"},  {"empty", 0, ReadStatus::Read, ""},
        {"missing", 5, ReadStatus::Missing, ""}, {"dangling", 5, ReadStatus::Missing, ""},
        {"small/x", 5, ReadStatus::Missing, ""}, {"folder", 5, ReadStatus::NotAFile, ""},
        {"fifo", 5, ReadStatus::NotAFile, ""},   {"zero", 5, ReadStatus::NotAFile, ""},
    };
    for (const auto& c : cases) {
        const brindle::os::FileText file = brindle::os::readFile(c.path, c.bound);
        EXPECT_EQ(file.status, c.status) << c.path;
        EXPECT_EQ(file.text, c.text) << c.path;
    }
    // A file whose size is not known ahead (the system's own) is still bounded.
    EXPECT_EQ(brindle::os::readFile("/proc/self/maps", 10).status, ReadStatus::TooLarge);
    // With room for 16,777,216 bytes the same file reads normally, so the refusal above came from
    // the bound.
    EXPECT_EQ(brindle::os::readFile("/proc/self/maps", 1 << 24).status, ReadStatus::Read);
}

TEST_F(LoaderTest, OnlyRegularFilesCanBeWrittenInPlace) {
    writeFile("file", "x");
    fs::create_directory("folder");
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    EXPECT_TRUE(brindle::os::canWriteInPlace("file"));
    // A missing file counts as writable, since nothing stands in the way of creating it.
    EXPECT_TRUE(brindle::os::canWriteInPlace("missing"));
    EXPECT_FALSE(brindle::os::canWriteInPlace("folder"));
    EXPECT_FALSE(brindle::os::canWriteInPlace("fifo"));
    handWorkingDirectoryToUnprivileged();
    makeReadOnly("file");
    EXPECT_TRUE(inUnprivilegedChild([] { return !brindle::os::canWriteInPlace("file"); }));
    EXPECT_EQ(readFile("file"), "x");
}

// The name handed to a library reaches the file that was tested, even once another stands there.
TEST_F(LoaderTest, ARegularFileNameReachesOnlyTheRegularFileItWasMadeFor) {
    writeFile("small", "12345");
    fs::create_symlink("small", "link");
    fs::create_directory("folder");
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    fs::create_symlink("/dev/zero", "zero");
    for (const char* refused : {"fifo", "zero", "folder", "missing", "dangling"}) {
        EXPECT_FALSE(brindle::os::RegularFileName::of(refused)) << refused;
    }
    for (const char* file : {"small", "link"}) {
        const auto name = brindle::os::RegularFileName::of(file);
        // Asserted, because the next line dereferences the optional.
        ASSERT_TRUE(name) << file;
        EXPECT_EQ(readFile(name->name()), "12345") << file;
    }
    const auto name = brindle::os::RegularFileName::of("small");
    ASSERT_TRUE(name);
    // The name equals the path when there is no way to refer to the open file, and the swap below
    // would then reach the FIFO.
    if (name->name() == "small") {
        GTEST_SKIP() << "without /proc the name is the path itself";
    }
    // The FIFO takes over the name "small" while the object is still held. Reading through the
    // held name must still give the first file's text.
    fs::rename("fifo", "small");
    EXPECT_EQ(readFile(name->name()), "12345");
}

TEST_F(LoaderTest, NewFilesBesideATargetAreFreshAndUnguessable) {
    const auto first = brindle::os::writeNewFileBeside("target.json", "one");
    const auto second = brindle::os::writeNewFileBeside("target.json", "two");
    // Asserted before both optionals are dereferenced.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const fs::path& made : {*first, *second}) {
        // An empty parent means the new file lies in the target's own folder, where a rename onto
        // the target stays within one file system.
        EXPECT_EQ(made.parent_path(), fs::path());
        EXPECT_TRUE(made.filename().string().starts_with("target.json."));
        // Uses symlink_status so that a link to a regular file would not pass.
        EXPECT_EQ(fs::symlink_status(made).type(), fs::file_type::regular);
    }
    EXPECT_EQ(readFile(*first), "one");
    EXPECT_EQ(readFile(*second), "two");
    // Only the new files are made; putting one in place is left to the caller.
    EXPECT_FALSE(fs::exists("target.json"));
    EXPECT_FALSE(brindle::os::writeNewFileBeside("missing/target.json", "x"));
}

TEST_F(LoaderTest, ALibraryPathThatIsNoRegularFileLoadsNothing) {
    ASSERT_EQ(mkfifo("lib.so", 0644), 0);
    fs::create_directory("folder.so");
    // The "./" matters: dlopen searches the system's library folders for a name without a slash
    // and would not look here.
    EXPECT_EQ(brindle::os::loadLibrary("./lib.so"), nullptr);
    EXPECT_EQ(brindle::os::loadLibrary("./folder.so"), nullptr);
}

} // namespace
} // namespace loader_test
