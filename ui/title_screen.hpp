// Detour of the title screen's init.
#pragma once

#include "game/game_types.hpp"

namespace brindle {

void titleScreenInitHook(void* screen, StateManager& manager);

} // namespace brindle
