/*
 * Implements the host functions with the Windows memory and library calls. Failures come back as
 * null or false, and loading adds the system's message for the error code.
 */
#include "standin/host.hpp"

#include <windows.h>

extern "C" {
__declspec(dllexport) std::uintptr_t hostImageBase = 0;
}

namespace standin::host {

std::size_t pageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

void* mapImage(std::size_t size) {
    return VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

bool makeExecutable(void* image, std::size_t size) {
    // VirtualProtect fails without a place to store the old protection, though it isn't used here.
    DWORD previous = 0;
    return VirtualProtect(image, size, PAGE_EXECUTE_READ, &previous) != 0;
}

void unmapImage(void* image, std::size_t) {
    // MEM_RELEASE requires a size of 0 and frees the whole reservation.
    VirtualFree(image, 0, MEM_RELEASE);
}

bool loadBrindle(const std::string& path, std::string& error) {
    if (LoadLibraryA(path.c_str()) != nullptr) {
        return true;
    }
    // Read at once, because a later system call may overwrite it.
    const DWORD code = GetLastError();
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        code, 0, text, sizeof text, nullptr);
    error = "error " + std::to_string(code);
    if (length > 0) {
        std::string message(text, length);
        // System messages usually end in a line break, which is trimmed here; without a message
        // the number alone remains.
        while (!message.empty() &&
               (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
            message.pop_back();
        error += ": " + message;
    }
    return false;
}

// SetCursorPos, behind glfwSetCursorPos, is synchronous.
void syncPointer(GLFWwindow*) {}

} // namespace standin::host
