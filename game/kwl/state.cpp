/*
 * Passes the push on to the game's routine, manager as first argument.
 */
#include "game/kwl/state.hpp"

#include "game/kwl/routines.hpp"

void StateManager::pushState(kwl::State* state) {
    brindle::routines::stateManager::pushState(this, state);
}
