// Detour of a game state's key-input handler.
#pragma once

#include "game/game_types.hpp"

namespace brindle {

void keyInputHook(kwl::State* state, StateManager& manager, int key, int scancode, int action, int mods);

} // namespace brindle
