// Detour of a game state's key-input handler.
#pragma once

struct StateManager;
namespace kwl {
class State;
}

namespace brindle {

void keyInputHook(kwl::State* state, StateManager& manager, int key, int scancode, int action, int mods);

} // namespace brindle
