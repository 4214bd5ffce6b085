// Detours of the game's settings load and save.
#pragma once

namespace brindle {

void settingsLoadHook();
void settingsSaveHook();

} // namespace brindle
