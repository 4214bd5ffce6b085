// Loads a built Brindle-Core library the way the game process does. This executable is the main
// program, so it offers Brindle a game image of its own through the exported image base: the hooks
// land on the test's stubs, never on the test's own code. Brindle starts once per process; ctest runs
// each test in a process of its own.
#include "game/render/font_renderer.hpp"
#include "game/routines.hpp"
#include "tests/startup/game_routines.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

extern "C" {
__attribute__((visibility("default"))) std::uintptr_t hostImageBase = 0;

// What the function-address mod was told, in the order it asked.
std::vector<std::pair<int, void*>> functionAddresses;
__attribute__((visibility("default"))) void recordFunctionAddress(int id, void* address) {
    functionAddresses.emplace_back(id, address);
}

// What the thread-hook mod's second thread got from Hook, and the function it hooked.
int threadHookStatus = -1;
int (*threadHooked)(int) = nullptr;
__attribute__((visibility("default"))) void recordThreadHook(int status, int (*hooked)(int)) {
    threadHookStatus = status;
    threadHooked = hooked;
}
}

namespace brindle {
namespace {

namespace fs = std::filesystem;

// A default font the game built, and what had happened by then.
struct DefaultFontCall {
    const kwl::FontRenderer* font;
    bool hooksOn;        // the graphics start-up's stub was already patched
    bool modsFolderMade; // start-up had made ./mods
};
std::vector<DefaultFontCall> defaultFontCalls;
std::uintptr_t initGLStub = 0;

void recordDefaultFont(kwl::FontRenderer* self) {
    self->texture = nullptr;
    self->shader = nullptr;
    self->charWidth = 6;
    self->charHeight = 8;
    const auto* stub = reinterpret_cast<const unsigned char*>(initGLStub);
    defaultFontCalls.push_back({self, stub[0] != 0xFF || stub[1] != 0x25, fs::exists("mods")});
}

class ModuleEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* path : {BRINDLE_CORE_PATH, BRINDLE_CORE_PROBE_PATH}) {
            if (dlopen(path, RTLD_NOW | RTLD_NOLOAD) != nullptr) {
                GTEST_SKIP() << "Brindle starts once per process: run each test in a process of its own";
            }
        }
        image_.placeJump(routines::fontRenderer::construct.offset,
                         reinterpret_cast<const void*>(&recordDefaultFont));
        initGLStub = image_.base() + test::routineOffsets[test::InitGL];
        test::placeGameRoutines(image_);
        hostImageBase = image_.base();
        std::string dir = (fs::temp_directory_path() / "brindle-entry-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        dir_ = dir;
        home_ = fs::current_path();
        fs::current_path(dir_);
    }

    void TearDown() override {
        if (!dir_.empty()) {
            fs::current_path(home_);
            fs::remove_all(dir_);
        }
    }

    // "./mods/<id>" with a manifest naming a copy of library as its mod DLL.
    static void placeMod(const std::string& id, const fs::path& library) {
        const fs::path mod = fs::path("mods") / id;
        fs::create_directories(mod);
        std::ofstream(mod / "info.json5") << R"({id: ")" << id << R"(", name: "Test mod", author: "tests",
            description: "a test mod", version: "1.0", gameVersion: "0.2.1.4",
            modDLL: "mod.dll", externalDLLs: [], dependencies: {}})";
        fs::copy_file(library, mod / "mod.dll");
    }

    test::GameImage image_;
    fs::path dir_;
    fs::path home_;
};

