// The types of the six game routines Brindle hooks, with the game's calling form: a member routine
// takes its object first, as a plain pointer.
#pragma once

struct StateManager;
namespace kwl {
class State;
}

namespace brindle {

// The game's graphics start-up: makes the window and the GL context.
using InitGLRoutine = int (*)(int width, int height);
using TitleScreenInitRoutine = void (*)(void* screen, StateManager& manager);
using OptionsScreenInitRoutine = void (*)(void* screen, StateManager& manager);
using LoadSettingsRoutine = void (*)();
using SaveSettingsRoutine = void (*)();
// A game state's key-input handler.
using KeyInputRoutine = void (*)(kwl::State* state, StateManager& manager, int key, int scancode, int action,
                                 int mods);

} // namespace brindle
