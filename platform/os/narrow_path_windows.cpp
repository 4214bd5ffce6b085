#include "platform/os/narrow_path.hpp"

#include <windows.h>

#include <climits>
#include <new>
#include <system_error>
#include <utility>

namespace brindle::os {

// The C++ library's own conversions disagree with the system here: with mingw, path::string() writes
// UTF-8 and path(std::string) reads the C library's locale. The system's "A" calls read CP_ACP.

std::string narrowPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) {
        return {};
    }
    if (wide.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::bad_alloc();
    }
    const int wideLength = static_cast<int>(wide.size());
    // No best fit: "ā" must not quietly become "a" and name another file. A system whose code page is
    // UTF-8 takes neither that flag nor the question whether a character was lost.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL lossy = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, nullptr, 0, nullptr,
                                           utf8 ? nullptr : &lossy);
    if (length <= 0 || lossy) {
        throw std::system_error(std::make_error_code(std::errc::illegal_byte_sequence),
                                "a path holds a character that the system's code page cannot hold");
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
    return text;
}

std::filesystem::path pathFromNarrow(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::bad_alloc();
    }
    const int textLength = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, nullptr, 0);
    if (length <= 0) {
        return std::filesystem::path(L"\uFFFD"); // the replacement character alone: names nothing
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), textLength, wide.data(), length);
    return std::filesystem::path(std::move(wide));
}

} // namespace brindle::os
