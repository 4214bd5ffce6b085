// Detours of the game's settings load and save, which keep Brindle's one setting in the game's
// "settings.json" under "auto-updater".
#pragma once

namespace brindle {

// Whether Brindle's auto-updater is on: true until the game's first settings load sets it from the file.
extern bool autoUpdate;

void settingsLoadHook();
void settingsSaveHook();

} // namespace brindle
