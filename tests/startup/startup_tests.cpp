// The module entry and start-up: reasons, the hook engine's failure, the six hooks on a game image
// of the test's own, with "./mods" missing so that loading ends early.
#include "core/console.hpp"
#include "core/hooking.hpp"
#include "entry/startup.hpp"
#include "game/addresses.hpp"
#include "game/routines.hpp"
#include "tests/startup/game_routines.hpp"

#include "core/api/brindle.hpp"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

namespace brindle {
namespace {

namespace fs = std::filesystem;
using test::gameCalls;
using test::routineCount;
using test::routineOffsets;

// Several tests may share one process; the engine may be initialised by an earlier one.
MH_STATUS initialiseOnce() {
    const MH_STATUS status = MH_Initialize();
    return status == MH_ERROR_ALREADY_INITIALIZED ? MH_OK : status;
}

MH_STATUS failWithAlreadyInitialised() {
    return MH_ERROR_ALREADY_INITIALIZED;
}
MH_STATUS failWithUnknownStatus() {
    return static_cast<MH_STATUS>(-1);
}

void resetStartup() {
    selfModule = nullptr;
    consoleStopFlag = false;
    hookCounts.clear();
    routines::initGL.original = nullptr;
    routines::titleScreen::init.original = nullptr;
    routines::optionsScreen::init.original = nullptr;
    routines::settings::load.original = nullptr;
    routines::settings::save.original = nullptr;
    routines::state::keyInput.original = nullptr;
    gameCalls = {};
}

// Puts spies in place of the six trampolines: a call that reaches one went through its detour.
const std::array<int, routineCount>& spyOnTrampolines() {
    static std::array<int, routineCount> spied{};
    spied = {};
    routines::initGL.original = [](int, int) { return ++spied[test::InitGL], 0; };
    routines::titleScreen::init.original = [](kwl::TitleScreen*, StateManager&) {
        ++spied[test::TitleScreenInit];
    };
    routines::optionsScreen::init.original = [](kwl::OptionsScreen*, StateManager&) {
        ++spied[test::OptionsScreenInit];
    };
    routines::settings::load.original = [] { ++spied[test::LoadSettings]; };
    routines::settings::save.original = [] { ++spied[test::SaveSettings]; };
    routines::state::keyInput.original = [](kwl::State*, StateManager&, int, int, int, int) {
        ++spied[test::KeyInput];
    };
    return spied;
}

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brindle-startup-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = fs::current_path();
        dir_ = pattern;
        fs::current_path(dir_);
        test::placeGameRoutines(image_);
        setGameBase(image_.base());
        resetStartup();
        initHookEngine = initialiseOnce;
    }

