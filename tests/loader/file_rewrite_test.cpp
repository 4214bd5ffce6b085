// Rewriting a whole file: a link stays a link, the permission bits stay, a closed folder still lets a
// writable file take its new content, and whatever fails leaves the old content and no litter.
#include "fixture.hpp"

#include "core/atomic_file.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <set>

namespace loader_test {
namespace {

namespace fs = std::filesystem;

// A name of the temporary files' own form, as a write killed midway leaves it.
const std::string leftover = "f.json.0123456789abcdef0123456789abcdef.tmp";

// Lists direct entries by bare name, a link under its own name. Comparing the whole set with the
// expected one catches a stray temporary file as well as a missing file.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Follows links, so the mode is that of the file a link leads to. The mask drops the file type and
// keeps the permission bits: 0100640 for a regular file becomes 0640.
unsigned modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Tells a rewrite in place from a replacement: writing into the existing file keeps its inode
// number, while renaming another file over it brings that file's number.
ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_ino;
}

// Carries the number from the make step of ClosedFolder to its check step; the two lambdas capture
// nothing and share no other state.
ino_t oldInode = 0;

// One row of the table: make runs first, then the write to file, then check. Paths are relative,
// so they resolve inside the working directory the fixture enters for each test.
struct RewriteCase {
    std::string name;
    fs::path file;              // what is written
    std::function<void()> make; // the files before the write
    bool unprivileged;          // written by a user whom permissions bind (root ignores them)
    bool written;
    std::function<void()> check; // what else must hold afterwards
};

// Found by GoogleTest through the argument's namespace; failures then show the case name instead
// of the raw bytes of the struct.
void PrintTo(const RewriteCase& c, std::ostream* out) {
    *out << c.name;
}

class Rewrite : public LoaderTest, public testing::WithParamInterface<RewriteCase> {
  protected:
    // The disk must be unmounted before the base class removes the test directory, because a
    // folder cannot be removed while a file system is mounted on it.
    void TearDown() override {
        disk.reset();
        LoaderTest::TearDown();
    }

