// Detour of the options screen's init.
#pragma once

struct StateManager;

namespace brindle {

void optionsScreenInitHook(void* screen, StateManager& manager);

} // namespace brindle
