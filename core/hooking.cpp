#include "core/hooking.hpp"

#include "core/api/brindle.hpp"

#include <new>

namespace brindle {

std::map<void*, std::uint64_t> hookCounts;

MH_STATUS createCountedHook(void* target, void* detour, void** original) {
    return MH_CreateHookEx(++hookCounts[target], target, detour, original);
}

} // namespace brindle

// Each export catches what its own work throws: an exception must not cross into a mod.
BRINDLE_API int Hook(void* target, void* detour, void** original) noexcept {
    try {
        return brindle::createCountedHook(target, detour, original);
    } catch (const std::bad_alloc&) {
        return MH_ERROR_MEMORY_ALLOC;
    }
}

BRINDLE_API int EnableHook(void* target) noexcept {
    return MH_EnableHookEx(0, target);
}
