/*
 * Asks Windows which module contains this function's own address; the reference count stays
 * unchanged, so callers must not free the handle.
 */
#include "platform/os/self_module.hpp"

#include <windows.h>

namespace brindle::os {

void* selfModuleHandle() {
    HMODULE module = nullptr;
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(&selfModuleHandle), &module) == 0) {
        return nullptr;
    }
    return module;
}

} // namespace brindle::os
