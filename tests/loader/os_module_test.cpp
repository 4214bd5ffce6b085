// The operating-system module layer on Linux.
#include "platform/os/module.hpp"

#include "fixture.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace loader_test {
namespace {

// Names must match whole: "libc.so" is no match for the loaded libc.so.6.
TEST(OsModule, FindsLoadedModulesByFileNameOrPath) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_TRUE(brindle::os::isModuleLoaded(std::filesystem::path(self).filename().string()));
    EXPECT_TRUE(brindle::os::isModuleLoaded(self));
    EXPECT_TRUE(brindle::os::isModuleLoaded("libc.so.6"));
    EXPECT_FALSE(brindle::os::isModuleLoaded("libc.so"));
    EXPECT_FALSE(brindle::os::isModuleLoaded(""));
    // This holds only while nothing in the process has loaded the plain mod. The next test loads
    // it and never closes it, so it has to run after this one.
    EXPECT_FALSE(brindle::os::isModuleLoaded(plainModLibrary.filename().string()));
}

TEST(OsModule, LoadsLibrariesAndFindsSymbols) {
    void* module = brindle::os::loadLibrary(plainModLibrary.string());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(brindle::os::isModuleLoaded(plainModLibrary.filename().string()));
    // A symbol lookup carries no type, so the cast must repeat the signature of plainModAnswer
    // exactly.
    auto answer = reinterpret_cast<int (*)()>(brindle::os::findSymbol(module, "plainModAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(brindle::os::findSymbol(module, "setModID"), nullptr);
    // In glibc a null handle is RTLD_DEFAULT, with which dlsym searches the global scope;
    // findSymbol has to answer null instead.
    EXPECT_EQ(brindle::os::findSymbol(nullptr, "plainModAnswer"), nullptr);
    EXPECT_EQ(brindle::os::loadLibrary("./no/such/library.dll"), nullptr);
}

// Asks the dynamic linker for the name it recorded for the handle. A failed query gives an empty
// name, so a comparison with a path fails.
std::string loadedName(void* module) {
    link_map* map = nullptr;
    return dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr ? map->l_name : "";
}

// The system's loader knows each library by the name it was opened with: a relative path reaches it
// joined to the working directory of the moment, so that the same relative path from another
// directory is another library, and without its "." components.
TEST_F(LoaderTest, RelativeLibraryPathsAreOpenedAgainstTheWorkingDirectoryOfTheMoment) {
    namespace fs = std::filesystem;
    const fs::path top = fs::current_path();
    for (const char* folder : {"one", "two", "three/deeper"}) {
        fs::create_directories(top / folder / "sub");
        // Real copies, not links: the dynamic linker also recognises a library by device and
        // inode, so two links to one file would yield a single handle.
        fs::copy_file(plainModLibrary, top / folder / "sub" / "lib.so");
    }
    std::vector<void*> modules;
    for (const char* folder : {"one", "two"}) {
        fs::current_path(top / folder);
        void* module = brindle::os::loadLibrary("././sub/./lib.so");
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(loadedName(module), (top / folder / "sub" / "lib.so").string());
        // Another spelling of the same file gives the handle already open.
        EXPECT_EQ(brindle::os::loadLibrary("sub/lib.so"), module);
        modules.push_back(module);
    }
    EXPECT_NE(modules[0], modules[1]);

    // From the root no separator is doubled; an absolute path is taken as it stands.
    fs::current_path("/");
    // Dropping the root turns /t/three/deeper/sub/lib.so into t/three/deeper/sub/lib.so, which
    // names the same file only from "/".
    const std::string fromRoot = (top / "three/deeper/sub/lib.so").relative_path().string();
    void* module = brindle::os::loadLibrary("./" + fromRoot);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(loadedName(module), "/" + fromRoot);
    EXPECT_EQ(brindle::os::loadLibrary("/" + fromRoot), module);
    // The working directory belongs to the whole process, so it is put back for whatever runs
    // next.
    fs::current_path(top);
}

// Within a batch the directory is the one the outermost batch began in, however often it changes
// meanwhile; after the batch, the directory of the moment again.
TEST_F(LoaderTest, ABatchTakesRelativeLibraryPathsFromTheDirectoryItBeganIn) {
    namespace fs = std::filesystem;
    const fs::path top = fs::current_path();
    for (const char* folder : {"start", "elsewhere", "third"}) {
        fs::create_directories(top / folder / "sub");
        fs::copy_file(plainModLibrary, top / folder / "sub" / "lib.so");
    }
    fs::current_path(top / "start");
    {
        // The batch lasts as long as this object, to the end of the block, and keeps "start" as
        // its directory.
        const brindle::os::LibraryBatch batch;
        fs::current_path(top / "elsewhere");
        void* first = brindle::os::loadLibrary("./sub/lib.so");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(loadedName(first), (top / "start" / "sub" / "lib.so").string());
        {
            // The inner batch begins while the directory is "elsewhere"; taking that one would
            // open a different copy and break the comparison with first.
            const brindle::os::LibraryBatch inner;
            fs::current_path(top / "third");
            EXPECT_EQ(brindle::os::loadLibrary("sub/lib.so"), first);
        }
        // The end of the inner batch must not end the outer one: "start" still counts, though the
        // process is now in "third".
        EXPECT_EQ(brindle::os::loadLibrary("sub/lib.so"), first);
    }
    void* after = brindle::os::loadLibrary("sub/lib.so");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(loadedName(after), (top / "third" / "sub" / "lib.so").string());
    fs::current_path(top);
}

TEST(OsModule, LibrariesResolveAgainstALoaderOpenedLocally) {
    // RTLD_LOCAL keeps the host's exports out of the global scope, where libraries opened later
    // would look for them.
    void* host = dlopen(LOADER_LOCAL_HOST, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(host, nullptr) << dlerror();
    auto load = reinterpret_cast<void* (*)(const char*)>(dlsym(host, "localHostLoad"));
    ASSERT_NE(load, nullptr);
    void* client = load(LOADER_LOCAL_CLIENT);
    ASSERT_NE(client, nullptr) << dlerror();
    auto answer = reinterpret_cast<int (*)()>(dlsym(client, "localClientAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
}

TEST(OsModule, MainModuleBaseIsTheProgramImageUnlessTheHostExportsOne) {
    const auto base = brindle::os::mainModuleBase();
    ASSERT_NE(base, 0u);
    // A mapped ELF image begins with these four bytes. The literal is split because E is a hex
    // digit and would be read as part of the \x7f escape.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(base),
                          "\x7f"
                          "ELF",
                          4),
              0);

    // RTLD_GLOBAL puts the library's exports in the global scope. It stays open, so the program
    // image has to be checked before this point.
    void* host = dlopen(LOADER_HOST_BASE, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(host, nullptr);
    // The export wins even after an earlier call answered with the program image, so that first
    // answer must not be cached.
    EXPECT_EQ(brindle::os::mainModuleBase(), 0x140000000u);
}

} // namespace
} // namespace loader_test
