// Opening Brindle's mod menu over the game's current state.
#pragma once

#include "game/game_types.hpp"

namespace brindle {

// Pushes the mod menu state onto the game's state stack.
void openModMenu(StateManager& manager);

} // namespace brindle
