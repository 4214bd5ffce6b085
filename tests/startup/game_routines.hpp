// The six routines Brindle hooks, played by counting functions of the test and placed into a
// GameImage at their offsets.
#pragma once

#include "tests/startup/game_image.hpp"

#include <array>
#include <cstdint>

namespace brindle::test {

// In the order Brindle creates its hooks.
enum Routine {
    InitGL,
    TitleScreenInit,
    OptionsScreenInit,
    LoadSettings,
    SaveSettings,
    KeyInput,
    routineCount
};

extern const std::array<std::uintptr_t, routineCount> routineOffsets;

// How often each game routine ran.
extern std::array<int, routineCount> gameCalls;

// A sealed image with every routine in place.
void placeGameRoutines(GameImage& image);

// What the game's graphics start-up answers; Brindle's detour does not pass it on.
inline constexpr int initGLResult = 7;

// Calls every routine once through its place in the image at base, as the game does; answers what
// the graphics start-up returned.
int callThroughImage(std::uintptr_t base);

} // namespace brindle::test
