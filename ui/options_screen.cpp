#include "ui/options_screen.hpp"

#include "game/routines.hpp"

namespace brindle {

void optionsScreenInitHook(void* screen, StateManager& manager) {
    routines::optionsScreen::init.original(screen, manager);
}

} // namespace brindle