  public:
    // Static and public because the table's lambdas have no test object to reach it through. It
    // has to outlive make, since the write and check still need the mount; TearDown ends it.
    static inline std::unique_ptr<SmallDisk> disk;
};

TEST_P(Rewrite, KeepsTheFileItselfOrItsOldContent) {
    const RewriteCase& c = GetParam();
    c.make();
    // A skip inside make only returns from that lambda, so the body has to stop here itself.
    if (IsSkipped()) {
        return;
    }
    const fs::path file = c.file;
    // Existence is judged through links, so a dangling link counts as no file and gives an empty
    // string, just as a missing file does.
    const std::string before = fs::exists(file) ? readFile(file) : std::string();
    // The child process shares the file system but not memory: its file changes are visible here
    // afterwards, while the result comes back only as the helper's return value.
    const bool wrote = c.unprivileged
                           ? inUnprivilegedChild([&] { return brindle::writeFileAtomically(file, "new"); })
                           : brindle::writeFileAtomically(file, "new");
    EXPECT_EQ(wrote, c.written);
    // Reading follows links, so for the link cases this looks at the target's content. A missing
    // file reads as empty, which equals before when there was none; check has to tell those two
    // apart.
    EXPECT_EQ(readFile(file), c.written ? "new" : before);
    c.check();
}

// The text differs from the "new" that the test writes, so the content alone shows whether the
// write took place.
void oldFile(const fs::path& path) {
    writeFile(path, "old");
}

// The lambda at the end turns each row's name into part of the test name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, Rewrite,
    testing::Values(
        RewriteCase{"Link", "f.json",
                    [] {
                        oldFile("real/f.json");
                        fs::create_symlink("real/f.json", "f.json");
                    },
                    false, true,
                    [] {
                        // Renaming a new file over "f.json" itself would turn the link into a
                        // regular file, and the content check alone would not notice.
                        EXPECT_TRUE(fs::is_symlink("f.json"));
                        EXPECT_EQ(fs::read_symlink("f.json"), "real/f.json");
                        // Both folders are compared in full, as a temporary file could be left
                        // beside the target or beside the link.
                        EXPECT_EQ(namesIn("real"), std::set<std::string>{"f.json"});
                        EXPECT_EQ(namesIn("."), (std::set<std::string>{"f.json", "real"}));
                    }},
        // A chain of two links, the second relative to its own folder.
        RewriteCase{"ChainOfLinks", "f.json",
                    [] {
                        oldFile("a/b/f.json");
                        fs::create_directories("a/links");
                        // The target is resolved from a/links, giving a/b/f.json. Resolved from
                        // the working directory, it would lead out of the test's folder.
                        fs::create_symlink("../b/f.json", "a/links/f.json");
                        fs::create_symlink("a/links/f.json", "f.json");
                    },
                    false, true,
                    [] {
                        EXPECT_TRUE(fs::is_symlink("f.json"));
                        EXPECT_TRUE(fs::is_symlink("a/links/f.json"));
                        EXPECT_EQ(namesIn("a/b"), std::set<std::string>{"f.json"});
                    }},
        // A link to a file not made yet: the file is made where the link points.
        RewriteCase{"DanglingLink", "f.json",
                    [] {
                        fs::create_directory("real");
                        fs::create_symlink("real/f.json", "f.json");
                    },
                    false, true,
                    [] {
                        EXPECT_TRUE(fs::is_symlink("f.json"));
                        EXPECT_EQ(namesIn("real"), std::set<std::string>{"f.json"});
                    }},
        RewriteCase{"OwnerOnlyMode", "f.json",
                    [] {
                        oldFile("f.json");
                        // Replaces the whole mode, so it is 0600 whatever the umask was. A new
                        // file under the common umask 022 would typically get 0644 instead.
                        fs::permissions("f.json", fs::perms::owner_read | fs::perms::owner_write);
                    },
                    false, true, [] { EXPECT_EQ(modeOf("f.json"), 0600u); }},
        RewriteCase{"GroupReadableMode", "f.json",
                    [] {
                        oldFile("f.json");
                        ASSERT_EQ(::chmod("f.json", 0640), 0);
                    },
                    false, true, [] { EXPECT_EQ(modeOf("f.json"), 0640u); }},
        // A folder that takes no new entry, holding a file its user may write: rewritten in place.
        RewriteCase{"ClosedFolder", "closed/f.json",
                    [] {
                        oldFile("closed/f.json");
                        // With umask 022 a newly made file would typically be 0644, so 0604 shows
                        // that the mode was kept and not just made alike by chance.
                        ASSERT_EQ(::chmod("closed/f.json", 0604), 0);
                        // Must come before makeReadOnly: as root, that call gives the folder back
                        // to root, and a later handover would return it to the user who is to be
                        // shut out.
                        handWorkingDirectoryToUnprivileged();
                        makeReadOnly("closed");
                        oldInode = inodeOf("closed/f.json");
                    },
                    true, true,
                    [] {
                        // An unchanged inode shows that the content went into the existing file.
                        EXPECT_EQ(inodeOf("closed/f.json"), oldInode);
                        EXPECT_EQ(modeOf("closed/f.json"), 0604u);
                        EXPECT_EQ(namesIn("closed"), std::set<std::string>{"f.json"});
                    }},
        RewriteCase{"ClosedFolderThroughALink", "f.json",
                    [] {
                        oldFile("closed/f.json");
                        fs::create_symlink("closed/f.json", "f.json");
                        handWorkingDirectoryToUnprivileged();
                        makeReadOnly("closed");
                    },
                    true, true,
                    [] {
                        EXPECT_TRUE(fs::is_symlink("f.json"));
                        EXPECT_EQ(namesIn("closed"), std::set<std::string>{"f.json"});
                    }},
        // Nothing to rewrite in place, and no room for a new file.
        RewriteCase{"ClosedFolderWithoutTheFile", "closed/f.json",
                    [] {
                        // There is no content to compare here, before or after; that the folder is
                        // still empty is what shows that nothing was created.
                        fs::create_directory("closed");
                        handWorkingDirectoryToUnprivileged();
                        makeReadOnly("closed");
                    },
                    true, false, [] { EXPECT_TRUE(fs::is_empty("closed")); }},
        RewriteCase{"ReadOnlyFile", "f.json",
                    [] {
                        oldFile("f.json");
                        handWorkingDirectoryToUnprivileged();
                        // Only the file is closed. Its folder still belongs to the user, so a
                        // rename over the file would be allowed there; the write must be refused
                        // because of the file's own permissions.
                        makeReadOnly("f.json");
                    },
                    true, false, [] { EXPECT_EQ(namesIn("."), std::set<std::string>{"f.json"}); }},
        RewriteCase{"ReadOnlyFileThroughALink", "f.json",
                    [] {
                        oldFile("real/f.json");
                        fs::create_symlink("real/f.json", "f.json");
                        handWorkingDirectoryToUnprivileged();
                        // The same refusal has to hold for the link's target, although both the
                        // link's folder and the target's folder are open to the user.
                        makeReadOnly("real/f.json");
                    },
                    true, false,
                    [] {
                        EXPECT_TRUE(fs::is_symlink("f.json"));
                        EXPECT_EQ(namesIn("real"), std::set<std::string>{"f.json"});
                    }},
        RewriteCase{"FullDisk", "disk/f.json",
                    [] {
                        // 64 * 1024 is 65536 bytes, or 16 pages of 4096. The limit binds root too,
                        // so this case needs no unprivileged child.
                        Rewrite::disk = std::make_unique<SmallDisk>("disk", 64 * 1024);
                        if (!Rewrite::disk->mounted()) {
                            GTEST_SKIP() << Rewrite::disk->whyNot();
                        }
                        // The old file needs room of its own, so it is written before the filler
                        // takes the rest.
                        oldFile("disk/f.json");
                        Rewrite::disk->fillLeaving(0);
                    },
                    false, false,
                    [] {
                        EXPECT_EQ(namesIn("disk"), (std::set<std::string>{"f.json", "filler"}));
                    }},
        // What a write killed midway left is removed; names of any other making stay.
        RewriteCase{"LeftoverOfAKilledWrite", "f.json",
                    [] {
                        oldFile("f.json");
                        // Only the first name has the full form. The others each break it in one
                        // place: "mine" for the hexadecimal digits, "g" for the file's first
                        // letter, and ".bak" for the last four characters, ".tmp".
                        for (const std::string& name :
                             {leftover, std::string("f.json.mine.tmp"), std::string("g") + leftover.substr(1),
                              leftover.substr(0, leftover.size() - 4) + ".bak"}) {
                            writeFile(name, "kept?");
                        }
                    },
                    false, true,
                    [] {
                        EXPECT_EQ(namesIn("."), (std::set<std::string>{
                                                    "f.json", "f.json.mine.tmp", "g" + leftover.substr(1),
                                                    leftover.substr(0, leftover.size() - 4) + ".bak"}));
                    }}),
    [](const auto& info) { return info.param.name; });

// The same leftover name is put beside the link and beside its target. Only the one beside the
// target may go, and the file itself must stay untouched.
TEST_F(LoaderTest, LeftoversAreRemovedBesideTheFileALinkNames) {
    writeFile("real/f.json", "old");
    fs::create_symlink("real/f.json", "f.json");
    writeFile("real/" + leftover, "half");
    writeFile(leftover, "not beside the file");
    brindle::removeLeftoverFiles("f.json");
    EXPECT_EQ(namesIn("real"), std::set<std::string>{"f.json"});
    EXPECT_TRUE(fs::exists(leftover));
    EXPECT_EQ(readFile("f.json"), "old");
}

} // namespace
} // namespace loader_test
