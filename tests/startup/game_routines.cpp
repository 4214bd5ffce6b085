#include "tests/startup/game_routines.hpp"

#include "game/game_data.hpp"
#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/content_box.hpp"
#include "game/kwl/gui/interface.hpp"
#include "game/routines.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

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
void titleScreenInit(kwl::TitleScreen*, StateManager&) {
    ++gameCalls[TitleScreenInit];
}
void optionsScreenInit(kwl::OptionsScreen*, StateManager&) {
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

// The game's options screen as far as Brindle's detour changes it: its content box at byte 416 and one
// of its buttons at byte 2488, made of Brindle's mirrors, which share the game's layout. Built once and
// never destroyed, like a screen of the game.
kwl::OptionsScreen* optionsScreen() {
    alignas(16) static std::byte screen[2600];
    static const bool built = [] {
        new (screen + 416) kwl::gui::ContentBox;
        new (screen + 2488) kwl::gui::Button;
        return true;
    }();
    (void)built;
    return reinterpret_cast<kwl::OptionsScreen*>(screen);
}

// The game's title screen as far as Brindle's detour changes it: its widget root at byte 464, a
// mirror too. Built once and never destroyed.
kwl::TitleScreen* titleScreen() {
    alignas(16) static std::byte screen[600];
    static const bool built = [] {
        new (screen + 464) kwl::gui::Interface(nullptr);
        return true;
    }();
    (void)built;
    return reinterpret_cast<kwl::TitleScreen*>(screen);
}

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
    // The texture map Brindle adds its images to: empty, as the game's is before it loads anything.
    // It lives in the image's memory, which the leak checker does not search, so each is destroyed
    // at exit.
    static std::vector<TextureMap*> maps;
    if (maps.empty()) {
        std::atexit([] {
            for (TextureMap* map : maps) {
                map->~TextureMap();
            }
        });
    }
    maps.push_back(new (reinterpret_cast<void*>(image.base() + gameDataAddresses.textureCache.offset))
                       TextureMap);
}

int callThroughImage(std::uintptr_t base) {
    auto& manager = *reinterpret_cast<StateManager*>(someObject);
    auto* state = reinterpret_cast<kwl::State*>(someObject);
    const int result = at(routines::initGL, base)(1280, 720);
    at(routines::titleScreen::init, base)(titleScreen(), manager);
    at(routines::optionsScreen::init, base)(optionsScreen(), manager);
    at(routines::settings::load, base)();
    at(routines::settings::save, base)();
    // A key that Brindle only hands on.
    at(routines::state::keyInput, base)(state, manager, 65, 30, 1, 0);
    return result;
}

} // namespace brindle::test
