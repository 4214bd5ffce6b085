// Paths as the narrow text that Brindle stores, shows and hands to the system's narrow calls
// (LoadLibraryA, fopen). On Windows that text is in the ANSI code page, as the system's "A" calls
// read it; on Linux a path is its bytes. Every path that becomes text, or text that becomes a path,
// goes through this pair, so that both directions agree.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brindle::os {

// The path as narrow text. Throws std::system_error when a character of it has no form in the
// system's narrow encoding (a name the ANSI code page cannot hold), std::bad_alloc on no memory.
[[nodiscard]] std::string narrowPath(const std::filesystem::path& path);

// The path that narrow text names. Bytes that are not text in the system's narrow encoding become
// the system's replacement character, so the result names nothing that exists. Throws only
// std::bad_alloc.
[[nodiscard]] std::filesystem::path pathFromNarrow(std::string_view text);

} // namespace brindle::os
