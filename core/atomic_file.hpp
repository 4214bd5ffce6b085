// Replacing a file's whole content so that a crash mid-write never leaves it truncated.
#pragma once

#include <filesystem>
#include <string_view>

namespace brindle {

// Writes text to a temporary file beside path and renames it over path. False when the temporary
// file cannot be created or written or the rename fails; path is then left as it was. Never throws.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view text);

} // namespace brindle
