// Module entry of Brindle-Core.dll: the system calls it with the module's own handle.
#include "entry/startup.hpp"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    return brindle::DllMain(module, reason, reserved);
}
