// Detour of the title screen's init.
#pragma once

struct StateManager;

namespace brindle {

void titleScreenInitHook(void* screen, StateManager& manager);

} // namespace brindle