    void TearDown() override {
        initHookEngine = MH_Initialize;
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

    void* target(test::Routine routine) const {
        return reinterpret_cast<void*>(image_.base() + routineOffsets[routine]);
    }

    test::GameImage image_;
    fs::path home_;
    fs::path dir_;
    int module_ = 0; // stands in for Brindle's module handle
};

TEST_F(StartupTest, ThreadNotificationsChangeNothing) {
    constexpr std::uint32_t threadAttach = 2;
    constexpr std::uint32_t threadDetach = 3;
    for (const std::uint32_t reason : {threadAttach, threadDetach}) {
        EXPECT_EQ(DllMain(&module_, reason, nullptr), 1);
    }
    EXPECT_EQ(selfModule, nullptr);
    EXPECT_FALSE(consoleStopFlag);
    EXPECT_TRUE(hookCounts.empty());
    EXPECT_FALSE(fs::exists("mods"));
}

TEST_F(StartupTest, DetachBeforeAttachLeavesTheStopFlag) {
    EXPECT_EQ(DllMain(&module_, processDetach, nullptr), 1);
    EXPECT_FALSE(consoleStopFlag);
}

TEST_F(StartupTest, AttachWithoutModsFolderCreatesAndEnablesTheSixHooks) {
    EXPECT_EQ(DllMain(&module_, processAttach, nullptr), 1);
    EXPECT_EQ(selfModule, &module_);
    EXPECT_TRUE(fs::is_directory("mods"));

    ASSERT_EQ(hookCounts.size(), std::size_t{routineCount});
    for (int routine = 0; routine < routineCount; ++routine) {
        EXPECT_EQ(hookCounts[target(test::Routine(routine))], 1u) << "routine " << routine;
    }

    // The detours hand every call on to the game's routines.
    // The graphics start-up answers GLEW's status (no GL context here), never the game's own result.
    EXPECT_NE(test::callThroughImage(image_.base()), test::initGLResult);
    EXPECT_EQ(gameCalls, (std::array<int, routineCount>{1, 1, 1, 1, 1, 1}));

    EXPECT_EQ(DllMain(&module_, processDetach, nullptr), 1);
    EXPECT_TRUE(consoleStopFlag);
}

// Every one of Brindle's detours is switched on and reaches the game through its trampoline.
TEST_F(StartupTest, EachDetourCallsThroughItsTrampoline) {
    ASSERT_EQ(DllMain(&module_, processAttach, nullptr), 1);

    const auto& spied = spyOnTrampolines();
    test::callThroughImage(image_.base());
    EXPECT_EQ(spied, (std::array<int, routineCount>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(gameCalls, (std::array<int, routineCount>{}));
}

TEST_F(StartupTest, HookEngineFailureStopsStartUp) {
    for (const auto failing : {failWithAlreadyInitialised, failWithUnknownStatus}) {
        initHookEngine = failing;
        EXPECT_EQ(DllMain(&module_, processAttach, nullptr), 0);
        EXPECT_FALSE(fs::exists("mods"));
        EXPECT_TRUE(hookCounts.empty());
        EXPECT_EQ(routines::titleScreen::init.original, nullptr);
    }
    // Nothing was patched: the game's routines are reached directly.
    initHookEngine = initialiseOnce;
    test::callThroughImage(image_.base());
    EXPECT_EQ(gameCalls, (std::array<int, routineCount>{1, 1, 1, 1, 1, 1}));
}

// A mod's hook, created while the mod loads, takes the first identifier on the target and is switched on
// by start-up's enable-all call.
TEST_F(StartupTest, ModHookBeforeStartUpGetsTheFirstIdentifier) {
    ASSERT_EQ(initialiseOnce(), MH_OK);
    static decltype(routines::titleScreen::init.original) modOriginal = nullptr;
    static int modCalls = 0;
    modCalls = 0;
    const decltype(modOriginal) modDetour = [](kwl::TitleScreen* screen, StateManager& manager) {
        ++modCalls;
        modOriginal(screen, manager);
    };
    void* title = target(test::TitleScreenInit);
    ASSERT_EQ(Hook(title, reinterpret_cast<void*>(modDetour), reinterpret_cast<void**>(&modOriginal)), MH_OK);

    ASSERT_EQ(DllMain(&module_, processAttach, nullptr), 1);
    EXPECT_EQ(hookCounts[title], 2u);
    void* unused = nullptr;
    EXPECT_EQ(MH_CreateHookEx(1, title, reinterpret_cast<void*>(modDetour), &unused),
              MH_ERROR_ALREADY_CREATED);
    EXPECT_EQ(MH_CreateHookEx(2, title, reinterpret_cast<void*>(modDetour), &unused),
              MH_ERROR_ALREADY_CREATED);
    for (int routine = 0; routine < routineCount; ++routine) {
        if (routine != test::TitleScreenInit) {
            EXPECT_EQ(hookCounts[target(test::Routine(routine))], 1u) << "routine " << routine;
        }
    }

    test::callThroughImage(image_.base());
    EXPECT_EQ(modCalls, 1);
    EXPECT_EQ(gameCalls, (std::array<int, routineCount>{1, 1, 1, 1, 1, 1}));
}

// A mod's hook whose target is gone by the end of start-up keeps none of Brindle's six off, and
// is named on standard error.
TEST_F(StartupTest, AHookThatCannotBeSwitchedOnLeavesTheOthersOn) {
    ASSERT_EQ(initialiseOnce(), MH_OK);
    // Below the game image, so that it comes first among the targets in address order.
    std::uint8_t* modCode = nullptr;
    for (std::uintptr_t below = 0x100000; below < 0x40000000 && modCode == nullptr; below += 0x100000) {
        void* page = mmap(reinterpret_cast<void*>(image_.base() - below), 4096, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (page != MAP_FAILED)
            modCode = static_cast<std::uint8_t*>(page);
    }
    ASSERT_NE(modCode, nullptr);
    const std::uint8_t code[] = {0x8D, 0x47, 0x01, 0x90, 0x90, 0xC3}; // lea eax, [rdi+1]; nop; nop; ret
    std::memcpy(modCode, code, sizeof code);
    ASSERT_EQ(mprotect(modCode, 4096, PROT_READ | PROT_EXEC), 0);
    static void* modOriginal = nullptr;
    const auto modDetour = +[](int x) { return reinterpret_cast<int (*)(int)>(modOriginal)(x); };
    ASSERT_EQ(Hook(modCode, reinterpret_cast<void*>(modDetour), &modOriginal), MH_OK);
    // The mod's library is unloaded again before Brindle switches the hooks on.
    ASSERT_EQ(munmap(modCode, 4096), 0);

    testing::internal::CaptureStderr();
    ASSERT_EQ(DllMain(&module_, processAttach, nullptr), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    std::ostringstream name;
    name << static_cast<void*>(modCode);
    EXPECT_NE(errors.find("Brindle: the hook on " + name.str() + " could not be switched on: "),
              std::string::npos)
        << errors;

    const auto& spied = spyOnTrampolines();
    test::callThroughImage(image_.base());
    EXPECT_EQ(spied, (std::array<int, routineCount>{1, 1, 1, 1, 1, 1}));
}

} // namespace
} // namespace brindle
