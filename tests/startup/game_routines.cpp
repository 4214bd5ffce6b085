#include "tests/startup/game_routines.hpp"

#include "game/addresses.hpp"
#include "game/hooked_routines.hpp"

namespace brindle::test {

const std::array<std::uintptr_t, routineCount> routineOffsets = {
    initGLOffset,       titleScreenInitOffset, optionsScreenInitOffset,
    loadSettingsOffset, saveSettingsOffset,    keyInputOffset,
};

std::array<int, routineCount> gameCalls{};

namespace {

int initGL(int, int) {
    ++gameCalls[InitGL];
    return initGLResult;
}
void titleScreenInit(void*, StateManager&) {
    ++gameCalls[TitleScreenInit];
}
void optionsScreenInit(void*, StateManager&) {
    ++gameCalls[OptionsScreenInit];
}
void loadSettings() {
    ++gameCalls[LoadSettings];
}
void saveSettings() {
    ++gameCalls[SaveSettings];
}
void keyInput(kwl::State*, StateManager&, int, int, int, int) {
    ++gameCalls[KeyInput];
}

template <typename Fn> Fn at(std::uintptr_t base, Routine id) {
    return reinterpret_cast<Fn>(base + routineOffsets[id]);
}

// Stands in for the objects the game passes; the routines never look at them.
alignas(16) unsigned char someObject[64];

} // namespace

void placeGameRoutines(GameImage& image) {
    const std::array<const void*, routineCount> bodies = {
        reinterpret_cast<const void*>(&initGL),
        reinterpret_cast<const void*>(&titleScreenInit),
        reinterpret_cast<const void*>(&optionsScreenInit),
        reinterpret_cast<const void*>(&loadSettings),
        reinterpret_cast<const void*>(&saveSettings),
        reinterpret_cast<const void*>(&keyInput),
    };
    for (int i = 0; i < routineCount; ++i) {
        image.placeJump(routineOffsets[i], bodies[i]);
    }
    image.seal();
}

int callThroughImage(std::uintptr_t base) {
    auto& manager = *reinterpret_cast<StateManager*>(someObject);
    auto* state = reinterpret_cast<kwl::State*>(someObject);
    const int result = at<InitGLRoutine>(base, InitGL)(1280, 720);
    at<TitleScreenInitRoutine>(base, TitleScreenInit)(someObject, manager);
    at<OptionsScreenInitRoutine>(base, OptionsScreenInit)(someObject, manager);
    at<LoadSettingsRoutine>(base, LoadSettings)();
    at<SaveSettingsRoutine>(base, SaveSettings)();
    at<KeyInputRoutine>(base, KeyInput)(state, manager, 73, 23, 1, 0);
    return result;
}

} // namespace brindle::test
