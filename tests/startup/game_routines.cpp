#include "tests/startup/game_routines.hpp"

#include "game/routines.hpp"

namespace brindle::test {

const std::array<std::uintptr_t, routineCount> routineOffsets = {
    routines::initGL.offset,         routines::titleScreen::init.offset, routines::optionsScreen::init.offset,
    routines::settings::load.offset, routines::settings::save.offset,    routines::state::keyInput.offset,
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

// Typed like the routine Brindle declares, whose offset is the same.
template <class Fn> Fn at(const HookedRoutine<Fn>& routine, std::uintptr_t base) {
    return reinterpret_cast<Fn>(base + routine.offset);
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
    const int result = at(routines::initGL, base)(1280, 720);
    at(routines::titleScreen::init, base)(someObject, manager);
    at(routines::optionsScreen::init, base)(someObject, manager);
    at(routines::settings::load, base)();
    at(routines::settings::save, base)();
    at(routines::state::keyInput, base)(state, manager, 73, 23, 1, 0);
    return result;
}

} // namespace brindle::test
