#include "ui/title_screen.hpp"

#include "game/routines.hpp"

namespace brindle {

void titleScreenInitHook(void* screen, StateManager& manager) {
    routines::titleScreen::init.original(screen, manager);
}

} // namespace brindle
