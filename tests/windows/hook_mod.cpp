// A test mod that hooks the game's settings load from its DLL entry point, before Brindle creates
// its own hook on the same routine, and never calls EnableHook: Brindle's start-up switches it on.
#include "core/api/brindle.hpp"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::uintptr_t loadSettingsOffset = 0xC6ED0;
void (*original)() = nullptr;

void detour() {
    std::printf("hook mod: settings load detoured\n");
    std::fflush(stdout);
    original();
}

// The stand-in exports the base of its game image; the real game's module base is its handle.
std::uintptr_t gameBase() {
    auto exported = reinterpret_cast<const std::uintptr_t*>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), "hostImageBase")));
    return exported != nullptr ? *exported : reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        const int status = Hook(reinterpret_cast<void*>(gameBase() + loadSettingsOffset),
                                reinterpret_cast<void*>(&detour), reinterpret_cast<void**>(&original));
        std::printf("hook mod: Hook from the entry point answered %d\n", status);
        std::fflush(stdout);
    }
    return TRUE;
}
