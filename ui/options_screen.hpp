// Detour of the options screen's init.
#pragma once

#include "game/game_types.hpp"

namespace brindle {

void optionsScreenInitHook(void* screen, StateManager& manager);

} // namespace brindle
