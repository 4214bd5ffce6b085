#include "entry/game_hooks.hpp"

#include "core/hooking.hpp"
#include "game/graphics_startup.hpp"
#include "game/routines.hpp"
#include "ui/key_hook.hpp"
#include "ui/options_screen.hpp"
#include "ui/settings_hooks.hpp"
#include "ui/title_screen.hpp"

#include <iostream>

namespace brindle {

namespace {

// The detour must have the routine's own type; the engine writes the trampoline into `original`.
template <class Fn> void createGameHook(HookedRoutine<Fn>& routine, Fn detour) {
    // Not reported: the other hooks are created all the same.
    (void)createCountedHook(routine.target(), reinterpret_cast<void*>(detour),
                            reinterpret_cast<void**>(&routine.original));
}

} // namespace

void createGameHooks() {
    // The order of creation decides the identifiers when a mod hooked one of these targets first.
    createGameHook(routines::initGL, &glInitHook);
    createGameHook(routines::titleScreen::init, &titleScreenInitHook);
    createGameHook(routines::optionsScreen::init, &optionsScreenInitHook);
    createGameHook(routines::settings::load, &settingsLoadHook);
    createGameHook(routines::settings::save, &settingsSaveHook);
    createGameHook(routines::state::keyInput, &keyInputHook);
    // Every hook that can be is switched on; the ones that cannot leave no load error, only a line.
    if (MH_EnableHookEx(0, nullptr) != MH_OK) {
        for (const auto& failure : MH_LastEnableFailures()) {
            std::cerr << "Brindle: the hook on " << failure.target
                      << " could not be switched on: " << MH_StatusToString(failure.status) << '\n';
        }
    }
}

} // namespace brindle