TEST_F(ModuleEntryTest, LoadingTheLibraryStartsBrindleUp) {
    std::array<unsigned char, 6> stubStart{};
    std::memcpy(stubStart.data(), reinterpret_cast<const void*>(image_.base() + test::routineOffsets[0]), 6);

    void* library = dlopen(BRINDLE_CORE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_TRUE(fs::is_directory("mods"));
    EXPECT_NE(dlsym(library, "Hook"), nullptr);

    // The hooks are on, and every call still reaches the game's routine once.
    for (int routine = 0; routine < test::routineCount; ++routine) {
        EXPECT_NE(std::memcmp(stubStart.data(),
                              reinterpret_cast<const void*>(image_.base() + test::routineOffsets[routine]),
                              stubStart.size()),
                  0)
            << "routine " << routine << " not patched";
    }
    // The graphics start-up answers GLEW's status (no GL context here), never the game's own result.
    EXPECT_NE(test::callThroughImage(image_.base()), test::initGLResult);
    EXPECT_EQ(test::gameCalls, (std::array<int, test::routineCount>{1, 1, 1, 1, 1, 1}));
}

// A build of Brindle-Core with a static object linked ahead of all of Brindle's: it finds the game base
// already set, so every static object of Brindle may call the game through it.
TEST_F(ModuleEntryTest, GameBaseIsSetBeforeTheFirstStaticObject) {
    void* library = dlopen(BRINDLE_CORE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto* seen = static_cast<const std::uintptr_t*>(dlsym(library, "gameBaseSeenByFirstStaticObject"));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(*seen, image_.base());
}

// The mod menu is one of the library's static objects: its font is built by the game's routine while
// the library is loaded, before start-up hooks anything or makes the mods folder.
TEST_F(ModuleEntryTest, TheModMenusFontIsBuiltByTheGameDuringStaticConstruction) {
    defaultFontCalls.clear();
    ASSERT_NE(dlopen(BRINDLE_CORE_PATH, RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();
    ASSERT_EQ(defaultFontCalls.size(), 1u);
    const DefaultFontCall& call = defaultFontCalls[0];
    EXPECT_FALSE(call.hooksOn);
    EXPECT_FALSE(call.modsFolderMade);
    Dl_info where{};
    ASSERT_NE(dladdr(call.font, &where), 0);
    EXPECT_EQ(fs::canonical(where.dli_fname), fs::canonical(BRINDLE_CORE_PATH))
        << "not the library's own storage";
    // Start-up came afterwards.
    EXPECT_TRUE(fs::is_directory("mods"));
}

TEST_F(ModuleEntryTest, ModsReadGameFunctionAddressesDuringStartUp) {
    placeMod("addresses", FUNCTION_ADDRESS_MOD);
    functionAddresses.clear();

    ASSERT_NE(dlopen(BRINDLE_CORE_PATH, RTLD_NOW | RTLD_LOCAL), nullptr) << dlerror();

    const auto at = [&](std::uintptr_t offset) { return reinterpret_cast<void*>(image_.base() + offset); };
    const std::vector<std::pair<int, void*>> expected = {
        {0, at(0x73D0)},    {1, at(0x7680)},    {215, at(0x954F0)}, {322, at(0xD41E0)},
        {833, at(0xAC0B0)}, {833, at(0xAC0B0)}, {2, nullptr}, // no offset is known for id 2 here
        {834, nullptr},     {-1, nullptr},      {INT_MIN, nullptr},
    };
    EXPECT_EQ(functionAddresses, expected);
}

// Start-up holds the system loader's lock throughout; a second thread that hooks while the loading
// thread waits for it must not need that lock. In a process of its own, ended by an alarm if it hangs.
TEST_F(ModuleEntryTest, AModHooksFromASecondThreadWhileItIsLoaded) {
    placeMod("threadhook", THREAD_HOOK_MOD);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            signal(SIGALRM, [](int) {
                constexpr char hung[] = "start-up hung\n";
                (void)!write(STDERR_FILENO, hung, sizeof hung - 1);
                _exit(3);
            });
            alarm(60);
            const bool loaded = dlopen(BRINDLE_CORE_PATH, RTLD_NOW | RTLD_LOCAL) != nullptr;
            // Created before Brindle's hooks, so switched on with them at the end of start-up.
            const bool hooked = threadHookStatus == 0 && threadHooked != nullptr && threadHooked(2) == 107;
            _exit(loaded && hooked ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace brindle
