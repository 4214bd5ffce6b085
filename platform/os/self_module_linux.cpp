/*
 * Finds the library containing this very function through dladdr, then reopens it by file name
 * without loading anything.
 */
#include "platform/os/self_module.hpp"

#include <dlfcn.h>

namespace brindle::os {

void* selfModuleHandle() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&selfModuleHandle), &info) == 0 || info.dli_fname == nullptr) {
        return nullptr;
    }
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
}

} // namespace brindle::os
