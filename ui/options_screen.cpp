#include "ui/options_screen.hpp"

#include "core/game_hooks.hpp"

namespace brindle {

void optionsScreenInitHook(void* screen, StateManager& manager) {
    optionsScreenInitOriginal(screen, manager);
}

} // namespace brindle
