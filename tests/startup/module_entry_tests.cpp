// Loads the built Brindle-Core library the way the game process does. This executable is the main
// program, so it offers Brindle a game image of its own through the exported image base: the hooks
// land on the test's stubs, never on the test's own code.
#include "tests/startup/game_routines.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>

extern "C" {
__attribute__((visibility("default"))) std::uintptr_t hostImageBase = 0;
}

namespace brindle {
namespace {

namespace fs = std::filesystem;

TEST(ModuleEntryTest, LoadingTheLibraryStartsBrindleUp) {
    test::GameImage image;
    test::placeGameRoutines(image);
    std::array<unsigned char, 6> stubStart{};
    std::memcpy(stubStart.data(), reinterpret_cast<const void*>(image.base() + test::routineOffsets[0]), 6);
    hostImageBase = image.base();

    std::string dir = (fs::temp_directory_path() / "brindle-entry-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const fs::path home = fs::current_path();
    fs::current_path(dir);

    void* library = dlopen(BRINDLE_CORE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_TRUE(fs::is_directory("mods"));
    EXPECT_NE(dlsym(library, "Hook"), nullptr);

    // The hooks are on, and every call still reaches the game's routine once.
    for (int routine = 0; routine < test::routineCount; ++routine) {
        EXPECT_NE(std::memcmp(stubStart.data(),
                              reinterpret_cast<const void*>(image.base() + test::routineOffsets[routine]),
                              stubStart.size()),
                  0)
            << "routine " << routine << " not patched";
    }
    EXPECT_EQ(test::callThroughImage(image.base()), test::initGLResult);
    EXPECT_EQ(test::gameCalls, (std::array<int, test::routineCount>{1, 1, 1, 1, 1, 1}));

    fs::current_path(home);
    fs::remove_all(dir);
}

} // namespace
} // namespace brindle
