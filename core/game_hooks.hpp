// Brindle's six hooks on game routines and the per-target hook counts it shares with the
// hooking exports (Hook and EnableHook, declared in core/api/brindle.hpp).
#pragma once

#include "game/hooked_routines.hpp"

#include <cstdint>
#include <map>

namespace brindle {

// Hooks created so far per target; the count right after its increment is the new hook's identifier.
extern std::map<void*, std::uint64_t> hookCounts;

// Where each detour reaches the game's own routine; written by createGameHooks.
extern InitGLRoutine glInitOriginal;
extern TitleScreenInitRoutine titleScreenInitOriginal;
extern OptionsScreenInitRoutine optionsScreenInitOriginal;
extern LoadSettingsRoutine settingsLoadOriginal;
extern SaveSettingsRoutine settingsSaveOriginal;
extern KeyInputRoutine keyInputOriginal;

// Creates the six game hooks, then switches on every hook created so far (the mods' ones too).
void createGameHooks();

} // namespace brindle
