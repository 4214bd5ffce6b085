// Brindle's additions to the game's title screen: its version, a button that shows how many mods
// loaded and opens the mod menu, and the counters of critical errors and warnings. They are rebuilt
// at every init of the screen and listed, never owned, by the screen's widget root.
#pragma once

#include "game/game_types.hpp"
#include "game/kwl/gui/button.hpp"
#include "game/kwl/gui/text.hpp"
#include "ui/widgets/counter.hpp"

namespace brindle {

extern kwl::gui::Text versionLabel;
extern kwl::gui::Button modsButton;
extern Counter criticalErrorCounter;
extern Counter warningCounter;

// Detour of the title screen's init: a fresh widget root, the game's own screen, then the four.
void titleScreenInitHook(kwl::TitleScreen* screen, StateManager& manager);

// The mods button's callback; user is the state manager of the init that built the button.
void onModsButton(void* user);

} // namespace brindle
