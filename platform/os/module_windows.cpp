#include "platform/os/module.hpp"

#include <windows.h>

namespace brindle::os {

void* loadLibrary(const std::string& path) {
    return reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
}

LibraryBatch::LibraryBatch() = default;
LibraryBatch::~LibraryBatch() = default;

void* findSymbol(void* module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

bool isModuleLoaded(const std::string& name) {
    // GetModuleHandleA takes no reference on the module, so nothing needs releasing.
    return GetModuleHandleA(name.c_str()) != nullptr;
}

std::uintptr_t mainModuleBase() {
    // Only the main program's own exports are searched. GetProcAddress yields the address of the
    // exported variable, so the base is read through it.
    if (FARPROC exported = GetProcAddress(GetModuleHandleW(nullptr), hostImageBaseSymbol)) {
        return *reinterpret_cast<const std::uintptr_t*>(exported);
    }
    return reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
}

} // namespace brindle::os
