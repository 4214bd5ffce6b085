/*
 * Pushes the one shared modMenu object, by address, without building a state.
 */
#include "ui/open_mod_menu.hpp"

#include "ui/mod_menu/state_mod_menu.hpp"

namespace brindle {

void openModMenu(StateManager& manager) {
    manager.pushState(&modMenu);
}

} // namespace brindle
