#include "ui/settings_hooks.hpp"

#include "game/routines.hpp"

namespace brindle {

void settingsLoadHook() {
    routines::settings::load.original();
}

void settingsSaveHook() {
    routines::settings::save.original();
}

} // namespace brindle
