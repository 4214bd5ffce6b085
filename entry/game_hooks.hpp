// The hook table: joins Brindle's six detours to the game routines they detour.
#pragma once

namespace brindle {

// Creates the six game hooks, then switches on every hook created so far (the mods' ones too).
void createGameHooks();

} // namespace brindle
