// An external DLL of a test mod; several mods ship a copy under the same file name.
#include <windows.h>

#include <cstdio>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(module, path, MAX_PATH);
        std::printf("shared.dll attached from %s\n", path);
        std::fflush(stdout);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) int sharedAnswer() {
    return 42;
}
