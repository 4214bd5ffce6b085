// The per-target hook counts that Brindle's own hooks share with the hooking exports (Hook and
// EnableHook, declared in core/api/brindle.hpp).
#pragma once

#include "platform/hook/hook_engine.hpp"

#include <cstdint>
#include <map>

namespace brindle {

// Hooks created so far per target; the count right after its increment is the new hook's identifier.
extern std::map<void*, std::uint64_t> hookCounts;

// Creates a hook (switched off) under the target's next identifier. The count stays incremented when
// the creation fails, so the next hook on the target gets the next number.
MH_STATUS createCountedHook(void* target, void* detour, void** original);

} // namespace brindle
