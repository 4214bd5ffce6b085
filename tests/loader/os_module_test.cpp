// The operating-system module layer on Linux.
#include "platform/os/module.hpp"

#include "fixture.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

namespace loader_test {
namespace {

TEST(OsModule, FindsLoadedModulesByFileNameOrPath) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_TRUE(brindle::os::isModuleLoaded(std::filesystem::path(self).filename().string()));
    EXPECT_TRUE(brindle::os::isModuleLoaded(self));
    EXPECT_TRUE(brindle::os::isModuleLoaded("libc.so.6"));
    EXPECT_FALSE(brindle::os::isModuleLoaded("libc.so"));
    EXPECT_FALSE(brindle::os::isModuleLoaded(""));
    EXPECT_FALSE(brindle::os::isModuleLoaded(plainModLibrary.filename().string()));
}

TEST(OsModule, LoadsLibrariesAndFindsSymbols) {
    void* module = brindle::os::loadLibrary(plainModLibrary.string());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(brindle::os::isModuleLoaded(plainModLibrary.filename().string()));
    auto answer = reinterpret_cast<int (*)()>(brindle::os::findSymbol(module, "plainModAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(brindle::os::findSymbol(module, "setModID"), nullptr);
    EXPECT_EQ(brindle::os::findSymbol(nullptr, "plainModAnswer"), nullptr);
    EXPECT_EQ(brindle::os::loadLibrary("./no/such/library.dll"), nullptr);
}

TEST(OsModule, LibrariesResolveAgainstALoaderOpenedLocally) {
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
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(base),
                          "\x7f"
                          "ELF",
                          4),
              0);

    void* host = dlopen(LOADER_HOST_BASE, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(brindle::os::mainModuleBase(), 0x140000000u);
}

} // namespace
} // namespace loader_test
