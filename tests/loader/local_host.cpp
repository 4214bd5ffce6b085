// A library with the module layer inside, meant to be opened with RTLD_LOCAL, as a host may
// open Brindle. Libraries it loads must still resolve its exports.
#include "platform/os/module.hpp"

extern "C" __attribute__((visibility("default"))) int localHostAnswer() {
    return 7;
}

extern "C" __attribute__((visibility("default"))) void* localHostLoad(const char* path) {
    return brindle::os::loadLibrary(path);
}
