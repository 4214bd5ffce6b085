#include "core/hooking.hpp"

#include "core/api/brindle.hpp"
#include "core/export_guard.hpp"

namespace brindle {

std::map<void*, std::uint64_t> hookCounts;

MH_STATUS createCountedHook(void* target, void* detour, void** original) {
    return MH_CreateHookEx(++hookCounts[target], target, detour, original);
}

} // namespace brindle

// All that the hooking work can throw is bad_alloc (a new count in hookCounts): memory ran out.
BRINDLE_API int Hook(void* target, void* detour, void** original) noexcept {
    return brindle::guarded<int>(MH_ERROR_MEMORY_ALLOC,
                                 [&] { return brindle::createCountedHook(target, detour, original); });
}

BRINDLE_API int EnableHook(void* target) noexcept {
    return brindle::guarded<int>(MH_ERROR_MEMORY_ALLOC, [&] { return MH_EnableHookEx(0, target); });
}
