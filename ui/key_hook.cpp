#include "ui/key_hook.hpp"

#include "game/routines.hpp"

namespace brindle {

void keyInputHook(kwl::State* state, StateManager& manager, int key, int scancode, int action, int mods) {
    routines::state::keyInput.original(state, manager, key, scancode, action, mods);
}

} // namespace brindle
