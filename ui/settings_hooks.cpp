#include "ui/settings_hooks.hpp"

#include "core/game_hooks.hpp"

namespace brindle {

void settingsLoadHook() {
    settingsLoadOriginal();
}

void settingsSaveHook() {
    settingsSaveOriginal();
}

} // namespace brindle
