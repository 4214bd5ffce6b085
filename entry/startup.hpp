// Brindle's module entry and start-up: the hook engine, the mod loader, then the game hooks.
#pragma once

#include "platform/hook/hook_engine.hpp"

#include <cstdint>

namespace brindle {

inline constexpr std::uint32_t processDetach = 0;
inline constexpr std::uint32_t processAttach = 1;

// Brindle's own module handle; null until process attach stores it.
extern void* selfModule;

// The hook engine's initialisation, replaceable so tests can make it fail.
extern MH_STATUS (*initHookEngine)();

// The module entry, in the shape of the Windows one: answers TRUE (1) or FALSE (0).
int DllMain(void* module, std::uint32_t reason, void* reserved);

// Initialises the hook engine, loads the mods, creates and enables the hooks. False only when the
// hook engine could not be initialised; then nothing else happened.
bool initModloader();

} // namespace brindle
