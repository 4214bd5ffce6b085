/*
 * Passes each key event to the game's own handler first, then opens the mod menu if the event
 * qualifies, so the game's state has already handled that key.
 */
#include "ui/key_hook.hpp"

#include "game/routines.hpp"
#include "ui/open_mod_menu.hpp"

namespace brindle {

namespace {

constexpr int keyI = 73;
constexpr int press = 1;

} // namespace

bool opensModMenu(int key, int action) {
    return key == keyI && action == press;
}

void keyInputHook(kwl::State* state, StateManager& manager, int key, int scancode, int action, int mods) {
    routines::state::keyInput.original(state, manager, key, scancode, action, mods);
    if (opensModMenu(key, action)) {
        openModMenu(manager);
    }
}

} // namespace brindle
