#include "core/game_hooks.hpp"

#include "core/api/brindle.hpp"
#include "game/addresses.hpp"
#include "game/graphics_startup.hpp"
#include "platform/hook/hook_engine.hpp"
#include "ui/key_hook.hpp"
#include "ui/options_screen.hpp"
#include "ui/settings_hooks.hpp"
#include "ui/title_screen.hpp"

#include <array>
#include <iostream>
#include <new>

namespace brindle {

std::map<void*, std::uint64_t> hookCounts;

InitGLRoutine glInitOriginal = nullptr;
TitleScreenInitRoutine titleScreenInitOriginal = nullptr;
OptionsScreenInitRoutine optionsScreenInitOriginal = nullptr;
LoadSettingsRoutine settingsLoadOriginal = nullptr;
SaveSettingsRoutine settingsSaveOriginal = nullptr;
KeyInputRoutine keyInputOriginal = nullptr;

namespace {

struct GameHook {
    std::uintptr_t offset;
    void* detour;
    void** original;
};

template <typename Routine> GameHook gameHook(std::uintptr_t offset, Routine detour, Routine* original) {
    return {offset, reinterpret_cast<void*>(detour), reinterpret_cast<void**>(original)};
}

std::uint64_t nextHookId(void* target) {
    return ++hookCounts[target];
}

} // namespace

void createGameHooks() {
    // The order of creation decides the identifiers when a mod hooked one of these targets first.
    const std::array<GameHook, 6> table = {
        gameHook<InitGLRoutine>(initGLOffset, &glInitHook, &glInitOriginal),
        gameHook<TitleScreenInitRoutine>(titleScreenInitOffset, &titleScreenInitHook,
                                         &titleScreenInitOriginal),
        gameHook<OptionsScreenInitRoutine>(optionsScreenInitOffset, &optionsScreenInitHook,
                                           &optionsScreenInitOriginal),
        gameHook<LoadSettingsRoutine>(loadSettingsOffset, &settingsLoadHook, &settingsLoadOriginal),
        gameHook<SaveSettingsRoutine>(saveSettingsOffset, &settingsSaveHook, &settingsSaveOriginal),
        gameHook<KeyInputRoutine>(keyInputOffset, &keyInputHook, &keyInputOriginal),
    };
    for (const GameHook& hook : table) {
        void* target = reinterpret_cast<void*>(gameBase + hook.offset);
        MH_CreateHookEx(nextHookId(target), target, hook.detour, hook.original);
    }
    // Every hook that can be is switched on; the ones that cannot leave no load error, only a line.
    if (MH_EnableHookEx(0, nullptr) != MH_OK) {
        for (const auto& failure : MH_LastEnableFailures()) {
            std::cerr << "Brindle: the hook on " << failure.target
                      << " could not be switched on: " << MH_StatusToString(failure.status) << '\n';
        }
    }
}

} // namespace brindle

// Each export catches what its own work throws: an exception must not cross into a mod.
BRINDLE_API int Hook(void* target, void* detour, void** original) noexcept {
    try {
        return MH_CreateHookEx(brindle::nextHookId(target), target, detour, original);
    } catch (const std::bad_alloc&) {
        return MH_ERROR_MEMORY_ALLOC;
    }
}

BRINDLE_API int EnableHook(void* target) noexcept {
    return MH_EnableHookEx(0, target);
}
