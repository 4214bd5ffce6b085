// Detour of a game state's key-input handler: the key I opens the mod menu.
#pragma once

#include "game/game_types.hpp"

namespace brindle {

// A press of I (GLFW's key 73, action 1), whatever the modifiers; repeats and releases do not count.
[[nodiscard]] bool opensModMenu(int key, int action);

void keyInputHook(kwl::State* state, StateManager& manager, int key, int scancode, int action, int mods);

} // namespace brindle
