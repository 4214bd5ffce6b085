/*
 * Passes each call to Win32 or the C runtime and turns the result into a bool.
 */
#include "platform/os/console.hpp"

#include <cstdio>
#include <windows.h>

namespace brindle::os {

bool allocateConsole() {
    return AllocConsole() != 0;
}

bool reopenStandardOutput() {
    FILE* stream = nullptr;
    // freopen_s returns zero on success, unlike AllocConsole and SetConsoleMode, where nonzero
    // means success.
    return freopen_s(&stream, "CONOUT$", "wt", stdout) == 0;
}

bool reopenStandardInput() {
    FILE* stream = nullptr;
    return freopen_s(&stream, "CONIN$", "rt", stdin) == 0;
}

bool hasStandardInput() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    // GetStdHandle gives null when the process has no such handle and INVALID_HANDLE_VALUE on
    // failure.
    return input != nullptr && input != INVALID_HANDLE_VALUE;
}

bool setConsoleOutputMode(std::uint32_t mode) {
    return SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), static_cast<DWORD>(mode)) != 0;
}

} // namespace brindle::os
