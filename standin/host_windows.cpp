#include "standin/host.hpp"

#include <windows.h>

#include <climits>
#include <new>
#include <system_error>
#include <utility>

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

std::string narrowPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) {
        return {};
    }
    if (wide.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::bad_alloc();
    }
    const int wideLength = static_cast<int>(wide.size());
    // No best fit, which would name another file; a UTF-8 code page takes neither the flag nor the
    // question whether a character was lost.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL lossy = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, nullptr, 0, nullptr,
                                           utf8 ? nullptr : &lossy);
    if (length <= 0 || lossy) {
        throw std::system_error(std::make_error_code(std::errc::illegal_byte_sequence),
                                "the path has a character outside the ANSI code page");
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
    return text;
}

std::filesystem::path pathFromNarrow(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::bad_alloc();
    }
    const int textLength = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, wide.data(), length);
    return std::filesystem::path(std::move(wide));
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
