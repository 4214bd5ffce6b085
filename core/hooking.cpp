#include "core/hooking.hpp"

#include "core/api/brindle.hpp"

namespace brindle {

std::map<void*, std::uint64_t> hookCounts;

MH_STATUS createCountedHook(void* target, void* detour, void** original) {
    return MH_CreateHookEx(++hookCounts[target], target, detour, original);
}

} // namespace brindle

BRINDLE_API int Hook(void* target, void* detour, void** original) {
    return brindle::createCountedHook(target, detour, original);
}

BRINDLE_API int EnableHook(void* target) {
    return MH_EnableHookEx(0, target);
}
