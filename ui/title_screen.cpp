#include "ui/title_screen.hpp"

#include "core/game_hooks.hpp"

namespace brindle {

void titleScreenInitHook(void* screen, StateManager& manager) {
    titleScreenInitOriginal(screen, manager);
}

} // namespace brindle
