// Module entry of Brindle-Core.so. The system loader has no DllMain on Linux, so an ELF constructor
// and destructor call it. This file is linked after every other object of the library, so the
// constructor runs once all of Brindle's static objects are built.
//
// A refused attach (the hook engine could not start) cannot unload the library from inside its own
// constructor, so Brindle stays mapped but inert: detach is delivered at once, as the system does on
// Windows after a refused attach, and no mod, hook or list file was touched.
#include "entry/startup.hpp"
#include "platform/os/self_module.hpp"

namespace {

void* moduleHandle = nullptr;
bool attached = false;

__attribute__((constructor)) void attachModule() {
    moduleHandle = brindle::os::selfModuleHandle();
    attached = brindle::DllMain(moduleHandle, brindle::processAttach, nullptr) != 0;
    if (!attached) {
        brindle::DllMain(moduleHandle, brindle::processDetach, nullptr);
    }
}

__attribute__((destructor)) void detachModule() {
    if (attached) {
        brindle::DllMain(moduleHandle, brindle::processDetach, nullptr);
    }
}

} // namespace
