#include "ui/key_hook.hpp"

#include "core/game_hooks.hpp"

namespace brindle {

void keyInputHook(kwl::State* state, StateManager& manager, int key, int scancode, int action, int mods) {
    keyInputOriginal(state, manager, key, scancode, action, mods);
}

} // namespace brindle
