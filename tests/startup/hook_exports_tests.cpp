// The hooking exports: identifiers from the per-target counts and the engine's statuses unchanged.
#include "core/api/brindle.hpp"
#include "core/hooking.hpp"
#include "platform/hook/hook_engine.hpp"
#include "tests/startup/game_image.hpp"

#include <gtest/gtest.h>

#include <array>

namespace brindle {
namespace {

// No exception of Brindle's own work may cross into a mod.
static_assert(noexcept(Hook(nullptr, nullptr,
                            nullptr)) && noexcept(EnableHook(nullptr)) && noexcept(startConsole()));

constexpr std::uintptr_t routineOffset = 0x1000;
// Lies above GameImage::codeSize (0x100000), so seal() leaves this address readable and writable
// but not executable.
constexpr std::uintptr_t dataOffset = 0x200000;

using Routine = void (*)();

int gameCalls = 0;
std::array<int, 3> detourCalls{};
std::array<Routine, 3> originals{};

void gameRoutine() {
    ++gameCalls;
}
// One instance per index gives each hook its own counter and its own slot in originals. The call
// through that slot goes on to the next hook or the game routine, so the slot must be filled by
// hook creation before the detour runs.
template <int index> void detour() {
    ++detourCalls[index];
    originals[index]();
}

void* address(Routine routine) {
    return reinterpret_cast<void*>(routine);
}
void** place(int index) {
    return reinterpret_cast<void**>(&originals[index]);
}

class HookExportsTest : public ::testing::Test {
  protected:
    // Each test maps a new image, so hooks left in the engine by an earlier test sit on other
    // addresses. The counters here are shared by the process and have to be reset. The jump is
    // placed before seal(), which takes write access away.
    void SetUp() override {
        const MH_STATUS status = MH_Initialize();
        ASSERT_TRUE(status == MH_OK || status == MH_ERROR_ALREADY_INITIALIZED);
        image_.placeJump(routineOffset, address(gameRoutine));
        image_.seal();
        hookCounts.clear();
        gameCalls = 0;
        detourCalls = {};
        originals = {};
    }

    void* routine() const { return reinterpret_cast<void*>(image_.base() + routineOffset); }
    void call() const { reinterpret_cast<Routine>(routine())(); }

    test::GameImage image_;
};

TEST_F(HookExportsTest, IdentifiersCountOnAfterAFailedCreation) {
    ASSERT_EQ(Hook(routine(), address(detour<0>), place(0)), MH_OK);
    // Taken under identifier 2 behind Hook's back, so that the next Hook fails on it.
    ASSERT_EQ(MH_CreateHookEx(2, routine(), address(detour<1>), place(1)), MH_OK);
    EXPECT_EQ(Hook(routine(), address(detour<2>), place(2)), MH_ERROR_ALREADY_CREATED);
    // The failed call used up identifier 2, so the next Hook moves on to 3 instead of colliding
    // again.
    EXPECT_EQ(hookCounts[routine()], 2u);
    EXPECT_EQ(Hook(routine(), address(detour<2>), place(2)), MH_OK);
    EXPECT_EQ(hookCounts[routine()], 3u);

    void* unused = nullptr;
    // A refusal under 1 and 3 shows that these are the identifiers Hook passed to the engine.
    for (const std::uintptr_t id : {1u, 3u}) {
        EXPECT_EQ(MH_CreateHookEx(id, routine(), address(gameRoutine), &unused), MH_ERROR_ALREADY_CREATED)
            << id;
    }
}

TEST_F(HookExportsTest, HooksStayOffUntilEnabled) {
    ASSERT_EQ(Hook(routine(), address(detour<0>), place(0)), MH_OK);
    ASSERT_EQ(Hook(routine(), address(detour<1>), place(1)), MH_OK);
    call();
    EXPECT_EQ(detourCalls, (std::array<int, 3>{0, 0, 0}));

    EXPECT_EQ(EnableHook(routine()), MH_OK);
    call();
    EXPECT_EQ(detourCalls, (std::array<int, 3>{1, 1, 0}));
    // One call ran before enabling and one through both detours, which reach the routine once
    // between them.
    EXPECT_EQ(gameCalls, 2);
}

TEST_F(HookExportsTest, FailuresAnswerTheEngineStatus) {
    void* data = reinterpret_cast<void*>(image_.base() + dataOffset);
    EXPECT_EQ(Hook(data, address(detour<0>), place(0)), MH_ERROR_NOT_EXECUTABLE);
    // The count rises even when the engine refuses the target.
    EXPECT_EQ(hookCounts[data], 1u);
    // Nothing was ever created on the routine.
    EXPECT_EQ(EnableHook(routine()), MH_ERROR_NOT_CREATED);
}

} // namespace
} // namespace brindle
